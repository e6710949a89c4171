#include "model/scriptjson.h"
namespace rollvane {}
namespace rollvane {
QString ReadScriptJson(const QByteArray&, Script&) { return QStringLiteral("not yet"); }
QString WriteScriptJson(const Script&, QByteArray&) { return QStringLiteral("not yet"); }
}
