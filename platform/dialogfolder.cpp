#include "platform/dialogfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace rollvane {

QString DialogFolder::startFolder() const {
    if (!last_.isEmpty() && QFileInfo(last_).isDir())
        return last_;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void DialogFolder::rememberScript(const QString& scriptPath) {
    last_ = QFileInfo(scriptPath).absolutePath();
}

QString ResolveSoundFile(const QString& stored, const QString& scriptFolder) {
    if (stored.isEmpty() || QDir::isAbsolutePath(stored))
        return stored;
    QString base = scriptFolder;
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    return QDir::cleanPath(QDir(base).absoluteFilePath(stored));
}

} // namespace rollvane
