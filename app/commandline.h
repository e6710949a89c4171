#pragma once
// The command line: rollvane [FILE] and rollvane --convert IN OUT.

#include <QString>
#include <QStringList>

#include <optional>

namespace rollvane {

struct CommandLine {
    QString fileToOpen; // rollvane FILE
    QString convertIn;  // rollvane --convert IN OUT
    QString convertOut;
    bool convert = false;
};

// Parses the arguments. --help and --version print and exit as QCommandLineParser does;
// a usage error prints a message and exits 1. Needs a QCoreApplication.
CommandLine ParseCommandLine(const QStringList& arguments);

// Converts IN to OUT, each side a script file or JSON by its extension; "-" is standard
// input (JSON when it starts with "{") or standard output (a script file). On failure
// returns the message (OUT untouched); empty on success.
[[nodiscard]] QString ConvertScript(const QString& in, const QString& out);

} // namespace rollvane
