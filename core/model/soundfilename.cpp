/*
 * Turns a stored sound file name into the path to open, trying the script's folder, then the
 * documents folder, then home.
 */
#include "core/model/soundfilename.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace rollvane {

QString ResolveSoundFile(const QString& stored, const QString& scriptFolder) {
    if (stored.isEmpty() || QDir::isAbsolutePath(stored))
        return stored;
    QString base = scriptFolder;
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    // Folds dot segments: "../snd/a.wav" from "/srv/shows" gives "/srv/snd/a.wav".
    return QDir::cleanPath(QDir(base).absoluteFilePath(stored));
}

QString SoundFolderOf(const QString& scriptPath) {
    return QFileInfo(scriptPath).absolutePath();
}

} // namespace rollvane
