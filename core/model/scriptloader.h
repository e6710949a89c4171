#pragma once
// The one way a script comes in or goes out by name, for every command and the editor:
// a script file or its JSON, told by the name's suffix and by what the file holds.

#include "core/model/result.h"
#include "core/model/script.h"

#include <QString>

namespace rollvane {

// The name that stands for standard input (LoadScript) or standard output (SaveScript).
inline const QString StandardStreamName = QStringLiteral("-");

// Reads the script at `path`, "-" for standard input. JSON when the name ends in .json or
// the first character that is not white space is "{" (a script file starts with its area
// count); a script file otherwise, each with its own size limit, read no further than
// that. Same contract as ReadScriptBytes: `live` changes only on success, and the message
// does not repeat the path. A script whose sound file name has no exact system name (a
// lone UTF-16 surrogate in JSON) is refused: it would be looked for under another name.
Result LoadScript(const QString& path, Script& live);

// Writes the script to `path`: JSON when the name ends in .json, a script file otherwise,
// replaced whole or not at all (WriteWholeFile); "-" writes the script file to standard
// output.
Result SaveScript(const QString& path, const Script& script);

// How a message names the script's source: the path, or "standard input" for "-".
QString SourceName(const QString& path);

// Whether `path` names JSON by its suffix.
bool IsJsonName(const QString& path);

// Called first thing in main: a standard stream the program was started without (closed
// by the caller) is opened on /dev/null, so that no file the program opens takes its
// number, and is remembered as closed, so that "-" says so instead of reading that file.
void GuardStandardStreams();

} // namespace rollvane
