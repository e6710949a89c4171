#pragma once
// Exports a script's roll to a video file or a numbered PNG sequence. Widget-free: the
// command line and the editor's dialog both drive it.

#include "export/exportplan.h"
#include "export/exportsettings.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace rollvane {

struct Script;

struct ExportProgress {
    int done = 0;
    int total = 0;
    double framesPerSecond = 0;
    double secondsLeft = 0;
};

// What an export will make, found before anything is written.
struct ExportCheck {
    QString error; // empty when it can go ahead
    ExportFormat format = ExportFormat::Mp4;
    ExportPlan plan;
    QString soundFile; // the sound to include, empty for none
    QStringList notes; // what the user should know (sound left out, ...)
};

// Checks the settings against the script (format, size, letters no font can draw, the
// sound file) and plans the motion. Writes nothing.
ExportCheck CheckExport(const Script& script, const ExportSettings& settings);

// The memory an export of that size is expected to take at its peak (frames in flight,
// the encoder's own), and what this process may have: the machine's memory, or less
// under a limit on the process (ulimit -v, a control group).
qint64 ExportMemoryEstimate(ExportFormat format, QSize size);
qint64 MemoryAvailable();

// The message for a character no installed font can draw.
QString MissingGlyphMessage(int area, char32_t codePoint);

struct ExportResult {
    QString error; // empty on success
    bool cancelled = false;
    ExportCheck check;
};

// Writes the export. `progress` is called after every frame (from the calling thread);
// `cancel` set stops it at once. On failure or cancel nothing is left at the output: it
// is written under a temporary name in the same folder and renamed at the end.
ExportResult RunExport(const Script& script, const ExportSettings& settings,
                       const std::function<void(const ExportProgress&)>& progress = {},
                       const std::atomic<bool>* cancel = nullptr);

} // namespace rollvane
