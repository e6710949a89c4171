#pragma once
// Exports a script's roll to a video file or a numbered PNG sequence: the frames made
// (framepipeline.h), encoded (mediawriter.h) into a temporary output (temporaryoutput.h)
// that is published once whole. Widget-free: the command line and the editor's dialog
// both drive it.

#include "export/exportcheck.h"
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

// Writes the export; on success the check of what it made. `progress` is called after
// every frame (from the calling thread); `cancel` set stops it at once (a cancelled
// Result). On failure or cancel nothing is left at the output: it is written under a
// temporary name in the same folder and renamed at the end.
ResultOf<ExportCheck> RunExport(const Script& script, const ExportSettings& settings,
                                const std::function<void(const ExportProgress&)>& progress = {},
                                const std::atomic<bool>* cancel = nullptr);

} // namespace rollvane
