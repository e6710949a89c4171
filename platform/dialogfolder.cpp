#include "platform/dialogfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace rollvane {

namespace {
QString& lastFolder() {
    static QString folder;
    return folder;
}
} // namespace

QString DialogStartFolder() {
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir())
        return lastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void RememberScriptFolder(const QString& scriptPath) {
    lastFolder() = QFileInfo(scriptPath).absolutePath();
}

} // namespace rollvane
