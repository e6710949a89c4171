#include "core/model/wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The save goes through the system calls themselves rather than QSaveFile: a small file
// sits in Qt's buffer until commit(), and a commit() whose last flush fails on a full disk
// still reports success (and renames the empty file over the old one). Here every write,
// the sync to the disk, the close and the rename are checked, and the first failure
// removes the new file and names the system's reason.

namespace rollvane {

namespace {

FileSystemCalls& calls() {
    static FileSystemCalls c = RealFileSystemCalls();
    return c;
}

QString systemReason(int error) {
    return qt_error_string(error);
}

QString kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe (FIFO)");
    if (S_ISCHR(mode))
        return QStringLiteral("a character device");
    if (S_ISBLK(mode))
        return QStringLiteral("a block device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

QString notRegularMessage(const QString& kind) {
    if (kind == QLatin1String("a folder"))
        return QStringLiteral("the name is a folder, not a file");
    if (kind.startsWith(QLatin1String("not ")))
        return QStringLiteral("the name is not a regular file");
    return QStringLiteral("the name is %1, not a regular file").arg(kind);
}

QString tooLong(qint64 limit) {
    return QStringLiteral("the file is more than %1 bytes long; a script file is at most %1 bytes")
        .arg(limit);
}

Result cannotWrite(int error) {
    return Result::Failure(
        QStringLiteral("the file cannot be written: %1").arg(systemReason(error)));
}

// The file a save replaces: a symbolic link is followed to the file it names, also when
// that file does not exist yet.
QString saveTarget(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString resolved = info.canonicalFilePath();
    return resolved.isEmpty() ? info.symLinkTarget() : resolved;
}

} // namespace

FileSystemCalls RealFileSystemCalls() {
    return {&::write, &::fsync, &::close, &::rename};
}

FileSystemCalls& FileSystemCallsForTesting() {
    return calls();
}

QString NonRegularKind(const QString& path) {
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    return kindOf(st.st_mode);
}

Result ReadWholeFile(const QString& path, QByteArray& out, qint64 limit) {
    if (path.isEmpty())
        return Result::Failure(QStringLiteral("no file name was given"));
    if (const QString kind = NonRegularKind(path); !kind.isEmpty())
        return Result::Failure(notRegularMessage(kind));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::Failure(
            QStringLiteral("the file cannot be opened: %1").arg(file.errorString()));
    if (file.size() > limit)
        return Result::Failure(
            QStringLiteral("the file is %1 bytes long; a script file is at most %2 bytes")
                .arg(file.size())
                .arg(limit));
    // Read what the file says it holds plus one byte, then on to the end in case it grew,
    // but never more than one byte past the limit.
    QByteArray bytes = file.read(file.size() + 1);
    while (file.error() == QFileDevice::NoError && bytes.size() <= limit) {
        const QByteArray more = file.read(qMin<qint64>(64 * 1024, limit + 1 - bytes.size()));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    if (file.error() != QFileDevice::NoError)
        return Result::Failure(
            QStringLiteral("the file cannot be read: %1").arg(file.errorString()));
    if (bytes.size() > limit)
        return Result::Failure(tooLong(limit));
    out = std::move(bytes);
    return {};
}

Result ReadWholeStream(int fd, QByteArray& out, qint64 limit) {
    QByteArray bytes;
    char chunk[64 * 1024];
    while (bytes.size() <= limit) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Result::Failure(systemReason(errno));
        if (got == 0)
            break;
        bytes.append(chunk, got);
    }
    if (bytes.size() > limit)
        return Result::Failure(
            QStringLiteral("more than %1 bytes; a script is at most %1 bytes").arg(limit));
    out = std::move(bytes);
    return {};
}

int WriteAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t done = calls().write(fd, data, static_cast<size_t>(size));
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return errno;
        if (done == 0)
            return EIO; // no progress and no reason: never report that as written
        data += done;
        size -= done;
    }
    return 0;
}

namespace {
int writeAll(int fd, const QByteArray& bytes) {
    return WriteAll(fd, bytes.constData(), bytes.size());
}
} // namespace

int SyncAndClose(int fd) {
    const int synced = calls().fsync(fd) == 0 ? 0 : errno;
    const int closed = calls().close(fd) == 0 ? 0 : errno;
    return synced ? synced : closed;
}

int SyncFolder(const QByteArray& folder) {
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return errno;
    const int synced = ::fsync(dir) == 0 ? 0 : errno;
    ::close(dir);
    return synced;
}

int Publish(const QByteArray& from, const QByteArray& to) {
    return calls().rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

namespace {
// The part of a temporary name taken from the target's: cut to 200 bytes, so that the
// dot, the random part and ".part" still fit in a folder entry of 255.
QByteArray temporaryBase(const QString& target) {
    return QFile::encodeName(QFileInfo(target).fileName()).left(200);
}
} // namespace

QByteArray TemporaryNameBeside(const QString& target) {
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    return folder + "/." + temporaryBase(target) + '.' +
           QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".part";
}

bool IsTemporaryNameOf(const QByteArray& entry, const QString& target) {
    const QByteArray prefix = "." + temporaryBase(target) + '.';
    if (!entry.startsWith(prefix) || !entry.endsWith(".part"))
        return false;
    const QByteArray random = entry.mid(prefix.size(), entry.size() - prefix.size() - 5);
    return !random.isEmpty() && std::all_of(random.begin(), random.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
    });
}

Result ReplaceableTarget(const QString& path, QString& target) {
    if (path.isEmpty())
        return Result::Failure(QStringLiteral("no file name was given"));
    target = saveTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old;
    const bool existed = ::stat(targetName.constData(), &old) == 0;
    if (existed && !S_ISREG(old.st_mode))
        return Result::Failure(notRegularMessage(kindOf(old.st_mode)));
    if (!existed && errno != ENOENT)
        return cannotWrite(errno);
    // The rename could replace a file its owner made read-only; a write could not.
    if (existed && ::faccessat(AT_FDCWD, targetName.constData(), W_OK, AT_EACCESS) != 0)
        return cannotWrite(errno);
    return {};
}

Result WriteWholeFile(const QString& path, const QByteArray& bytes) {
    QString target;
    if (Result replaceable = ReplaceableTarget(path, target); !replaceable)
        return replaceable;
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old;
    const bool existed = ::stat(targetName.constData(), &old) == 0;

    // The new file goes into the same folder, so that the rename replaces the old one in
    // one step; a hidden name that no other file has.
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryNameBeside(target);
        // A new file gets what the user's umask allows; a replaced one keeps its permissions.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    existed ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            return cannotWrite(errno);
    }
    if (fd < 0)
        return cannotWrite(EEXIST);

    const auto fail = [&](int error) {
        if (fd >= 0)
            calls().close(fd);
        ::unlink(temporary.constData());
        return cannotWrite(error);
    };
    if (existed && ::fchmod(fd, old.st_mode & 07777) != 0)
        return fail(errno);
    if (const int error = writeAll(fd, bytes))
        return fail(error);
    // The data must be on the disk before the name points at it.
    const int closed = SyncAndClose(fd);
    fd = -1;
    if (closed != 0)
        return fail(closed);
    if (const int error = Publish(temporary, targetName))
        return fail(error);

    // The rename itself reaches the disk with the folder; the file is already replaced,
    // so a folder that cannot be synced is not a failed save.
    (void)SyncFolder(folder);
    return {};
}

Result WriteWholeStream(int fd, const QByteArray& bytes) {
    if (const int error = writeAll(fd, bytes))
        return Result::Failure(systemReason(error));
    // Output redirected to a file: the data must reach the disk before success is
    // reported. Pipes and terminals cannot be synced, which is no failure.
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && calls().fsync(fd) != 0 && errno != EINVAL &&
        errno != EROFS)
        return Result::Failure(systemReason(errno));
    return {};
}

} // namespace rollvane
