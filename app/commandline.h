#pragma once
// The command line: rollvane [FILE], rollvane --convert IN OUT and
// rollvane --present SCRIPT [--screen N].

#include "core/model/result.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace rollvane {

struct CommandLine {
    enum class Action {
        Edit,        // open the editor (with fileToOpen when given)
        Convert,     // convert convertIn to convertOut
        Present,     // present presentScript full screen
        ShowHelp,    // print text on standard output, exit 0
        ShowVersion, // print text on standard output, exit 0
        UsageError,  // print "rollvane: " and text on standard error, exit 1
    };
    Action action = Action::Edit;
    QString fileToOpen; // rollvane FILE
    QString convertIn;  // rollvane --convert IN OUT
    QString convertOut;
    QString presentScript; // rollvane --present SCRIPT [--screen N]
    int screen = 0;        // 1 = the first screen; 0 = chosen as F5 chooses
    bool holdCard = false; // --present ... --hold: the last area holds centred at the end
    QString text;          // the help, the version line or what was wrong with the arguments
};

// Parses the arguments; prints nothing and never ends the process, so that the caller
// decides (and a test can look). Needs a QCoreApplication for the name and version.
CommandLine ParseCommandLine(const QStringList& arguments);

// Converts IN to OUT, each side a script file or JSON by its extension; "-" is standard
// input (JSON when it starts with "{") or standard output (a script file). On failure OUT
// is untouched.
Result ConvertScript(const QString& in, const QString& out);

} // namespace rollvane
