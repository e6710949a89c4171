#pragma once
// What an export will make, found before anything is written: the format, the plan of
// the motion, the sound, and every reason it cannot be made (settings, size, memory, the
// output, letters no font can draw, the sound file).

#include "core/model/result.h"
#include "export/exportplan.h"
#include "export/exportsettings.h"
#include "export/temporaryoutput.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace rollvane {

struct Script;

// What an export will make, found before anything is written.
struct ExportCheck {
    ExportFormat format = ExportFormat::Mp4;
    ExportPlan plan;
    QString soundFile; // the sound to include, empty for none
    QStringList notes; // what the user should know (sound left out, ...)
};

// Checks the settings against the script (format, size, letters no font can draw, the
// sound file) and plans the motion, or says why it cannot go ahead. Writes nothing.
ResultOf<ExportCheck> CheckExport(const Script& script, const ExportSettings& settings);

// The memory an export of that size is expected to take at its peak (frames in flight,
// the encoder's own), and what this process may have: the machine's memory, or less
// under a limit on the process (ulimit -v, a control group).
qint64 ExportMemoryEstimate(ExportFormat format, QSize size);
qint64 MemoryAvailable();

// The message for a character no installed font can draw.
QString MissingGlyphMessage(int area, char32_t codePoint);

// The files the export reads, which its output must not replace.
std::vector<ExportInput> ExportInputs(const Script& script, const ExportSettings& settings);

} // namespace rollvane
