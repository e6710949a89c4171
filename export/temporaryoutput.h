#pragma once
// Where an export is written until it is whole: a hidden file (or folder, for images)
// beside the output, renamed to the output's name only once every byte of it is on the
// disk. A failure, a cancel or a signal leaves nothing at the output; a temporary left
// by a killed export is removed by the next export to the same name.

#include "core/model/result.h"
#include "export/exportsettings.h"

#include <QByteArray>
#include <QString>

namespace rollvane {

// Checks the output before anything is written: its folder can be written; a file is a
// regular file (or nothing yet; a symbolic link is written through) and is neither the
// script nor its sound (the same file under any name); a folder of images is new or
// empty; no image of a numbered sequence is there already. `inputs` are the files the
// export reads, with what each is ("the script", "the script's sound file").
struct ExportInput {
    QString path;
    QString what;
};
Result CheckOutput(const QString& output, ExportFormat format,
                   const std::vector<ExportInput>& inputs = {});

class TemporaryOutput {
public:
    TemporaryOutput() = default;
    ~TemporaryOutput(); // removes what was not committed
    TemporaryOutput(const TemporaryOutput&) = delete;
    TemporaryOutput& operator=(const TemporaryOutput&) = delete;

    Result prepare(const QString& output, ExportFormat format,
                   const std::vector<ExportInput>& inputs = {});
    // What the writer writes to: the temporary file (open as `descriptor()`), or for
    // images a numbered name in the temporary folder.
    const QString& writeTo() const { return writeTo_; }
    int descriptor() const { return fd_; }
    // A file for the export's own use until it ends, in the output's folder (so on its
    // disk), open for reading and writing as `fd`, which the caller closes. It has no
    // name, so that nothing of it is left when the export stops in any way.
    Result openScratch(int& fd) const;
    // Syncs what was written and renames it to the output's name; `frames` images for a
    // numbered sequence.
    Result commit(int frames);

private:
    void removeStale(const QString& target) const;
    void discard();

    QString final_; // the name it is published under
    QByteArray temporary_;
    QString writeTo_;
    int fd_ = -1; // the temporary file, or the temporary folder; locked while in use
    bool sequence_ = false;
    bool pattern_ = false;
};

} // namespace rollvane
