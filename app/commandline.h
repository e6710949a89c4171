#pragma once
// The command line: rollvane [FILE], rollvane --convert IN OUT,
// rollvane --export SCRIPT OUT [options] and rollvane --present SCRIPT [--screen N].
// Parsed whole before any window system is asked for, so that a wrong line is one message
// and the usual exit code wherever it runs.

#include <QString>
#include <QStringList>

#include <optional>

namespace rollvane {

// What --export was asked for, as typed; the export command checks the values.
struct ExportRequest {
    QString script;
    QString out;
    std::optional<QString> size;
    std::optional<QString> fps;
    std::optional<QString> duration;
    std::optional<QString> background;
    bool fitSound = false;
    bool noSound = false;
};

struct CommandLine {
    enum class Action {
        Edit,        // open the editor (with fileToOpen when given)
        Convert,     // convert convertIn to convertOut
        Export,      // export exportRequest
        Present,     // present presentScript full screen
        ShowHelp,    // print text on standard output, exit 0
        ShowVersion, // print text on standard output, exit 0
        UsageError,  // print "rollvane: " and text on standard error, exit UsageExitCode
    };
    Action action = Action::Edit;
    QString fileToOpen; // rollvane FILE
    QString convertIn;  // rollvane --convert IN OUT
    QString convertOut;
    ExportRequest exportRequest;
    QString presentScript; // rollvane --present SCRIPT [--screen N]
    int screen = 0;        // 1 = the first screen; 0 = chosen as F5 chooses
    QString text;          // the help, the version line or what was wrong with the arguments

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
