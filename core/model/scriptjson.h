#pragma once
// The JSON form of a script, for the --convert command line.

#include "core/model/script.h"

#include <QByteArray>
#include <QString>

namespace rollvane {

// Same contract as ReadScriptBytes: `live` changes only on success.
[[nodiscard]] QString ReadScriptJson(const QByteArray& bytes, Script& live);
[[nodiscard]] QString WriteScriptJson(const Script& script, QByteArray& out);

} // namespace rollvane
