#include "export/temporaryoutput.h"

#include "core/io/terminaltext.h"
#include "core/io/wholefile.h"
#include "export/mediawriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rollvane {

namespace {

// What the export's writing of its output says to the user, in the user's language.
struct OutputText {
    Q_DECLARE_TR_FUNCTIONS(rollvane::TemporaryOutput)
};

// Temporary names tried before giving up: each is random, so that another one taken is
// a rare clash, never a pattern.
constexpr int NameAttempts = 100;

QString Reason(int error) {
    return qt_error_string(error);
}

QString TrimmedOutput(const QString& output) {
    QString target = output;
    while (target.size() > 1 && target.endsWith(QLatin1Char('/')))
        target.chop(1);
    return target;
}

QString FolderOf(const QString& output) {
    return QFileInfo(TrimmedOutput(output)).absolutePath();
}

Result CheckFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.exists())
        return Result::Failure(
            OutputText::tr("the folder %1 does not exist").arg(Shortened(folder)));
    if (!info.isDir())
        return Result::Failure(OutputText::tr("%1 is not a folder").arg(Shortened(folder)));
    // Found now rather than after the whole render: a read-only disk, a folder of someone
    // else's.
    if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return Result::Failure(OutputText::tr("the folder %1 cannot be written: %2")
                                   .arg(Shortened(folder), Reason(errno)));
    return {};
}

// The images of a numbered sequence that are in its folder already.
QString FirstImageOf(const QString& patternPath) {
    SequencePattern pattern;
    bool numbered = false;
    if (!ParseSequencePattern(QFileInfo(patternPath).fileName(), pattern, numbered) || !numbered)
        return {};
    const QRegularExpression image(QLatin1Char('^') + QRegularExpression::escape(pattern.before) +
                                   QStringLiteral("[ 0-9]*[0-9]") +
                                   QRegularExpression::escape(pattern.after) + QLatin1Char('$'));
    const QStringList entries =
        QDir(QFileInfo(patternPath).absolutePath())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    for (const QString& entry : entries)
        if (image.match(entry).hasMatch())
            return entry;
    return {};
}

bool SameFile(const QString& a, const QString& b) {
    struct stat sa, sb;
    return !a.isEmpty() && !b.isEmpty() && ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Removes a file or a whole folder tree, never following a symbolic link out of it.
void RemoveTree(const QByteArray& path) {
    struct stat st;
    if (::lstat(path.constData(), &st) != 0)
        return;
    if (!S_ISDIR(st.st_mode)) {
        ::unlink(path.constData());
        return;
    }
    if (DIR* dir = ::opendir(path.constData())) {
        std::vector<QByteArray> names;
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.push_back(path + '/' + name);
        }
        ::closedir(dir);
        for (const QByteArray& name : names)
            RemoveTree(name);
    }
    ::rmdir(path.constData());
}

} // namespace

Result CheckOutput(const QString& output, ExportFormat format,
                   const std::vector<ExportInput>& inputs) {
    const QString folder = FolderOf(output);
    if (Result checked = CheckFolder(folder); !checked)
        return checked;
    if (!FormatInfo(format).sequence) {
        QString target;
        if (Result replaceable = ReplaceableTarget(output, target); !replaceable)
            return replaceable;
        for (const ExportInput& input : inputs)
            if (SameFile(target, input.path))
                return Result::Failure(
                    OutputText::tr("the output is %1 (%2): exporting would replace it")
                        .arg(input.what, Shortened(input.path)));
        return {};
    }
    const QString target = TrimmedOutput(output);
    SequencePattern pattern;
    bool numbered = false;
    if (Result read = ParseSequencePattern(QFileInfo(target).fileName(), pattern, numbered); !read)
        return read;
    if (numbered) {
        if (const QString image = FirstImageOf(target); !image.isEmpty())
            return Result::Failure(
                OutputText::tr("%1 is there already, and a new sequence would mix with the old "
                               "one: choose another name or an empty folder")
                    .arg(Shortened(image)));
        return {};
    }
    const QFileInfo info(target);
    if (info.isSymLink())
        return Result::Failure(
            OutputText::tr("%1 is a symbolic link; name the folder itself").arg(Shortened(target)));
    if (info.exists() && !(info.isDir() && QDir(target).isEmpty()))
        return Result::Failure(
            OutputText::tr("%1 already exists and is not an empty folder").arg(Shortened(target)));
    return {};
}

TemporaryOutput::~TemporaryOutput() {
    discard();
}

void TemporaryOutput::discard() {
    if (!temporary_.isEmpty())
        RemoveTree(temporary_);
    temporary_.clear();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

// An export killed outright (SIGKILL, a power cut) leaves its temporary behind: the next
// export to the same name removes it, unless another export still holds it locked.
void TemporaryOutput::removeStale(const QString& target) const {
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    std::vector<QByteArray> stale;
    while (const dirent* entry = ::readdir(dir))
        if (IsTemporaryNameOf(QByteArray(entry->d_name), target))
            stale.push_back(folder + '/' + entry->d_name);
    ::closedir(dir);
    for (const QByteArray& path : stale) {
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            RemoveTree(path);
        ::close(fd);
    }
}

Result TemporaryOutput::prepare(const QString& output, ExportFormat format,
                                const std::vector<ExportInput>& inputs) {
    discard();
    if (Result checked = CheckOutput(output, format, inputs); !checked)
        return checked;
    sequence_ = FormatInfo(format).sequence;
    QString target = TrimmedOutput(output);
    if (!sequence_)
        (void)ReplaceableTarget(output, target); // a symbolic link is written through
    final_ = QFileInfo(target).absoluteFilePath();
    removeStale(final_);
    const QString folder = QFileInfo(final_).absolutePath();

    int error = EEXIST;
    for (int attempt = 0; attempt < NameAttempts && error == EEXIST; ++attempt) {
        temporary_ = TemporaryNameBeside(final_);
        if (!sequence_) {
            fd_ = ::open(temporary_.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        } else if (::mkdir(temporary_.constData(), 0777) == 0) {
            fd_ = ::open(temporary_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd_ < 0) {
                const int failed = errno;
                ::rmdir(temporary_.constData());
                errno = failed;
            }
        }
        error = fd_ >= 0 ? 0 : errno;
        if (error)
            temporary_.clear();
    }
    if (error)
        return Result::Failure(
            OutputText::tr("cannot write in %1: %2").arg(Shortened(folder), Reason(error)));
    // Held until the end, so that another export to the same name does not take it for a
    // leftover.
    ::flock(fd_, LOCK_EX | LOCK_NB);

    const QString temporary = QFile::decodeName(temporary_);
    if (!sequence_) {
        writeTo_ = temporary;
        return {};
    }
    SequencePattern pattern;
    (void)ParseSequencePattern(QFileInfo(final_).fileName(), pattern, pattern_);
    writeTo_ = temporary + QLatin1Char('/') +
               (pattern_ ? QFileInfo(final_).fileName() : QStringLiteral("frame_%05d.png"));
    return {};
}

Result TemporaryOutput::openScratch(int& fd) const {
    const QString folderName = QFileInfo(final_).absolutePath();
    const QByteArray folder = QFile::encodeName(folderName);
    fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
    // A file system without unnamed files: a hidden name, gone again at once (one a
    // killed export might leave is a leftover of the output, removed by the next one).
    for (int attempt = 0;
         fd < 0 && errno != ENOSPC && errno != EROFS && errno != EACCES && attempt < NameAttempts;
         ++attempt) {
        const QByteArray name = TemporaryNameBeside(final_);
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::unlink(name.constData());
        else if (errno != EEXIST)
            break;
    }
    if (fd < 0)
        return Result::Failure(
            OutputText::tr("cannot write in %1: %2").arg(Shortened(folderName), Reason(errno)));
    return {};
}

Result TemporaryOutput::commit(int frames) {
    const auto failed = [this](const QString& what, int error) {
        discard();
        return Result::Failure(QStringLiteral("%1: %2").arg(what, Reason(error)));
    };
    const QByteArray finalName = QFile::encodeName(final_);
    const QByteArray folder = QFile::encodeName(QFileInfo(final_).absolutePath());
    if (!sequence_) {
        // Every byte on the disk before the name points at it.
        const int closed = SyncAndClose(fd_);
        fd_ = -1;
        if (closed)
            return failed(OutputText::tr("cannot write %1").arg(Shortened(final_)), closed);
        if (const int error = Publish(temporary_, finalName))
            return failed(
                OutputText::tr("cannot rename the finished file to %1").arg(Shortened(final_)),
                error);
        temporary_.clear();
        (void)SyncFolder(folder);
        return {};
    }
    // The images are synced as each is written; their folder's entries now.
    if (const int error = SyncFolder(temporary_))
        return failed(OutputText::tr("cannot write %1").arg(Shortened(final_)), error);
    if (!pattern_) {
        ::rmdir(finalName.constData()); // an empty folder is replaced
        if (const int error = Publish(temporary_, finalName))
            return failed(
                OutputText::tr("cannot rename the finished folder to %1").arg(Shortened(final_)),
                error);
        temporary_.clear();
        discard();
        (void)SyncFolder(folder);
        return {};
    }
    // A numbered sequence goes into a folder that holds other files: each image is moved,
    // none replacing a file that came there meanwhile; on a failure the ones moved go.
    const QString pattern =
        QFile::decodeName(temporary_) + QLatin1Char('/') + QFileInfo(final_).fileName();
    std::vector<QByteArray> moved;
    for (int k = 0; k < frames; ++k) {
        const QString from = MediaWriter::SequenceFileName(pattern, k);
        const QByteArray to = folder + '/' + QFile::encodeName(QFileInfo(from).fileName());
        const QByteArray fromName = QFile::encodeName(from);
        int rc =
            ::renameat2(AT_FDCWD, fromName.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
        if (rc != 0 && errno == EINVAL) // a file system without it
            rc = ::link(fromName.constData(), to.constData()) == 0 ? ::unlink(fromName.constData())
                                                                   : -1;
        if (rc != 0) {
            const int error = errno;
            for (const QByteArray& name : moved)
                ::unlink(name.constData());
            return failed(OutputText::tr("cannot move the finished image to %1")
                              .arg(Shortened(QFile::decodeName(to))),
                          error);
        }
        moved.push_back(to);
    }
    (void)SyncFolder(folder);
    discard();
    return {};
}

} // namespace rollvane
