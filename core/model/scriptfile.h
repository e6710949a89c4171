#pragma once
// Reading and writing script files (.rvs): one value per CR LF record.

#include "core/io/wholefile.h"
#include "core/model/result.h"
#include "core/model/script.h"

#include <QByteArray>
#include <QString>

namespace rollvane {

// Files larger than this are refused before they are read.
constexpr qint64 MaxScriptFileBytes = 4 * 1024 * 1024;

// Parses a whole script file. On success the records replace the matching members of
// `live` (areas above the file's AreaCount keep what they hold); on any failure `live` is
// left exactly as it was and the message names the record, its field and what was wrong.
Result ReadScriptBytes(const QByteArray& bytes, Script& live);

// Renders areas 1..AreaCount and the settings as file bytes. Fails (leaves `out`
// untouched) when a text holds a double quote or AreaCount is outside 1..15.
// Written as Windows-1252 when every character fits it, else as UTF-8.
Result WriteScriptBytes(const Script& script, QByteArray& out);

// Writes a whole script file (WriteWholeFile). A failure's message does not repeat the
// path, which the caller shows. Scripts are read by name through LoadScript
// (scriptloader.h), which also takes JSON.
Result SaveScriptFile(const QString& path, const Script& script);

} // namespace rollvane
