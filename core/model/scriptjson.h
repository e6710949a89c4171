#pragma once
// The JSON form of a script, for the --convert command line.

#include "core/model/script.h"
#include "core/model/scriptfile.h"

#include <QByteArray>
#include <QString>

namespace rollvane {

// The JSON of the largest script a script file holds: every character of its texts may
// take up to six bytes in JSON ("\u0001" for one byte of the file), plus the members'
// names and layout. Whatever the program writes in either form, it reads back.
constexpr qint64 MaxScriptJsonBytes = 6 * MaxScriptFileBytes + 64 * 1024;

// Same contract as ReadScriptBytes: `live` changes only on success. The writer refuses a
// script whose JSON would be longer than MaxScriptJsonBytes.
Result ReadScriptJson(const QByteArray& bytes, Script& live);
Result WriteScriptJson(const Script& script, QByteArray& out);

} // namespace rollvane
