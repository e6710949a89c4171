// A save that fails, for every reason a disk or a target can give: the message names the
// system's reason, the old file stays byte for byte, and nothing is left beside it. The
// full and read-only disks are real (a small tmpfs, which needs root); the failures no
// disk can be made to give on demand (a failed sync, close or rename) are injected.

#include "core/io/wholefiletesting.h"
#include "core/model/scriptfile.h"
#include "tests/core/model/scriptfixtures.h"
#include "tests/testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace rollvane;
using namespace rollvane::test;
using namespace Qt::StringLiterals;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(cannot be read)");
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A script whose file is about `bytes` long.
Script scriptOfSize(int bytes) {
    Script s = TheEndScript();
    s.area(1).Text = QString(bytes, u'x');
    return s;
}

// Fills the disk under `folder` until it refuses another byte.
bool fillDisk(const QString& folder) {
    QFile filler(folder + u"/filler"_s);
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray chunk(1024, 'f');
    while (filler.write(chunk) > 0) {
    }
    // The last page: byte by byte.
    while (filler.write("f", 1) == 1) {
    }
    return true;
}

// The injected failures.
enum class Fails { FirstWrite, SecondWrite, Sync, Close, Rename };
int injectedErrno = 0;
int writeCalls = 0;

ssize_t failingWrite(int fd, const void* data, size_t size) {
    if (++writeCalls == 1 && size > 1)
        return ::write(fd, data, size / 2); // the second write then fails
    errno = injectedErrno;
    return -1;
}
ssize_t failingFirstWrite(int, const void*, size_t) {
    errno = injectedErrno;
    return -1;
}
int failingSync(int) {
    errno = injectedErrno;
    return -1;
}
int failingClose(int fd) {
    ::close(fd); // the descriptor is gone, as after a real failed close
    errno = injectedErrno;
    return -1;
}
int failingRename(const char*, const char*) {
    errno = injectedErrno;
    return -1;
}

} // namespace

Q_DECLARE_METATYPE(Fails)

class TestSaveFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void fullDisk_data();
    void fullDisk();
    void readOnlyDisk();
    void targetThatIsNotAFile_data();
    void targetThatIsNotAFile();
    void injectedFailures_data();
    void injectedFailures();
    void symlinkIsFollowedAndPermissionsKept();
    void readOnlyFileOrFolder_data();
    void readOnlyFileOrFolder();
    void saveKeepsWhatTheFileCarries_data();
    void saveKeepsWhatTheFileCarries();
    void inPlaceSaveOnAFullDisk();

private:
    // Mounts a tmpfs of `size` on a new folder; empty when this system cannot.
    QString mountSmallDisk(const char* options);

    QTemporaryDir dir_;
    QStringList mounts_;
    QString mountError_;
};

void TestSaveFaults::initTestCase() {
    QVERIFY(dir_.isValid());
}

void TestSaveFaults::cleanupTestCase() {
    for (const QString& m : std::as_const(mounts_))
        ::umount2(QFile::encodeName(m).constData(), MNT_DETACH);
}

void TestSaveFaults::cleanup() {
    FileSystemCallsForTesting() = RealFileSystemCalls();
}

QString TestSaveFaults::mountSmallDisk(const char* options) {
    const QString folder = dir_.filePath(u"disk%1"_s.arg(mounts_.size() + 1));
    if (!QDir().mkpath(folder))
        return {};
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options) != 0) {
        mountError_ = qt_error_string(errno);
        return {};
    }
    mounts_ << folder;
    return folder;
}

#define REQUIRE_DISK(folder)                                                                       \
    ROLLVANE_REQUIRE(!(folder).isEmpty(),                                                          \
                     u"a small tmpfs (needs root; the injected failures stand in): "_s +           \
                         mountError_)

void TestSaveFaults::fullDisk_data() {
    QTest::addColumn<int>("scriptBytes");
    // A small script fits in any write buffer, so it fails only when the data goes out;
    // a large one fails while it is written.
    QTest::newRow("small script") << 1000;
    QTest::newRow("script larger than the disk") << 200 * 1024;
}

void TestSaveFaults::fullDisk() {
    QFETCH(int, scriptBytes);
    const QString disk = mountSmallDisk("size=64k");
    REQUIRE_DISK(disk);
    const QString path = disk + u"/keep.rvs"_s;
    QVERIFY(writeAll(path, TheEndBytes()));
    QVERIFY(fillDisk(disk));

    const QString error = SaveScriptFile(path, scriptOfSize(scriptBytes)).error();
    QCOMPARE(error, u"the file cannot be written: No space left on device"_s);
    QCOMPARE(readAll(path), TheEndBytes());
    QCOMPARE(entries(disk), (QStringList{u"filler"_s, u"keep.rvs"_s}));

    // Once there is room again, the same save succeeds.
    QVERIFY(QFile::remove(disk + u"/filler"_s));
    QCOMPARE(SaveScriptFile(path, scriptOfSize(1000)).error(), QString());
    QCOMPARE(readAll(path).size(), 1056);
}

void TestSaveFaults::readOnlyDisk() {
    const QString disk = mountSmallDisk("size=64k");
    REQUIRE_DISK(disk);
    const QString path = disk + u"/keep.rvs"_s;
    QVERIFY(writeAll(path, TheEndBytes()));
    QCOMPARE(::mount(nullptr, QFile::encodeName(disk).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                     "size=64k"),
             0);
    // Root may write anywhere on a writable disk; a read-only one refuses even root.
    QCOMPARE(SaveScriptFile(path, FilledScript()).error(),
             u"the file cannot be written: Read-only file system"_s);
    QCOMPARE(readAll(path), TheEndBytes());
    QCOMPARE(entries(disk), QStringList{u"keep.rvs"_s});
}

void TestSaveFaults::targetThatIsNotAFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("FIFO") << u"pipe"_s << u"the name is a named pipe (FIFO), not a regular file"_s;
    QTest::newRow("folder") << u"folder"_s << u"the name is a folder, not a file"_s;
    QTest::newRow("device") << u"null"_s << u"the name is a character device, not a regular file"_s;
    QTest::newRow("link to a FIFO")
        << u"link"_s << u"the name is a named pipe (FIFO), not a regular file"_s;
}

void TestSaveFaults::targetThatIsNotAFile() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto native = [&](const QString& n) { return QFile::encodeName(dir.filePath(n)); };
    QCOMPARE(::mkfifo(native(u"pipe"_s).constData(), 0600), 0);
    QVERIFY(QDir(dir.path()).mkdir(u"folder"_s));
    QCOMPARE(::symlink("pipe", native(u"link"_s).constData()), 0);
    // A device node of our own (the same as /dev/null), so that a faulty save could only
    // ever replace this one.
    const bool madeNode =
        ::mknod(native(u"null"_s).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    ROLLVANE_REQUIRE(madeNode || name != u"null"_s, u"a device node of our own (needs root)"_s);
    const QStringList before = entries(dir.path());
    struct stat old;
    QCOMPARE(::stat(native(name).constData(), &old), 0);

    QCOMPARE(SaveScriptFile(dir.filePath(name), TheEndScript()).error(), expected);
    // Nothing was written: the node is what it was and nothing is beside it.
    struct stat now;
    QCOMPARE(::stat(native(name).constData(), &now), 0);
    QCOMPARE(now.st_mode, old.st_mode);
    QCOMPARE(now.st_ino, old.st_ino);
    QCOMPARE(entries(dir.path()), before);
}

void TestSaveFaults::injectedFailures_data() {
    QTest::addColumn<Fails>("fails");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    QTest::newRow("first write, disk full")
        << Fails::FirstWrite << ENOSPC << u"No space left on device"_s;
    QTest::newRow("write after a short one, I/O error")
        << Fails::SecondWrite << EIO << u"Input/output error"_s;
    QTest::newRow("sync, I/O error") << Fails::Sync << EIO << u"Input/output error"_s;
    QTest::newRow("close, quota") << Fails::Close << EDQUOT << u"Disk quota exceeded"_s;
    QTest::newRow("rename, permission") << Fails::Rename << EACCES << u"Permission denied"_s;
}

void TestSaveFaults::injectedFailures() {
    QFETCH(Fails, fails);
    QFETCH(int, error);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"keep.rvs"_s);
    QVERIFY(writeAll(path, TheEndBytes()));

    injectedErrno = error;
    writeCalls = 0;
    FileSystemCalls& calls = FileSystemCallsForTesting();
    switch (fails) {
    case Fails::FirstWrite:
        calls.write = &failingFirstWrite;
        break;
    case Fails::SecondWrite:
        calls.write = &failingWrite;
        break;
    case Fails::Sync:
        calls.fsync = &failingSync;
        break;
    case Fails::Close:
        calls.close = &failingClose;
        break;
    case Fails::Rename:
        calls.rename = &failingRename;
        break;
    }
    QCOMPARE(SaveScriptFile(path, FilledScript()).error(),
             u"the file cannot be written: "_s + reason);
    QCOMPARE(readAll(path), TheEndBytes());
    QCOMPARE(entries(dir.path()), QStringList{u"keep.rvs"_s});
}

void TestSaveFaults::symlinkIsFollowedAndPermissionsKept() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(u"credits.rvs"_s);
    QVERIFY(writeAll(target, "old"));
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QVERIFY(QFile::link(target, dir.filePath(u"link.rvs"_s)));

    QCOMPARE(SaveScriptFile(dir.filePath(u"link.rvs"_s), TheEndScript()).error(), QString());
    QCOMPARE(readAll(target), TheEndBytes());
    QVERIFY(QFileInfo(dir.filePath(u"link.rvs"_s)).isSymLink());
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    QCOMPARE(entries(dir.path()), (QStringList{u"credits.rvs"_s, u"link.rvs"_s}));
}

void TestSaveFaults::readOnlyFileOrFolder_data() {
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<QString>("expected");
    // A file its owner made read-only stays, though the folder would let a rename
    // replace it; a read-only folder keeps its file, though the file could be written,
    // and the message says which of the two refused.
    QTest::newRow("read-only file")
        << 0777 << 0444 << u"the file cannot be written: Permission denied"_s;
    QTest::newRow("read-only folder")
        << 0555 << 0666 << u"the folder the file is in cannot be written: Permission denied"_s;
}

void TestSaveFaults::readOnlyFileOrFolder() {
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(QString, expected);
    // Root may write anything, so as root the save runs as nobody (root's group still
    // applies, so the group may do what others may).
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path());
    const QString path = dir.filePath(u"keep.rvs"_s);
    QVERIFY(writeAll(path, TheEndBytes()));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(fileMode)), 0);
    QCOMPARE(::chmod(folder.constData(), mode_t(folderMode)), 0);
    const bool root = ::geteuid() == 0;
    if (root)
        QCOMPARE(::seteuid(65534), 0);
    const QString error = SaveScriptFile(path, FilledScript()).error();
    if (root)
        QCOMPARE(::seteuid(0), 0);
    QCOMPARE(::chmod(folder.constData(), 0700), 0);
    QCOMPARE(error, expected);
    QCOMPARE(readAll(path), TheEndBytes());
    QCOMPARE(entries(dir.path()), QStringList{u"keep.rvs"_s});
}

// ---- what a save keeps of the old file

namespace {

enum class Carries {
    Acl,           // an ACL whose group entry is narrower than its mask
    UserAttribute, // a user.* extended attribute
    OtherOwner,    // another user's file, saved by root
    OwnerNotOurs,  // root's file, writable by all, saved by a user who cannot chown it
    HardLink,      // a second name for the same file
    DanglingChain, // a → b → c.rvs, c.rvs not there yet
    LinkToRawName, // a link to a name that is not UTF-8
};

// Runs a tool of the acl and attr packages; its output, or empty with `ok` false.
QByteArray tool(const QString& program, const QStringList& arguments, bool* ok) {
    QProcess p;
    p.start(program, arguments);
    *ok = p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return p.readAllStandardOutput();
}

// Everything about the file at `path` that says who may read it, in the tools' words.
QByteArray whoMayRead(const QByteArray& path) {
    bool ok = false;
    QByteArray out =
        tool(u"getfacl"_s, {u"-n"_s, u"--absolute-names"_s, QFile::decodeName(path)}, &ok);
    if (!ok)
        return "(getfacl failed)";
    out += tool(u"getfattr"_s, {u"-d"_s, u"--absolute-names"_s, QFile::decodeName(path)}, &ok);
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        return "(gone)";
    return out + "mode " + QByteArray::number(st.st_mode & 07777, 8) + " owner " +
           QByteArray::number(st.st_uid) + ':' + QByteArray::number(st.st_gid);
}

// Reads and writes by the system's own bytes of the name (QFile would take a name that is
// not UTF-8 for another).
QByteArray readRaw(const QByteArray& path) {
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return "(cannot be read)";
    char chunk[4096];
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, got);
    ::close(fd);
    return bytes;
}

bool writeRaw(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool ok = fd >= 0 && ::write(fd, bytes.constData(), bytes.size()) == bytes.size();
    return ::close(fd) == 0 && ok;
}

QByteArrayList rawEntries(const QByteArray& folder) {
    QByteArrayList names;
    if (DIR* d = ::opendir(folder.constData())) {
        while (const dirent* e = ::readdir(d))
            if (qstrcmp(e->d_name, ".") != 0 && qstrcmp(e->d_name, "..") != 0)
                names << QByteArray(e->d_name);
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

Q_DECLARE_METATYPE(Carries)

void TestSaveFaults::saveKeepsWhatTheFileCarries_data() {
    QTest::addColumn<Carries>("carries");
    QTest::addColumn<QByteArray>("saved");   // the name given to the save
    QTest::addColumn<QByteArray>("written"); // the name whose file must hold the script
    QTest::addColumn<QByteArrayList>("after");
    const QByteArrayList one{"keep.rvs"};
    QTest::newRow("ACL") << Carries::Acl << QByteArray("keep.rvs") << QByteArray("keep.rvs") << one;
    QTest::newRow("user attribute")
        << Carries::UserAttribute << QByteArray("keep.rvs") << QByteArray("keep.rvs") << one;
    QTest::newRow("another user's file, saved by root")
        << Carries::OtherOwner << QByteArray("keep.rvs") << QByteArray("keep.rvs") << one;
    QTest::newRow("root's file, saved by a user who may write it")
        << Carries::OwnerNotOurs << QByteArray("keep.rvs") << QByteArray("keep.rvs") << one;
    QTest::newRow("hard link") << Carries::HardLink << QByteArray("keep.rvs")
                               << QByteArray("keep.rvs")
                               << QByteArrayList{"keep.rvs", "other-name.rvs"};
    QTest::newRow("dangling chain of links")
        << Carries::DanglingChain << QByteArray("a.rvs") << QByteArray("c.rvs")
        << QByteArrayList{"a.rvs", "b.rvs", "c.rvs"};
    QTest::newRow("link to a name that is not UTF-8")
        << Carries::LinkToRawName << QByteArray("link.rvs") << QByteArray("bad\xff.rvs")
        << QByteArrayList{"bad\xff.rvs", "link.rvs"};
}

// Whatever the old file carries stays: who may read it, its other names, the names that
// lead to it. Either the save keeps it or it fails; it never writes another file.
void TestSaveFaults::saveKeepsWhatTheFileCarries() {
    QFETCH(Carries, carries);
    QFETCH(QByteArray, saved);
    QFETCH(QByteArray, written);
    QFETCH(QByteArrayList, after);
    const bool root = ::geteuid() == 0;
    ROLLVANE_REQUIRE(root || (carries != Carries::OtherOwner && carries != Carries::OwnerNotOurs),
                     u"root, to give a file another owner"_s);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    const QByteArray target = folder + written;
    // QTemporaryDir cannot remove a name that is not UTF-8.
    const auto removeAll = qScopeGuard([&] {
        for (const QByteArray& name : rawEntries(folder))
            ::unlink((folder + name).constData());
    });
    if (carries != Carries::DanglingChain)
        QVERIFY(writeRaw(target, TheEndBytes()));
    bool ok = true;
    switch (carries) {
    case Carries::Acl:
        QCOMPARE(::chmod(target.constData(), 0640), 0);
        tool(u"setfacl"_s, {u"-m"_s, u"u:65534:rw"_s, QFile::decodeName(target)}, &ok);
        ROLLVANE_REQUIRE(ok, u"setfacl (package acl) on a file system with ACLs"_s);
        break;
    case Carries::UserAttribute:
        tool(u"setfattr"_s,
             {u"-n"_s, u"user.colour"_s, u"-v"_s, u"blue"_s, QFile::decodeName(target)}, &ok);
        ROLLVANE_REQUIRE(ok, u"setfattr (package attr) on a file system with user attributes"_s);
        break;
    case Carries::OtherOwner:
        QCOMPARE(::chown(target.constData(), 65534, 65534), 0);
        QCOMPARE(::chmod(target.constData(), 0604), 0);
        break;
    case Carries::OwnerNotOurs:
        QCOMPARE(::chmod(target.constData(), 0666), 0);
        break;
    case Carries::HardLink:
        QCOMPARE(::link(target.constData(), (folder + "other-name.rvs").constData()), 0);
        break;
    case Carries::DanglingChain:
        QCOMPARE(::symlink("b.rvs", (folder + "a.rvs").constData()), 0);
        QCOMPARE(::symlink((folder + "c.rvs").constData(), (folder + "b.rvs").constData()), 0);
        break;
    case Carries::LinkToRawName:
        QCOMPARE(::symlink("bad\xff.rvs", (folder + "link.rvs").constData()), 0);
        break;
    }
    const QByteArray before = carries == Carries::DanglingChain ? QByteArray() : whoMayRead(target);
    struct stat old {};
    ::stat(target.constData(), &old);

    if (carries == Carries::OwnerNotOurs)
        QCOMPARE(::seteuid(65534), 0);
    const QString error = SaveScriptFile(QFile::decodeName(folder + saved), FilledScript()).error();
    if (carries == Carries::OwnerNotOurs)
        QCOMPARE(::seteuid(0), 0);
    QCOMPARE(error, QString());

    QByteArray expected;
    QVERIFY(WriteScriptBytes(FilledScript(), expected).ok());
    QCOMPARE(readRaw(target), expected);
    QCOMPARE(rawEntries(folder), after);
    if (carries == Carries::DanglingChain) {
        QVERIFY(QFileInfo(QFile::decodeName(folder + "a.rvs")).isSymLink());
        QVERIFY(QFileInfo(QFile::decodeName(folder + "b.rvs")).isSymLink());
        return;
    }
    QCOMPARE(whoMayRead(target), before);
    if (carries == Carries::HardLink || carries == Carries::OwnerNotOurs) {
        // Written in place: the same file, with all its names.
        struct stat now;
        QCOMPARE(::stat(target.constData(), &now), 0);
        QCOMPARE(now.st_ino, old.st_ino);
        QCOMPARE(readRaw(folder + after.last()), expected);
    }
}

// A file written in place takes its space first: on a full disk the save fails before the
// old bytes change.
void TestSaveFaults::inPlaceSaveOnAFullDisk() {
    const QString disk = mountSmallDisk("size=64k");
    REQUIRE_DISK(disk);
    const QString path = disk + u"/keep.rvs"_s;
    QVERIFY(writeAll(path, TheEndBytes()));
    QCOMPARE(::link(QFile::encodeName(path).constData(),
                    QFile::encodeName(disk + u"/other-name.rvs"_s).constData()),
             0);
    QVERIFY(fillDisk(disk));
    QCOMPARE(SaveScriptFile(path, scriptOfSize(32 * 1024)).error(),
             u"the file cannot be written: No space left on device"_s);
    QCOMPARE(readAll(path), TheEndBytes());
}

ROLLVANE_CORE_TEST_MAIN(TestSaveFaults)
#include "tst_savefaults.moc"
