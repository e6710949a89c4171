#pragma once
// The command line: rollvane [FILE], rollvane --convert IN OUT,
// rollvane --export SCRIPT OUT [options], rollvane --check SCRIPT [options] and
// rollvane --present SCRIPT [--screen N].
// Parsed whole before any window system is asked for, so that a wrong line is one message
// and the usual exit code wherever it runs.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace rollvane {

struct CommandLine {
    // The help and the messages of the command line are in the user's language where
    // translations are installed; parsed before that, they are the English originals.
    Q_DECLARE_TR_FUNCTIONS(rollvane::CommandLine)
public:
    enum class Action {
        Edit,        // open the editor (with fileToOpen when given)
        Convert,     // convert convertIn to convertOut
        Export,      // export: RunExportCommand(commandArguments)
        Check,       // the delivery check: RunCheckCommand(commandArguments)
        Present,     // present presentScript full screen
        ShowHelp,    // print text on standard output, exit 0
        ShowVersion, // print text on standard output, exit 0
        UsageError,  // print "rollvane: " and text on standard error, exit UsageExitCode
    };
    Action action = Action::Edit;
    QString fileToOpen; // rollvane FILE
    QString convertIn;  // rollvane --convert IN OUT
    QString convertOut;
    QStringList commandArguments; // --export and --check: the line for the command
    QStringList commandPaths;     // --export: SCRIPT OUT; --check: SCRIPT
    QString presentScript;        // rollvane --present SCRIPT [--screen N]
    int screen = 0;               // 1 = the first screen; 0 = chosen as F5 chooses
    bool holdCard = false;        // --present ... --hold: the last area holds centred at the end
    QString text;                 // the help, the version line or what was wrong with the arguments

    // The names of files the command reads or writes ("-" included).
    QStringList paths() const;
};

// The exit code of a command line that cannot be run as written.
constexpr int UsageExitCode = 2;

// Parses the arguments (the program's name first); prints nothing and never ends the
// process, so that the caller decides (and a test can look). Qt's own options (-platform,
// -display, -style, ...) are left for the application and skipped here. Needs no
// application object; the name and version come from QCoreApplication's statics.
CommandLine ParseCommandLine(const QStringList& arguments);

} // namespace rollvane
