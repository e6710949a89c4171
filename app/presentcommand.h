#pragma once
// rollvane --present SCRIPT [--screen N]: the presentation alone, without the editor.

#include <QString>

namespace rollvane {

// Loads SCRIPT and presents it until the user leaves; returns the program's exit code
// (1, with one line on standard error, when the script or the screen is wrong).
int RunPresentCommand(const QString& scriptPath, int screen);

} // namespace rollvane
