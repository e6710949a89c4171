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
// export/framememory.h), the offscreen platform, and only Qt's critical messages on
// standard error (the command's own lines are its output).
void PrepareExportProcess();

} // namespace rollvane
