#pragma once
// rollvane --export SCRIPT OUT [options]: the roll to a video file or PNG images,
// without a display.

#include "app/commandline.h"

namespace rollvane {

// Runs the export the arguments ask for and returns the exit code: 0 on success, 1 with
// one line "rollvane: OUT: what was wrong" on standard error otherwise. Needs a
// QGuiApplication (the offscreen platform serves).
int RunExportCommand(const ExportRequest& request);

// Before the application is made: the offscreen platform.
void PrepareExportProcess();

} // namespace rollvane
