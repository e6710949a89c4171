#include "core/io/wholefile.h"

#include "core/io/terminaltext.h"
#include "core/io/wholefiletesting.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

// The save goes through the system calls themselves rather than QSaveFile: a small file
// sits in Qt's buffer until commit(), and a commit() whose last flush fails on a full disk
// still reports success (and renames the empty file over the old one). Here every write,
// the sync to the disk, the close and the rename are checked, and the first failure
// removes the new file and names the system's reason.

namespace rollvane {

namespace {
// What this file says to the user, in the user's language.
struct FileText {
    Q_DECLARE_TR_FUNCTIONS(rollvane::WholeFile)
};
} // namespace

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
        return FileText::tr("a folder");
    if (S_ISFIFO(mode))
        return FileText::tr("a named pipe (FIFO)");
    if (S_ISCHR(mode))
        return FileText::tr("a character device");
    if (S_ISBLK(mode))
        return FileText::tr("a block device");
    if (S_ISSOCK(mode))
        return FileText::tr("a socket");
    return FileText::tr("not a regular file");
}

QString notRegularMessage(const QString& kind) {
    if (kind == FileText::tr("a folder"))
        return FileText::tr("the name is a folder, not a file");
    if (kind == FileText::tr("not a regular file"))
        return FileText::tr("the name is not a regular file");
    return FileText::tr("the name is %1, not a regular file").arg(kind);
}

Result cannotWrite(int error) {
    return Result::Failure(FileText::tr("the file cannot be written: %1").arg(systemReason(error)));
}

Result folderCannotBeWritten(int error) {
    return Result::Failure(
        FileText::tr("the folder the file is in cannot be written: %1").arg(systemReason(error)));
}

// The name a save writes: a chain of symbolic links is followed to the name it ends at,
// also when no file is there yet (a → b → c.rvs creates c.rvs). Done on the system's
// bytes, so that a link to a name that is not UTF-8 stays exactly that name.
QByteArray followLinks(QByteArray path) {
    for (int hops = 0; hops < 40; ++hops) {
        char buffer[4096];
        const ssize_t length = ::readlink(path.constData(), buffer, sizeof buffer);
        // Not a link, or nothing there: this is the name; any other trouble is reported
        // by the steps that use it.
        if (length < 0 || length == sizeof buffer)
            return path;
        QByteArray target(buffer, length);
        if (!target.startsWith('/')) {
            const qsizetype slash = path.lastIndexOf('/');
            if (slash >= 0)
                target.prepend(path.left(slash + 1));
        }
        path = std::move(target);
    }
    return path; // a loop: the open reports it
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

Result OpenForReading(const QString& path, int& fd) {
    if (path.isEmpty())
        return Result::Failure(FileText::tr("no file name was given"));
    if (const QString kind = NonRegularKind(path); !kind.isEmpty())
        return Result::Failure(notRegularMessage(kind));
    // O_NONBLOCK: a FIFO put in place since the check must not hang the open.
    fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Result::Failure(
            FileText::tr("the file cannot be opened: %1").arg(systemReason(errno)));
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const QString message = notRegularMessage(kindOf(st.st_mode));
        ::close(fd);
        fd = -1;
        return Result::Failure(message);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return {};
}

Result ReadAtMost(int fd, QByteArray& out, qint64 limit) {
    char chunk[64 * 1024];
    while (out.size() <= limit) {
        const ssize_t got = ::read(
            fd, chunk, static_cast<size_t>(qMin<qint64>(sizeof chunk, limit + 1 - out.size())));
        if (got < 0 && errno == EINTR)
            continue;
        // A descriptor the shell left non-blocking: wait for the data instead of failing.
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, -1) >= 0 || errno == EINTR)
                continue;
        }
        if (got < 0)
            return Result::Failure(systemReason(errno));
        if (got == 0)
            break;
        out.append(chunk, got);
    }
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

int ReadAll(int fd, char* data, qint64 size, qint64& got) {
    got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, data + got, static_cast<size_t>(size - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            break;
        got += n;
    }
    return 0;
}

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
// The folder of a name, in the system's bytes.
QByteArray folderOf(const QByteArray& name) {
    const qsizetype slash = name.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : name.left(slash);
}
// The part of a temporary name taken from the target's: cut to 200 bytes, so that the
// dot, the random part and ".part" still fit in a folder entry of 255.
QByteArray temporaryBase(const QByteArray& target) {
    return target.mid(target.lastIndexOf('/') + 1).left(200);
}
QByteArray temporaryNameBeside(const QByteArray& target) {
    return folderOf(target) + "/." + temporaryBase(target) + '.' +
           QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".part";
}
} // namespace

QByteArray TemporaryNameBeside(const QString& target) {
    return temporaryNameBeside(QFile::encodeName(QFileInfo(target).absoluteFilePath()));
}

bool IsTemporaryNameOf(const QByteArray& entry, const QString& target) {
    const QByteArray prefix = "." + temporaryBase(QFile::encodeName(target)) + '.';
    if (!entry.startsWith(prefix) || !entry.endsWith(".part"))
        return false;
    const QByteArray random = entry.mid(prefix.size(), entry.size() - prefix.size() - 5);
    return !random.isEmpty() && std::all_of(random.begin(), random.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
    });
}

namespace {
// Looks at what stands at the name: nothing, or a regular file its user may write.
Result statReplaceable(const QByteArray& targetName, struct stat& old, bool& existed) {
    existed = ::stat(targetName.constData(), &old) == 0;
    if (existed && !S_ISREG(old.st_mode))
        return Result::Failure(notRegularMessage(kindOf(old.st_mode)));
    if (!existed && errno != ENOENT)
        return cannotWrite(errno);
    // The rename could replace a file its owner made read-only; a write could not.
    if (existed && ::faccessat(AT_FDCWD, targetName.constData(), W_OK, AT_EACCESS) != 0)
        return cannotWrite(errno);
    return {};
}
} // namespace

Result ReplaceableTarget(const QString& path, QString& target) {
    if (path.isEmpty())
        return Result::Failure(FileText::tr("no file name was given"));
    const QByteArray targetName = followLinks(QFile::encodeName(path));
    // A link may lead to a name Qt cannot hold: refused rather than taken for another.
    if (!IsValidUtf8(targetName))
        return Result::Failure(
            FileText::tr("the name leads through a symbolic link to %1, which is not valid "
                         "UTF-8")
                .arg(QString::fromLatin1(TerminalLine(targetName))));
    target = QFile::decodeName(targetName);
    struct stat old;
    bool existed = false;
    return statReplaceable(targetName, old, existed);
}

namespace {

int writeAll(int fd, const QByteArray& bytes) {
    return WriteAll(fd, bytes.constData(), bytes.size());
}

} // namespace

namespace {

constexpr const char AccessAclName[] = "system.posix_acl_access";

// The extended attributes a save carries over: the ACL (stored as an attribute) and the
// user's own. Others belong to the system (security labels) and are its to set.
bool carriedOver(const QByteArray& name) {
    return name == AccessAclName || name.startsWith("user.");
}

// The names of the file's extended attributes; empty where the file system keeps none.
std::optional<QList<QByteArray>> attributeNames(const QByteArray& file) {
    QByteArray list;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const ssize_t size = ::listxattr(file.constData(), nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::optional(QList<QByteArray>{}) : std::nullopt;
        list.resize(size);
        const ssize_t got = ::listxattr(file.constData(), list.data(), list.size());
        if (got >= 0) {
            list.resize(got);
            QList<QByteArray> names = list.split('\0');
            names.removeAll(QByteArray());
            return names;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QByteArray> attributeValue(const QByteArray& file, const QByteArray& name) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const ssize_t size = ::getxattr(file.constData(), name.constData(), nullptr, 0);
        if (size < 0)
            return std::nullopt;
        QByteArray value(size, Qt::Uninitialized);
        const ssize_t got = ::getxattr(file.constData(), name.constData(), value.data(), size);
        if (got >= 0) {
            value.resize(got);
            return value;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
    return std::nullopt;
}

// Gives the new file `fd` what the old one carries: its owner and group, its mode exactly,
// its ACL and user attributes. False when any of them cannot be given (another owner
// without root, a group the user is not in, a file system that refuses an attribute).
bool carryOver(int fd, const QByteArray& oldFile, const struct stat& old) {
    struct stat now;
    if (::fstat(fd, &now) != 0)
        return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    const std::optional<QList<QByteArray>> names = attributeNames(oldFile);
    if (!names)
        return false;
    bool hadAcl = false;
    for (const QByteArray& name : *names) {
        if (!carriedOver(name))
            continue;
        hadAcl |= name == AccessAclName;
        const std::optional<QByteArray> value = attributeValue(oldFile, name);
        if (!value || ::fsetxattr(fd, name.constData(), value->constData(), value->size(), 0) != 0)
            return false;
    }
    // A folder's default ACL gives a new file an ACL the old one did not have.
    if (!hadAcl && ::fremovexattr(fd, AccessAclName) != 0 && errno != ENODATA && errno != ENOTSUP)
        return false;
    // Last: the mode as it was (with an ACL, its group bits are the ACL's mask), also the
    // set-user and set-group bits a change of owner clears.
    if (::fchmod(fd, old.st_mode & 07777) != 0 || ::fstat(fd, &now) != 0)
        return false;
    return now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
           (now.st_mode & 07777) == (old.st_mode & 07777);
}

Result failedInPlace(int error) {
    return Result::Failure(FileText::tr("the file cannot be written: %1; it was being "
                                        "rewritten in place and may now be incomplete")
                               .arg(systemReason(error)));
}

// The save of a file that a new file could not replace without a change (other hard
// links, an owner or attribute the user cannot give): the same file is rewritten, every
// step checked. The space is taken first, so a full disk refuses before a byte changes.
Result writeInPlace(const QByteArray& file, const struct stat& old, const QByteArray& bytes) {
    const int fd = ::open(file.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return cannotWrite(errno);
    struct stat now;
    if (::fstat(fd, &now) != 0 || now.st_ino != old.st_ino || now.st_dev != old.st_dev) {
        calls().close(fd);
        return cannotWrite(ESTALE); // replaced meanwhile: not the file that was checked
    }
    if (bytes.size() > now.st_size && ::fallocate(fd, 0, 0, bytes.size()) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        const int error = errno;
        calls().close(fd);
        return cannotWrite(error);
    }
    if (const int error = writeAll(fd, bytes)) {
        calls().close(fd);
        return failedInPlace(error);
    }
    if (::ftruncate(fd, bytes.size()) != 0 || calls().fsync(fd) != 0) {
        const int error = errno;
        calls().close(fd);
        return failedInPlace(error);
    }
    if (calls().close(fd) != 0)
        return failedInPlace(errno);
    return {};
}

} // namespace

Result WriteWholeFile(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty())
        return Result::Failure(FileText::tr("no file name was given"));
    const QByteArray targetName = followLinks(QFile::encodeName(path));

    struct stat old;
    bool existed = false;
    if (Result replaceable = statReplaceable(targetName, old, existed); !replaceable)
        return replaceable;
    // A new file would split the name off the file's other names.
    if (existed && old.st_nlink > 1)
        return writeInPlace(targetName, old, bytes);

    // The new file goes into the same folder, so that the rename replaces the old one in
    // one step; a hidden name that no other file has.
    const QByteArray folder = folderOf(targetName);
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryNameBeside(targetName);
        // A new file gets what the user's umask allows; a replaced one keeps its permissions.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    existed ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            return folderCannotBeWritten(errno);
    }
    if (fd < 0)
        return folderCannotBeWritten(EEXIST);

    const auto fail = [&](int error) {
        if (fd >= 0)
            calls().close(fd);
        ::unlink(temporary.constData());
        return cannotWrite(error);
    };
    if (existed && !carryOver(fd, targetName, old)) {
        calls().close(fd);
        ::unlink(temporary.constData());
        return writeInPlace(targetName, old, bytes);
    }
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
