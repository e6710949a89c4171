#pragma once
// The program's modules: parts kept out of the program itself and loaded the first time
// they are needed, so that starting the editor loads none of their libraries (the media
// libraries of the sound, FFmpeg's of the export, OpenGL's of the presentation).
//
// A module is looked for, in order, in the library folder of the install the program runs
// from (<prefix>/lib/rollvane beside <prefix>/bin), the program's own folder, and the
// library folder of the prefix it was built for. Never a build folder, which may be
// anyone's to write to, nor the current folder. Tests, whose programs live in folders of
// their own inside the build tree, name the module's file with UseModuleAt.

#include <QString>
#include <QStringList>

namespace rollvane {

// Where the module of that file name is looked for (see above).
QStringList ModuleCandidates(const QString& programFolder, const QString& fileName);
// Loads the module of that file name from `path` alone; call before its first use.
void UseModuleAt(const QString& fileName, const QString& path);

// Loads the module (once for the whole run) and returns what its entry function gives,
// a table of functions whose first member is an int version; null when the module
// cannot be loaded or is of another version. The reason is written once to standard
// error, as "rollvane: <what> cannot be loaded<consequence>: <why>".
const void* LoadModule(const QString& fileName, const char* entry, int version, const QString& what,
                       const QString& consequence);

} // namespace rollvane
