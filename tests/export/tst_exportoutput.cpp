// What the export leaves when its output cannot be written: a full or read-only disk, an
// OUT that is the script, a signal, an allocation that fails. Each runs the program
// itself and checks the exit code, the one line it prints, that nothing is at OUT and
// that no temporary is left.

#include "tests/export/decoded.h"
#include "tests/testsupport.h"

#include "core/io/wholefile.h"
#include "core/io/wholefiletesting.h"
#include "core/model/script.h"
#include "core/model/scriptfile.h"
#include "export/exporter.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace rollvane;
using namespace Qt::Literals::StringLiterals;

namespace {

// Every test below exports this script. It has no sound, so a test that needs one sets SoundFile
// and SoundActive on its own copy before saving.
Script Credits() {
    Script s;
    s.AreaCount = 2;
    s.ScrollInterval = 10;
    // Areas are numbered from 1, not 0. The two differ in colour and text, so the script holds
    // more than one run of the same look.
    for (int n = 1; n <= 2; ++n) {
        ScriptArea& a = s.area(n);
        a.FontName = QStringLiteral("Liberation Sans");
        a.FontSize = 28;
        a.Colour = n == 1 ? 0xFFFFFF : 0x3366CC;
        a.Alignment = 2;
    }
    s.area(1).Text = QStringLiteral("CAST\r\nSomebody\r\nSomebody Else");
    s.area(2).Text = QStringLiteral("THE END");
    return s;
}

// Hidden entries must be listed because an export's temporary begins with a dot, as
// .roll.gif.k3x9.part does in leftoversRemoved. System entries take in a FIFO and a symlink whose
// target is not there. Sorting by name lets two listings be compared directly. Only names of the
// top level are returned, so a changed file under an unchanged name has to be checked by its
// contents or type.
QStringList EveryEntry(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A file that cannot be opened gives the same empty array as an empty file. refusedBeforeWriting
// relies on this: without a sound file, its contents are empty both before and after.
QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small tmpfs of its own, mounted for one test and gone after it.
class SmallDisk {
public:
    // A mount that fails leaves the object usable but mounted() false, with the cause still in
    // errno for the caller's message.
    explicit SmallDisk(const QString& where)
        : where_(QFile::encodeName(where)) {
        // The cap of 512 KiB keeps the disk small enough to fill in one write.
        mounted_ = ::mount("tmpfs", where_.constData(), "tmpfs", 0, "size=512k,mode=0777") == 0;
    }
    // The lazy unmount succeeds even if something still has a file open there. The tests declare
    // the disk after their QTemporaryDir, so it is destroyed first and the folder is an ordinary
    // one again when the directory is removed.
    ~SmallDisk() {
        if (mounted_)
            ::umount2(where_.constData(), MNT_DETACH);
    }
    // Check this before fill(). On a folder that was never mounted, fill() would measure and fill
    // the disk underneath.
    bool mounted() const { return mounted_; }
    // Fills it up to `left` bytes.
    bool fill(qint64 left) {
        // The word struct is needed, as a function of the same name hides the type.
        struct statvfs st;
        if (::statvfs(where_.constData(), &st) != 0)
            return false;
        // Free bytes are blocks times block size. With 128 free blocks of 4096 bytes that is
        // 524288, so a `left` of 8192 writes 516096 bytes. A `left` above the free space writes an
        // empty file.
        const qint64 free = qint64(st.f_bavail) * qint64(st.f_bsize);
        // The file stays in the folder afterwards, so a test has to take its listing after calling
        // fill().
        QFile f(QFile::decodeName(where_) + QStringLiteral("/fill"));
        // QFile buffers, so a write can seem to succeed before the bytes reach the disk. The flush
        // makes a shortage show here and not later.
        return f.open(QIODevice::WriteOnly) &&
               f.write(QByteArray(int(std::max<qint64>(0, free - left)), 'x')) ==
                   std::max<qint64>(0, free - left) &&
               f.flush();
    }
    // A remount changes the flags of the mount that is already there, so the constructor must have
    // succeeded first. Whatever the folder holds stays readable.
    bool makeReadOnly() {
        return ::mount("tmpfs", where_.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=512k") ==
               0;
    }

private:
    QByteArray where_;
    bool mounted_ = false;
};

QString Program() {
    // The macro has to expand to a string literal, as QStringLiteral takes nothing else.
    return QStringLiteral(ROLLVANE_EXE);
}

// A WAV whose header says what the row asks (rate, channels) and, with `list`, a LIST
// chunk that claims four gigabytes.
bool WriteWav(const QString& path, quint32 rate, quint16 channels, bool list = false) {
    // 8000 frames of 16-bit silence, whatever rate the header names. Taking at least one channel
    // keeps the data from being empty when `channels` is 0.
    QByteArray data(8000 * std::max<int>(1, channels) * 2, '\0');
    QByteArray fmt;
    // WAV numbers are little-endian, so the low byte goes first: 44100 is 0xAC44 and is written as
    // 44 AC.
    const auto u16 = [](QByteArray& b, quint16 v) {
        b.append(char(v & 0xFF)).append(char(v >> 8));
    };
    // The low half goes first, then the high half, each through u16: 0xFFFFFFF0 becomes F0 FF FF
    // FF.
    const auto u32 = [&](QByteArray& b, quint32 v) {
        u16(b, quint16(v & 0xFFFF));
        u16(b, quint16(v >> 16));
    };
    // The order of these six fields is fixed by the format: PCM tag, channels, sample rate, bytes
    // per second, bytes per frame, bits per sample.
    u16(fmt, 1);
    u16(fmt, channels);
    u32(fmt, rate);
    // The product is unsigned and 32 bits wide. The largest rate used here still fits: 2147483647
    // * 1 * 2 = 4294967294.
    u32(fmt, rate * channels * 2);
    u16(fmt, quint16(channels * 2));
    u16(fmt, 16);
    // The form type WAVE is part of the body because the RIFF size counts it. The fmt chunk's own
    // size, 16, follows its name.
    QByteArray body = "WAVEfmt ";
    u32(body, quint32(fmt.size()));
    body += fmt;
    if (list) {
        body += "LIST";
        // 0xFFFFFFF0 is 4294967280, the number the "LIST chunk of 4 GB" row expects in the
        // message. The chunk stands before the data chunk, so a reader going through the chunks in
        // order meets the false size first.
        u32(body, 0xFFFFFFF0u);
        body += "INFOINAM";
        // The entry inside the list claims nearly as much, though only 64 bytes follow it.
        u32(body, 0xFFFFFF00u);
        body += QByteArray(64, 'x');
    }
    body += "data";
    u32(body, quint32(data.size()));
    body += data;
    QByteArray file = "RIFF";
    // The RIFF size leaves out its own 8 bytes of name and size. A mono file without a list has 8
    // + 4 + 16 + 8 + 16000 = 16036.
    u32(file, quint32(body.size()));
    file += body;
    QFile f(path);
    // A short write counts as a failure too, so a row never runs on a sound cut off by accident.
    return f.open(QIODevice::WriteOnly) && f.write(file) == file.size();
}

struct Finished {
    // Stays -1 when the program did not start, was ended by a signal, ran out of time or never
    // began to write. No row expects -1, so each of these fails the check of the exit code.
    int exitCode = -1;
    QString error;
    // A program that ran to its end and printed nothing still gives one line, an empty one, as
    // splitting an empty string does. A count of 1 therefore needs a check of the text beside it.
    QStringList lines;
};

// A signal sent to the program once it is writing: once the folder holds an entry it did
// not hold (the output's temporary).
struct SignalWhenWriting {
    // 0 sends no signal, and the folder is then not watched.
    int signal = 0;
    QString folder;
};

// Runs the program to the end: its exit code and what it printed on standard error.
Finished RunProgram(const QStringList& arguments,
                    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                    qint64 addressSpace = 0, const SignalWhenWriting& stop = {}) {
    QProcess p;
    p.setProcessEnvironment(env);
    // 0 leaves the address space as it is.
    if (addressSpace > 0)
        p.setChildProcessModifier([addressSpace] {
            // This runs in the child after the fork and before the program is loaded, so the limit
            // binds the program and not the test. The soft and the hard limit are set alike.
            const struct rlimit limit = {rlim_t(addressSpace), rlim_t(addressSpace)};
            ::setrlimit(RLIMIT_AS, &limit);
        });
    // The listing must come before the start. Taken later it could already hold the temporary, and
    // the wait below would never see the folder grow.
    const QStringList before = stop.signal != 0 ? EveryEntry(stop.folder) : QStringList();
    p.start(Program(), arguments);
    Finished f;
    if (!p.waitForStarted())
        return f;
    if (stop.signal != 0) {
        // Only the number of entries is compared, so nothing else may add to or remove from the
        // folder during the run.
        if (!QTest::qWaitFor([&] { return EveryEntry(stop.folder).size() > before.size(); },
                             30000)) {
            // The program is ended and waited for here, so no running process is left behind when
            // the QProcess goes out of scope.
            p.kill();
            p.waitForFinished();
            f.error = QStringLiteral("the program wrote nothing in 30 s");
            return f;
        }
        ::kill(pid_t(p.processId()), stop.signal);
    }
    // A process that dies of a signal does not count as a normal exit and keeps the -1. So 130
    // (128 + SIGINT's 2) and 143 (128 + SIGTERM's 15) are seen only when the program handles the
    // signal and exits by itself.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return f;
    f.exitCode = p.exitCode();
    f.error = QString::fromUtf8(p.readAllStandardError());
    // Trimming drops the final newline, which would otherwise add an empty second line to a
    // message of one line.
    f.lines = f.error.trimmed().split(QLatin1Char('\n'));
    return f;
}

// The one line a refused or failed export prints: about the output, ending in the reason.
bool OneLineAbout(const Finished& f, const QString& target, const QString& reason) {
    // `target` must be spelled just as it was given to the program. The start of the line is
    // fixed, while the reason may stand anywhere in it. The test for transparent .webm files adds
    // its own check of the end.
    return f.lines.size() == 1 &&
           f.lines.first().startsWith(QStringLiteral("rollvane: ") + target +
                                      QStringLiteral(": ")) &&
           f.lines.first().contains(reason);
}

} // namespace

int FailingFsync(int) {
    errno = EIO;
    return -1;
}
// The descriptor is really closed, or each faulty close would leak one into the later rows. errno
// is set after that, as the real close may change it.
int FailingClose(int fd) {
    ::close(fd);
    errno = EIO;
    return -1;
}
// EACCES, unlike the EIO of the other two, lets the message show that it was the rename that
// failed. Nothing is moved, so the temporary is still there for the export to remove.
int FailingRename(const char*, const char*) {
    errno = EACCES;
    return -1;
}

// Each slot runs once for every row of the _data slot of the same name. Most follow one path: save
// a script in a fresh folder, set up the fault, list the folder, run the program, then compare
// exit code, message and listing. syncCloseRenameFaults instead calls RunExport in this process,
// because its faults are function pointers that a child process would not see. Faults in
// allocation reach the child through its environment.
class TestExportOutput : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { FileSystemCallsForTesting() = RealFileSystemCalls(); }

    // What a full disk cannot show: the sync to the disk, the close and the rename that
    // publishes the output failing, through the save's own system calls. Each fails the
    // export with the system's reason and leaves nothing.
    void syncCloseRenameFaults_data() {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("reason");
        const char* outs[] = {"roll.mp4", "roll.mov", "roll.webm",
                              "roll.gif", "frames",   "p_%04d.png"};
        // Six outputs under three calls, less the rename of the numbered sequence, make 17 rows.
        // qt_error_string gives the system's own text for an errno value, so the expected reason
        // is not a fixed wording.
        for (const char* out : outs) {
            QTest::addRow("%s fsync", out)
                << QString::fromLatin1(out) << u"fsync"_s << qt_error_string(EIO);
            QTest::addRow("%s close", out)
                << QString::fromLatin1(out) << u"close"_s << qt_error_string(EIO);
            // A numbered sequence is moved image by image into a folder that holds other
            // files, never by one rename.
            if (QByteArray(out) != "p_%04d.png")
                QTest::addRow("%s rename", out)
                    << QString::fromLatin1(out) << u"rename"_s << qt_error_string(EACCES);
        }
    }
    void syncCloseRenameFaults() {
        QFETCH(QString, out);
        QFETCH(QString, call);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // This is a reference to the table itself. A copy would leave the export with the real
        // calls.
        FileSystemCalls& calls = FileSystemCallsForTesting();
        if (call == u"fsync")
            calls.fsync = &FailingFsync;
        else if (call == u"close")
            calls.close = &FailingClose;
        else
            calls.rename = &FailingRename;
        ExportSettings settings;
        settings.output = dir.filePath(out);
        // A small picture and 25 frames a second for 0.2 s, which is 5 frames, keep each row
        // quick.
        settings.size = QSize(64, 48);
        settings.rate = {25, 1};
        settings.motion = ExportMotion::Duration;
        settings.durationSeconds = 0.2;
        const ResultOf<ExportCheck> result = RunExport(Credits(), settings);
        // The real calls return before the checks, as a failed check leaves the function at once.
        FileSystemCallsForTesting() = RealFileSystemCalls();
        QVERIFY2(result.error().endsWith(reason), qPrintable(result.error()));
        // The script was passed in memory and never saved here, so the folder began empty and has
        // to be empty again.
        QCOMPARE(EveryEntry(dir.path()), QStringList());
    }

    // One table: every format under every fault.
    void outputFaults_data() {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString outs[] = {QStringLiteral("roll.mp4"),  QStringLiteral("roll.mov"),
                                QStringLiteral("roll.webm"), QStringLiteral("roll.gif"),
                                QStringLiteral("frames/"),   QStringLiteral("p_%04d.png")};
        struct Fault {
            const char* name;
            int exitCode;
            const char* message;
        };
        // The exit codes for signals are 128 plus the signal's number. An empty message means that
        // the text depends on the kind of output and is chosen in the loop below.
        const Fault faults[] = {
            {"full disk", 1, "No space left on device"},
            {"read-only", 1, "Read-only file system"},
            {"OUT is SCRIPT", 1, ""},
            {"SIGINT", 130, "stopped by SIGINT; nothing was written"},
            {"SIGTERM", 143, "stopped by SIGTERM; nothing was written"},
            {"no memory for frames", 1, "out of memory"},
        };
        for (const QString& out : outs) {
            for (const Fault& fault : faults) {
                QString message = QLatin1String(fault.message);
                // The script stands at the output's name in a different way for each kind. For a
                // folder of images it is a file where a folder should be, for a numbered sequence
                // it is the first image, and for the others it is the output itself.
                if (message.isEmpty())
                    message = out == u"frames/"      ? QStringLiteral("already exists and is not "
                                                                           "an empty folder")
                              : out == u"p_%04d.png" ? QStringLiteral("p_0000.png is there "
                                                                      "already")
                                                     : QStringLiteral("the output is the script");
                QTest::addRow("%s %s", qPrintable(out), fault.name)
                    << out << QString::fromLatin1(fault.name) << fault.exitCode << message;
            }
        }
    }
    void outputFaults() {
        QFETCH(QString, out);
        QFETCH(QString, fault);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // The disk is mounted over this subfolder. The script lies outside it, so the mount does
        // not hide it and a full or read-only disk does not touch it.
        const QString folder = dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkdir(folder));
        // Empty for the faults that need no disk, so those rows run without root.
        std::optional<SmallDisk> disk;
        if (fault == u"full disk" || fault == u"read-only") {
            ROLLVANE_REQUIRE(::geteuid() == 0, QStringLiteral("root, to mount a small tmpfs"));
            disk.emplace(folder);
            ROLLVANE_REQUIRE(
                disk->mounted(),
                QStringLiteral("a tmpfs mount (%1)").arg(QString::fromLocal8Bit(strerror(errno))));
        }
        QString script = dir.filePath(QStringLiteral("credits.rvs"));
        const QString target = QDir(folder).filePath(out);
        // `target` is what the program is given and names in its message, while `targetFile` is
        // the entry that really exists. For p_%04d.png that is p_0000.png, and for frames/ it is
        // the name without the slash, as a link to a file cannot end in one.
        QString targetFile = target;
        if (fault == u"OUT is SCRIPT") {
            // Under another name: the same file through a hard link (or, for images, the
            // name the export would write).
            if (out == u"frames/")
                targetFile = QDir(folder).filePath(QStringLiteral("frames"));
            else if (out == u"p_%04d.png")
                targetFile = QDir(folder).filePath(QStringLiteral("p_0000.png"));
            // The script has to exist before it can be linked. Both names are on the same file
            // system, which a hard link needs, because no disk is mounted in this case.
            QVERIFY(SaveScriptFile(script, Credits()).ok());
            QVERIFY(::link(QFile::encodeName(script).constData(),
                           QFile::encodeName(targetFile).constData()) == 0);
        } else {
            QVERIFY(SaveScriptFile(script, Credits()).ok());
        }
        const QByteArray scriptBytes = Contents(script);
        // This leaves 8192 bytes of the 512 KiB, less than an export of 640x480 for 6 s needs, so
        // space runs out during the writing.
        if (fault == u"full disk")
            QVERIFY(disk->fill(8 * 1024));
        if (fault == u"read-only")
            QVERIFY(disk->makeReadOnly());
        // Taken once the setup is complete, so the fill file or the link counts as there before
        // the run.
        const QStringList before = EveryEntry(folder);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (fault == u"no memory for frames") {
            // The loader puts a library named in LD_PRELOAD ahead of the others, so its functions
            // are found before FFmpeg's. The second variable names the function this row wants to
            // fail.
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(FAILING_ALLOC_LIBRARY));
            env.insert(QStringLiteral("ROLLVANE_FAILING_ALLOCATIONS"),
                       QStringLiteral("av_frame_get_buffer"));
        }
        // Rows with a signal ask for 600 s of video, so that the program is still writing when the
        // signal arrives. The others need only 6 s.
        const bool signalled = fault.startsWith(u"SIG");
        const Finished f =
            RunProgram({QStringLiteral("--export"), script, target, QStringLiteral("--size"),
                        QStringLiteral("640x480"), QStringLiteral("--duration"),
                        signalled ? QStringLiteral("600") : QStringLiteral("6")},
                       env, 0, {signalled ? (fault == u"SIGINT" ? SIGINT : SIGTERM) : 0, folder});
        QVERIFY2(f.exitCode == exitCode, qPrintable(f.error));
        QVERIFY2(OneLineAbout(f, target, message), qPrintable(f.error));
        // Nothing new, no temporary: the folder holds what it held.
        QCOMPARE(EveryEntry(folder), before);
        // In the row where the output is the script, a write through the other name would change
        // these bytes, as both names lead to one file.
        QCOMPARE(Contents(script), scriptBytes);
        if (fault == u"OUT is SCRIPT")
            QCOMPARE(Contents(targetFile), scriptBytes);
    }

    // A transparent .webm is made in two passes, its alpha plane's packets kept in a file
    // beside the output during the first: the disk full in the first pass, in the second,
    // a read-only disk and a signal during the first each stop it with one line, leaving
    // nothing.
    void transparentWebmFaults_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // The names ending in " pass" are matched by the test, which measures a good export first
        // for these two rows.
        QTest::newRow("full disk, alpha pass")
            << u"alpha pass"_s << 1
            << u"the alpha plane cannot be kept beside the output: No space left on device"_s;
        QTest::newRow("full disk, picture pass")
            << u"picture pass"_s << 1 << u"the file cannot be written: No space left on device"_s;
        QTest::newRow("read-only") << u"read-only"_s << 1 << u"Read-only file system"_s;
        QTest::newRow("SIGINT") << u"SIGINT"_s << 130
                                << u"stopped by SIGINT; nothing was written"_s;
        QTest::newRow("SIGTERM") << u"SIGTERM"_s << 143
                                 << u"stopped by SIGTERM; nothing was written"_s;
    }
    void transparentWebmFaults() {
        QFETCH(QString, fault);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString script = dir.filePath(u"credits.rvs"_s);
        QVERIFY(SaveScriptFile(script, Credits()).ok());
        // The list ends with --duration on purpose: each run appends its own number of seconds
        // right after it.
        const QStringList arguments = {u"--size"_s, u"640x480"_s, u"--background"_s,
                                       u"transparent"_s, u"--duration"_s};
        const bool signalled = fault.startsWith(u"SIG");
        // What each pass writes: the alpha plane's packets (with a header of 24 bytes each in
        // the first pass's file), then the whole file.
        qint64 alphaBytes = 0, fileBytes = 0;
        // How much room to leave depends on the sizes the encoder really produces, so the same
        // export is first made on the ordinary disk and measured.
        if (fault.endsWith(u" pass")) {
            const QString whole = dir.filePath(u"whole.webm"_s);
            const Finished made = RunProgram(QStringList{u"--export"_s, script, whole} + arguments +
                                             QStringList{u"6"_s});
            QVERIFY2(made.exitCode == 0, qPrintable(made.error));
            // Each packet's alpha data counts with its header: 150 packets of 300 bytes would come
            // to 150 * 324 = 48600.
            for (const test::VideoPacket& p : test::VideoPackets(whole))
                alphaBytes += p.additional.size() + 24;
            fileBytes = QFileInfo(whole).size();
            // The bounds keep the sums below meaningful. At under 200 KiB the picture pass leaves
            // less than 200 + 100 = 300 KiB free, which the 512 KiB disk can offer. With 48000
            // bytes of alpha and a file of 120000, that pass leaves 108000: the alpha file fits,
            // and the 60000 beside it are too few for the output. The alpha pass leaves 24000,
            // half of what it needs.
            QVERIFY2(alphaBytes > 32 * 1024 && fileBytes > alphaBytes && fileBytes < 200 * 1024,
                     qPrintable(QStringLiteral("%1 and %2 bytes").arg(alphaBytes).arg(fileBytes)));
        }
        const QString folder = dir.filePath(u"out"_s);
        QVERIFY(QDir().mkdir(folder));
        std::optional<SmallDisk> disk;
        // A signal needs no special disk, so these rows run without root in the plain folder.
        if (!signalled) {
            ROLLVANE_REQUIRE(::geteuid() == 0, QStringLiteral("root, to mount a small tmpfs"));
            disk.emplace(folder);
            ROLLVANE_REQUIRE(
                disk->mounted(),
                QStringLiteral("a tmpfs mount (%1)").arg(QString::fromLocal8Bit(strerror(errno))));
            // Room for the first pass's file and half the output beside it; or for half of
            // that file.
            if (fault == u"read-only")
                QVERIFY(disk->makeReadOnly());
            else
                QVERIFY(disk->fill(fault == u"picture pass" ? alphaBytes + fileBytes / 2
                                                            : alphaBytes / 2));
        }
        const QStringList before = EveryEntry(folder);
        const QString target = QDir(folder).filePath(u"roll.webm"_s);
        // A signal comes in the first pass: the output's temporary is there, the alpha
        // plane's file has no name.
        const Finished f =
            RunProgram(QStringList{u"--export"_s, script, target} + arguments +
                           QStringList{signalled ? u"600"_s : u"6"_s},
                       QProcessEnvironment::systemEnvironment(), 0,
                       {signalled ? (fault == u"SIGINT" ? SIGINT : SIGTERM) : 0, folder});
        QVERIFY2(f.exitCode == exitCode, qPrintable(f.error));
        // The added colon and space make the reason begin right after a separator, and the second
        // check lets nothing follow it.
        QVERIFY2(OneLineAbout(f, target, u": "_s + message) && f.lines.first().endsWith(message),
                 qPrintable(f.error));
        QCOMPARE(EveryEntry(folder), before);
    }

    // Refused before the first frame, with one line, and nothing in the folder changes.
    void refusedBeforeWriting_data() {
        QTest::addColumn<QString>("out");
        // The test reads this as a small command: a word such as fifo or folder, "wav" with a
        // field and its value, or a path ending in .png at which an empty file is made first.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("options");
        // 0 sets no limit.
        QTest::addColumn<qint64>("addressSpace");
        QTest::addColumn<QString>("message");
        const QStringList none;
        QTest::newRow("FIFO") << u"fifo.mp4"_s << u"fifo"_s << none << qint64(0)
                              << u"the name is a named pipe (FIFO), not a regular file"_s;
        QTest::newRow("folder named .mp4") << u"dir.mp4"_s << u"folder"_s << none << qint64(0)
                                           << u"the name is a folder, not a file"_s;
        QTest::newRow("symlink to the script") << u"link.mp4"_s << u"link to script"_s << none
                                               << qint64(0) << u"the output is the script"_s;
        QTest::newRow("the script's sound under another name")
            << u"roll.mov"_s << u"sound is OUT"_s << none << qint64(0)
            << u"the output is the script's sound file"_s;
        QTest::newRow(".tif images") << u"t_%04d.tif"_s << u""_s << none << qint64(0)
                                     << u"written as PNG: name them .png, not \".tif\""_s;
        QTest::newRow(".jpg images") << u"j_%03d.jpg"_s << u""_s << none << qint64(0)
                                     << u"written as PNG: name them .png, not \".jpg\""_s;
        // A name padded to this width would have 200 million characters. The limit on the length
        // of the message, checked in the test, guards against printing it.
        QTest::newRow("width above 9")
            << u"w_%0200000000d.png"_s << u""_s << none << qint64(0) << u"wider than 9 digits"_s;
        // The smallest width that is refused, one past the 9 digits allowed.
        QTest::newRow("width 10") << u"w_%010d.png"_s << u""_s << none << qint64(0)
                                  << u"wider than 9 digits"_s;
        QTest::newRow("two numbers")
            << u"x_%d_%d.png"_s << u""_s << none << qint64(0) << u"two frame numbers"_s;
        QTest::newRow("a lone %") << u"y_%04d%.png"_s << u""_s << none << qint64(0)
                                  << u"write %% for a %"_s;
        // The file there is not the first image of the sequence: one that matches the pattern is
        // enough to refuse.
        QTest::newRow("an image of the pattern there")
            << u"n_%04d.png"_s << u"n_0005.png"_s << none << qint64(0)
            << u"n_0005.png is there already"_s;
        // %04d pads to at least four digits and does not cut, so 10040 with its five digits still
        // belongs to the pattern.
        QTest::newRow("an older, longer sequence")
            << u"n_%04d.png"_s << u"n_10040.png"_s << none << qint64(0)
            << u"n_10040.png is there already"_s;
        QTest::newRow("a folder that is not empty")
            << u"frames"_s << u"frames/old.png"_s << none << qint64(0)
            << u"already exists and is not an empty folder"_s;
        // This is 2^31 - 1, the largest signed 32-bit number.
        QTest::newRow("sample rate 2147483647 Hz")
            << u"roll.mov"_s << u"wav rate 2147483647"_s << none << qint64(0)
            << u"has a sample rate of 2147483647 Hz; a sound has 8000 to 384000 Hz"_s;
        QTest::newRow("sample rate 4000 Hz") << u"roll.mov"_s << u"wav rate 4000"_s << none
                                             << qint64(0) << u"has a sample rate of 4000 Hz"_s;
        QTest::newRow("9 channels") << u"roll.mov"_s << u"wav channels 9"_s << none << qint64(0)
                                    << u"has 9 channels; a sound has 1 to 8"_s;
        QTest::newRow("LIST chunk of 4 GB")
            << u"roll.mov"_s << u"wav list"_s << none << qint64(0)
            << u"is damaged: its \"LIST\" chunk claims 4294967280 bytes"_s;
        // 300 characters are more than the 255 bytes Linux file systems commonly allow for one
        // name. The message is expected to shorten the path, so the test compares only its first
        // 200 characters.
        QTest::newRow("a path too long to show")
            << QString(300, QLatin1Char('d')) + u"/roll.mp4"_s << u""_s << none << qint64(0)
            << u"…: the folder "_s;
        // H.264 counts blocks of 16x16 pixels: 8192 / 16 = 512 on each side gives 262144, above
        // the 139264 allowed.
        QTest::newRow("larger than H.264 holds")
            << u"roll.mp4"_s << u""_s << QStringList{u"--size"_s, u"8192x8192"_s} << qint64(0)
            << u"H.264 frames hold at most 139264 blocks"_s;
        // The limit is 2 * 2^30 bytes, or 2.0 GiB, below the 2.9 GiB the export asks for. The
        // multiplication is done in 64 bits because the result does not fit an int.
        QTest::newRow("more memory than the process may have")
            << u"roll.webm"_s << u""_s << QStringList{u"--size"_s, u"4096x4096"_s}
            << qint64(2) * (1 << 30)
            << u"a 4096x4096 WebM (VP9) export needs about 2.9 GiB of memory, and this process "_s
               u"may have 2.0 GiB"_s;
    }
    void refusedBeforeWriting() {
        QFETCH(QString, out);
        QFETCH(QString, setup);
        QFETCH(QStringList, options);
        QFETCH(qint64, addressSpace);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("credits.rvs"));
        Script s = Credits();
        const QString target = dir.filePath(out);
        const QString sound = dir.filePath(QStringLiteral("music.wav"));
        if (setup.startsWith(u"wav") || setup == u"sound is OUT") {
            // "wav rate 4000" splits into three words, of which the second picks the field to
            // change. value() gives an empty string for a missing word, so "wav list" and "sound
            // is OUT" fall back to 44100 Hz and one channel.
            const QStringList words = setup.split(QLatin1Char(' '));
            const quint32 rate = words.value(1) == u"rate" ? words.value(2).toUInt() : 44100;
            const quint16 channels = words.value(1) == u"channels" ? words.value(2).toUShort() : 1;
            QVERIFY(WriteWav(sound, rate, channels, words.value(1) == u"list"));
            // A bare file name: the sound lies in the same folder as the script.
            s.SoundFile = QStringLiteral("music.wav");
            s.SoundActive = 1;
        }
        // Saved only now, so that the file holds the sound fields set above.
        QVERIFY(SaveScriptFile(script, s).ok());
        if (setup == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0644), 0);
        else if (setup == u"folder")
            QVERIFY(QDir().mkdir(target));
        else if (setup == u"link to script")
            QVERIFY(QFile::link(QStringLiteral("credits.rvs"), target));
        else if (setup == u"sound is OUT")
            QCOMPARE(
                ::link(QFile::encodeName(sound).constData(), QFile::encodeName(target).constData()),
                0);
        else if (setup.endsWith(u".png")) {
            // For frames/old.png this makes the folder frames. For n_0005.png the parent is the
            // test's own folder, and mkpath also succeeds when the folder exists.
            QVERIFY(QDir(dir.path()).mkpath(QFileInfo(dir.filePath(setup)).path()));
            QFile f(dir.filePath(setup));
            // Opening for writing is enough to create the file, which stays empty.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QStringList before = EveryEntry(dir.path());
        const QByteArray scriptBytes = Contents(script);
        const QByteArray soundBytes = Contents(sound);

        const Finished f =
            RunProgram(QStringList{QStringLiteral("--export"), script, target,
                                   QStringLiteral("--duration"), QStringLiteral("1")} +
                           options,
                       QProcessEnvironment::systemEnvironment(), addressSpace);
        QVERIFY2(f.exitCode == 1, qPrintable(f.error));
        QVERIFY2(f.lines.size() == 1, qPrintable(f.error));
        // A path shorter than 200 characters is compared whole, and a longer one only as far as
        // the message surely shows it.
        QVERIFY2(f.lines.first().startsWith(QStringLiteral("rollvane: ") + target.left(200)),
                 qPrintable(f.error));
        QVERIFY2(f.lines.first().contains(message), qPrintable(f.error));
        // A terminal can show it: no name padded to millions of characters.
        QVERIFY2(f.error.size() < 600, qPrintable(f.error.left(600)));
        QCOMPARE(EveryEntry(dir.path()), before);
        QCOMPARE(Contents(script), scriptBytes);
        QCOMPARE(Contents(sound), soundBytes);
        // The listing shows names only, so a regular file put in place of the FIFO would pass it.
        // The type is read with lstat, as opening a FIFO to look at it could block.
        if (setup == u"fifo") {
            struct stat st;
            QVERIFY(::lstat(QFile::encodeName(target).constData(), &st) == 0 &&
                    S_ISFIFO(st.st_mode));
        }
    }

    // Outputs that are written, and what is at their names afterwards.
    void writtenWhereNamed_data() {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QStringList>("expected"); // the new entries of the folder
        // The link points at real.gif, which does not exist yet, so the export has to create that
        // file and leave the link in place.
        QTest::newRow("symlink written through")
            << u"link.gif"_s << QStringList{u"link.gif"_s, u"real.gif"_s};
        // 242 + 4 characters make 246, within the 255 bytes common for a name. A temporary named
        // like .roll.gif.k3x9.part is 11 longer than its output, which would give 257, so the full
        // name cannot simply be reused there.
        const QString longName = QString(242, QLatin1Char('a')) + QStringLiteral(".gif");
        QTest::newRow("246-character name") << longName << QStringList{longName};
        // 25 frames a second for 0.2 s make five images, numbered 00 to 04.
        QTest::newRow("%% is a %") << u"a%%d_%02d.png"_s
                                   << QStringList{u"a%d_00.png"_s, u"a%d_01.png"_s, u"a%d_02.png"_s,
                                                  u"a%d_03.png"_s, u"a%d_04.png"_s};
        QTest::newRow("%d unpadded")
            << u"u_%d.png"_s
            << QStringList{u"u_0.png"_s, u"u_1.png"_s, u"u_2.png"_s, u"u_3.png"_s, u"u_4.png"_s};
    }
    void writtenWhereNamed() {
        QFETCH(QString, out);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("credits.rvs"));
        QVERIFY(SaveScriptFile(script, Credits()).ok());
        if (out == u"link.gif")
            QVERIFY(QFile::link(QStringLiteral("real.gif"), dir.filePath(out)));
        const Finished f =
            RunProgram({QStringLiteral("--export"), script, dir.filePath(out),
                        QStringLiteral("--size"), QStringLiteral("64x48"), QStringLiteral("--fps"),
                        QStringLiteral("25"), QStringLiteral("--duration"), QStringLiteral("0.2")});
        QVERIFY2(f.exitCode == 0, qPrintable(f.error));
        QStringList after = EveryEntry(dir.path());
        after.removeOne(QStringLiteral("credits.rvs"));
        // EveryEntry returns its names sorted, so the expected ones are put in order too.
        expected.sort();
        QCOMPARE(after, expected);
        // The listing alone cannot tell a link from a file that replaced it.
        if (out == u"link.gif")
            QVERIFY(QFileInfo(dir.filePath(out)).isSymLink());
        // Each is what it says: decoded back as a whole picture (images one by one, as
        // FFmpeg's image reader would take their % for a pattern of its own).
        for (const QString& name : expected) {
            const QString path = dir.filePath(name);
            // An image that cannot be read is a null QImage of width 0, which fails the check
            // below.
            const int width =
                name.endsWith(u".png") ? QImage(path).width() : test::Decode(path).width;
            QVERIFY2(width == 64, qPrintable(name));
        }
    }

    // A temporary an export left when it was killed outright is removed by the next
    // export to the same name; one another export holds, and other names, are not.
    void leftoversRemoved() {
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("credits.rvs"));
        QVERIFY(SaveScriptFile(script, Credits()).ok());
        const auto make = [&](const QString& name) {
            QFile f(dir.filePath(name));
            return f.open(QIODevice::WriteOnly) && f.write("old") == 3;
        };
        QVERIFY(make(QStringLiteral(".roll.gif.k3x9.part")));
        // The temporary of a folder of images is itself a folder. The image put inside means it
        // cannot be removed as an empty folder would be.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral(".frames.q1.part")));
        QVERIFY(make(QStringLiteral(".frames.q1.part/frame_00000.png")));
        QVERIFY(make(QStringLiteral(".roll.gif.held.part")));
        QVERIFY(make(QStringLiteral(".roll.gif.x.y.part")));  // not its pattern
        QVERIFY(make(QStringLiteral(".other.gif.abc.part"))); // another output's
        // Opening for reading is enough, as flock does not depend on the mode a file was opened
        // in.
        const int held =
            ::open(QFile::encodeName(dir.filePath(u".roll.gif.held.part"_s)), O_RDONLY);
        QVERIFY(held >= 0);
        // The lock belongs to this open file, so the program, a separate process, finds it taken.
        // It has to last until both exports have ended, which is why the file is closed only after
        // the loop.
        QCOMPARE(::flock(held, LOCK_EX), 0);
        // Two exports are needed, as each removes only what an earlier one to its own name left.
        for (const QString& out : {QStringLiteral("roll.gif"), QStringLiteral("frames")}) {
            const Finished f = RunProgram({QStringLiteral("--export"), script, dir.filePath(out),
                                           QStringLiteral("--size"), QStringLiteral("64x48"),
                                           QStringLiteral("--duration"), QStringLiteral("0.1")});
            QVERIFY2(f.exitCode == 0, qPrintable(f.error));
        }
        ::close(held);
        // Both outputs are there, .roll.gif.k3x9.part and .frames.q1.part are gone, and the three
        // that had to stay remain.
        QCOMPARE(
            EveryEntry(dir.path()),
            (QStringList{u".other.gif.abc.part"_s, u".roll.gif.held.part"_s,
                         u".roll.gif.x.y.part"_s, u"credits.rvs"_s, u"frames"_s, u"roll.gif"_s}));
    }

    // Every FFmpeg object the export makes, failing to be allocated: one line, exit 1,
    // nothing left, never a crash.
    void ffmpegAllocations_data() {
        // Empty in the rows that fail a picture, where the number of pixels selects the fault
        // instead.
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("images"); // pictures of this many pixels fail (0: none)
        QTest::newRow("codec context") << u"avcodec_alloc_context3"_s << u"roll.mp4"_s
                                       << u"out of memory for the video encoder"_s << 0;
        QTest::newRow("stream") << u"avformat_new_stream"_s << u"roll.mov"_s
                                << u"out of memory for the video stream"_s << 0;
        QTest::newRow("packet") << u"av_packet_alloc"_s << u"roll.webm"_s
                                << u"out of memory for the encoder"_s << 0;
        QTest::newRow("frame") << u"av_frame_alloc"_s << u"roll.gif"_s
                               << u"out of memory for the video encoder"_s << 0;
        QTest::newRow("output buffer")
            << u"avio_alloc_context"_s << u"roll.gif"_s << u"out of memory for the output"_s << 0;
        QTest::newRow("scaler, .mov")
            << u"sws_getContext"_s << u"roll.mov"_s << u"out of memory making frame 0"_s << 0;
        QTest::newRow("scaler, images")
            << u"sws_getContext"_s << u"frames"_s << u"out of memory making frame 0"_s << 0;
        QTest::newRow("sound samples") << u"av_samples_alloc_array_and_samples"_s << u"roll.mov"_s
                                       << u"out of memory for the sound"_s << 0;
        QTest::newRow("sound buffer")
            << u"av_audio_fifo_write"_s << u"roll.mov"_s << u"out of memory for the sound"_s << 0;
        // The frame's picture (the .mov's RGB frame), and a label's ink (the .mp4 has no
        // RGB frame): each from Qt, which gives a null picture when memory runs out.
        QTest::newRow("frame picture")
            << u""_s << u"roll.mov"_s << u"out of memory making frame 0"_s << 640 * 480;
        // The expected text stops before the frame's number, so it matches whichever frame first
        // fails.
        QTest::newRow("ink picture")
            << u""_s << u"roll.mp4"_s << u"out of memory making frame"_s << 1000;
    }
    void ffmpegAllocations() {
        QFETCH(QString, function);
        QFETCH(QString, out);
        QFETCH(QString, message);
        QFETCH(int, images);
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("credits.rvs"));
        Script s = Credits();
        // The two sound rows need a script with a sound, since the functions they fail handle
        // sound samples.
        if (function.startsWith(u"av_samples") || function.startsWith(u"av_audio")) {
            QVERIFY(test::WriteToneWav(dir.filePath(QStringLiteral("music.wav")), 1.0));
            s.SoundFile = QStringLiteral("music.wav");
            s.SoundActive = 1;
        }
        QVERIFY(SaveScriptFile(script, s).ok());
        const QStringList before = EveryEntry(dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(FAILING_ALLOC_LIBRARY));
        env.insert(QStringLiteral("ROLLVANE_FAILING_ALLOCATIONS"), function);
        if (images > 0)
            env.insert(QStringLiteral("ROLLVANE_FAILING_IMAGES"), QString::number(images));
        // A row that fails on pictures has to export at 640x480 to match its 307200 pixels. At
        // 64x48 a frame has only 3072.
        const QString size = images > 0 ? QStringLiteral("640x480") : QStringLiteral("64x48");
        const Finished f = RunProgram({QStringLiteral("--export"), script, dir.filePath(out),
                                       QStringLiteral("--size"), size, QStringLiteral("--duration"),
                                       QStringLiteral("0.5")},
                                      env);
        // A crash would give -1 from RunProgram, so an exit code of 1 also shows that the program
        // ended by itself.
        QVERIFY2(f.exitCode == 1, qPrintable(f.error));
        QVERIFY2(f.lines.size() == 1, qPrintable(f.error));
        QVERIFY2(f.lines.first().contains(message), qPrintable(f.error));
        QCOMPARE(EveryEntry(dir.path()), before);
    }
};

// The include that follows is needed because a class with Q_OBJECT is defined in this .cpp and not
// in a header: it brings in the code moc generates for it.
ROLLVANE_GUI_TEST_MAIN(TestExportOutput)
#include "tst_exportoutput.moc"
