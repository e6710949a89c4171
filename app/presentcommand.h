#pragma once
// rollvane --present SCRIPT [--screen N] [--hold]: the presentation alone, without the editor.

#include <QString>

namespace rollvane {

// Loads SCRIPT and presents it until the user leaves; returns the program's exit code
// (1, with one line on standard error, when the script or the screen is wrong).
// With `holdCard` the last area stops centred and holds until the user leaves.
int RunPresentCommand(const QString& scriptPath, int screen, bool holdCard = false);

} // namespace rollvane
