#pragma once
// rollvane --convert IN OUT: a script file to its JSON or back, without a window.

#include <QString>

namespace rollvane {

// Converts IN to OUT, each side a script file or JSON (LoadScript, SaveScript); "-" is
// standard input or standard output. Returns the exit code: 0, or 1 with one line on
// standard error, OUT untouched.
int RunConvertCommand(const QString& in, const QString& out);

} // namespace rollvane
