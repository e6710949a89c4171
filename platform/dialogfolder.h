#pragma once
// Where the file dialogs start: the folder of the script last loaded or saved, else the
// user's documents folder.

#include <QString>

namespace rollvane {

QString DialogStartFolder();
// Remembers the folder of a script that was just loaded or saved.
void RememberScriptFolder(const QString& scriptPath);

} // namespace rollvane
