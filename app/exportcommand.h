#pragma once
// rollvane --export SCRIPT OUT [options]: the roll to a video file or PNG images,
// without a display.

#include <QStringList>

namespace rollvane {

// Runs the export the arguments ask for and returns the exit code: 0 on success, 1 with
// one line "rollvane: OUT: what was wrong" on standard error otherwise. Needs a
// QGuiApplication (the offscreen platform serves).
int RunExportCommand(const QStringList& arguments);

// Before the application is made: the memory of an exporting process (see
// export/framememory.h) and the offscreen platform. (The command line shows only Qt's
// critical messages, as every command does: see ShowProgramMessages.)
void PrepareExportProcess();

} // namespace rollvane
