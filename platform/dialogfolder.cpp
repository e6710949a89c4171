/*
 * Picks the folder a file dialog opens in, checking the remembered one on disk at each call, since
 * it may have been removed meanwhile.
 */
#include "platform/dialogfolder.h"

#include "core/model/soundfilename.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace rollvane {

QString DialogFolder::startFolder() const {
    if (!last_.isEmpty() && QFileInfo(last_).isDir())
        return last_;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty answer means no such location could be determined.
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void DialogFolder::rememberScript(const QString& scriptPath) {
    last_ = SoundFolderOf(scriptPath);
}

} // namespace rollvane
