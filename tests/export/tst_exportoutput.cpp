// What the export leaves when its output cannot be written: a full or read-only disk, an
// OUT that is the script, a signal, an allocation that fails. Each runs the program
// itself and checks the exit code, the one line it prints, that nothing is at OUT and
// that no temporary is left.

#include "tests/export/decoded.h"
#include "tests/testsupport.h"

#include "core/model/script.h"
#include "core/model/scriptfile.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace rollvane;

namespace {

Script Credits() {
    Script s;
    s.AreaCount = 2;
    s.ScrollInterval = 10;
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

QStringList EveryEntry(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small tmpfs of its own, mounted for one test and gone after it.
class SmallDisk {
public:
    explicit SmallDisk(const QString& where)
        : where_(QFile::encodeName(where)) {
        mounted_ = ::mount("tmpfs", where_.constData(), "tmpfs", 0, "size=512k,mode=0777") == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(where_.constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Fills it up to `left` bytes.
    bool fill(qint64 left) {
        struct statvfs st;
        if (::statvfs(where_.constData(), &st) != 0)
            return false;
        const qint64 free = qint64(st.f_bavail) * qint64(st.f_bsize);
        QFile f(QFile::decodeName(where_) + QStringLiteral("/fill"));
        return f.open(QIODevice::WriteOnly) &&
               f.write(QByteArray(int(std::max<qint64>(0, free - left)), 'x')) ==
                   std::max<qint64>(0, free - left) &&
               f.flush();
    }
    bool makeReadOnly() {
        return ::mount("tmpfs", where_.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=512k") ==
               0;
    }

private:
    QByteArray where_;
    bool mounted_ = false;
};

QString Program() {
    return QStringLiteral(ROLLVANE_EXE);
}

struct Run {
    int exitCode = -1;
    QStringList errorLines;
};

} // namespace

class TestExportOutput : public QObject {
    Q_OBJECT
private slots:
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
        const QString folder = dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkdir(folder));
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
        QString targetFile = target;
        if (fault == u"OUT is SCRIPT") {
            // Under another name: the same file through a hard link (or, for images, the
            // name the export would write).
            if (out == u"frames/")
                targetFile = QDir(folder).filePath(QStringLiteral("frames"));
            else if (out == u"p_%04d.png")
                targetFile = QDir(folder).filePath(QStringLiteral("p_0000.png"));
            QVERIFY(SaveScriptFile(script, Credits()).ok());
            QVERIFY(::link(QFile::encodeName(script).constData(),
                           QFile::encodeName(targetFile).constData()) == 0);
        } else {
            QVERIFY(SaveScriptFile(script, Credits()).ok());
        }
        const QByteArray scriptBytes = Contents(script);
        if (fault == u"full disk")
            QVERIFY(disk->fill(8 * 1024));
        if (fault == u"read-only")
            QVERIFY(disk->makeReadOnly());
        const QStringList before = EveryEntry(folder);

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (fault == u"no memory for frames") {
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(FAILING_ALLOC_LIBRARY));
            env.insert(QStringLiteral("ROLLVANE_FAILING_ALLOCATIONS"),
                       QStringLiteral("av_frame_get_buffer"));
        }
        p.setProcessEnvironment(env);
        const bool signalled = fault.startsWith(u"SIG");
        p.start(Program(), {QStringLiteral("--export"), script, target, QStringLiteral("--size"),
                            QStringLiteral("640x480"), QStringLiteral("--duration"),
                            signalled ? QStringLiteral("600") : QStringLiteral("6")});
        QVERIFY(p.waitForStarted());
        if (signalled) {
            // Once the output is being written: its temporary is there.
            QTRY_VERIFY_WITH_TIMEOUT(EveryEntry(folder).size() > before.size(), 30000);
            ::kill(pid_t(p.processId()), fault == u"SIGINT" ? SIGINT : SIGTERM);
        }
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(p.exitCode() == exitCode, qPrintable(err));
        const QStringList lines = err.trimmed().split(QLatin1Char('\n'));
        QVERIFY2(lines.size() == 1, qPrintable(err));
        QVERIFY2(
            lines.first().startsWith(QStringLiteral("rollvane: ") + target + QStringLiteral(": ")),
            qPrintable(err));
        QVERIFY2(lines.first().contains(message), qPrintable(err));
        // Nothing new, no temporary: the folder holds what it held.
        QCOMPARE(EveryEntry(folder), before);
        QCOMPARE(Contents(script), scriptBytes);
        if (fault == u"OUT is SCRIPT")
            QCOMPARE(Contents(targetFile), scriptBytes);
    }
};

ROLLVANE_GUI_TEST_MAIN(TestExportOutput)
#include "tst_exportoutput.moc"
