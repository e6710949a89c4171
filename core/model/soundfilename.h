#pragma once
// Where a script's sound file is: the one rule for the player and the export.

#include <QString>

namespace rollvane {

// The file a stored sound file name stands for: an absolute name as it is; a relative one
// from the folder of the script file it came from, or, for a script never saved or
// loaded (empty `scriptFolder`), from the user's documents folder. Never from the
// current folder, which depends on where the program was started.
QString ResolveSoundFile(const QString& stored, const QString& scriptFolder);
// The folder a relative name stored in the script file at `scriptPath` is found from: the
// script's own, wherever the program was started. The player, the presentation (from the
// editor and from the command line) and the export all take it from here.
QString SoundFolderOf(const QString& scriptPath);

} // namespace rollvane
