#include "model/scriptfile.h"
namespace rollvane {}
namespace rollvane {
QString ReadScriptBytes(const QByteArray&, Script&) { return QStringLiteral("not yet"); }
QString WriteScriptBytes(const Script&, QByteArray&) { return QStringLiteral("not yet"); }
QString LoadScriptFile(const QString&, Script&) { return QStringLiteral("not yet"); }
QString SaveScriptFile(const QString&, const Script&) { return QStringLiteral("not yet"); }
}
