// rollvane --present SCRIPT [--screen N]: what it refuses, and how it says so.

#include "tests/present/screens.h"
#include "tests/testsupport.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// Runs the built program as a child process and checks its exit code and what it writes to
// standard error. One data-driven test feeds it command lines it must turn down; another starts a
// real presentation and watches its messages. Both depend on the environment main sets up before
// the tests run, because the child inherits the screens described there. The script files that are
// broken or absent live in a temporary directory shared by the setup and the data rows.
class TestPresentCommand : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // The file has no explicit close: its destructor flushes and closes it when this function
        // returns, so the text is on disk before a child reads it.
        QFile bad(dir_.filePath(QStringLiteral("broken.rvs")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("garbage\r\n");
    }

    void refused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("exitCode"); // 2: the command line itself is wrong
        const QString good =
            rollvane::test::SourceDir() + QStringLiteral("/tests/app/fixtures/the-end.rvs");
        const QString broken = dir_.filePath(QStringLiteral("broken.rvs"));
        // Never created, so opening it has to fail.
        const QString missing = dir_.filePath(QStringLiteral("missing.rvs"));
        QTest::newRow("a broken script")
            << QStringList{QStringLiteral("--present"), broken}
            << QStringLiteral("rollvane: %1: record 1 (AreaCount): \"garbage\" is not a number\n")
                   .arg(broken)
            << 1;
        QTest::newRow("a missing script")
            << QStringList{QStringLiteral("--present"), missing}
            << QStringLiteral(
                   "rollvane: %1: the file cannot be opened: No such file or directory\n")
                   .arg(missing)
            << 1;
        // The number is well formed and the script is good, so what fails is the match with the
        // display: exit code 1, not 2. The names and sizes repeat the JSON in screens.h and must
        // change with it.
        QTest::newRow("a screen that does not exist")
            << QStringList{QStringLiteral("--present"), good, QStringLiteral("--screen"),
                           QStringLiteral("3")}
            << QStringLiteral(
                   "rollvane: --screen 3: there is no screen 3; this display has 2 screens "
                   "(1 = Laptop (1024 \u00d7 768), 2 = Projector (1280 \u00d7 720))\n")
            << 1;
        // Screens count from 1, so 0 is refused like a word, as a wrong command line.
        QTest::newRow("screen 0")
            << QStringList{QStringLiteral("--present"), good, QStringLiteral("--screen"),
                           QStringLiteral("0")}
            << QStringLiteral("rollvane: --screen needs a screen number, 1 for the first\n") << 2;
        QTest::newRow("a screen that is not a number")
            << QStringList{QStringLiteral("--present"), good, QStringLiteral("--screen"),
                           QStringLiteral("two")}
            << QStringLiteral("rollvane: --screen needs a screen number, 1 for the first\n") << 2;
        QTest::newRow("--screen alone")
            << QStringList{QStringLiteral("--screen"), QStringLiteral("2")}
            << QStringLiteral("rollvane: --screen goes with --present\n") << 2;
        QTest::newRow("--hold alone")
            << QStringList{QStringLiteral("--hold"), good}
            << QStringLiteral("rollvane: --hold goes with --present, --export or --check\n") << 2;
        QTest::newRow("a file besides")
            << QStringList{QStringLiteral("--present"), good, good}
            << QStringLiteral("rollvane: --present takes one SCRIPT and nothing else\n") << 2;
    }
    void refused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QFETCH(int, exitCode);
        QProcess p;
        p.start(QStringLiteral(ROLLVANE_EXE), arguments);
        QVERIFY(p.waitForFinished(20000));
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), exitCode);
        // The whole stream is compared, so an extra warning from a library fails the row too.
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), message);
        QCOMPARE(p.readAllStandardOutput(), QByteArray());
    }

    void saysOnceThatItDrawsWithoutOpenGL() {
        // The offscreen platform without an X display has no OpenGL.
        QProcess p;
        // A copy of this process's environment: the removals reach only the child, which still
        // gets the platform setting made in main.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ROLLVANE_EXE),
                {QStringLiteral("--present"),
                 rollvane::test::SourceDir() + QStringLiteral("/tests/app/fixtures/the-end.rvs")});
        QVERIFY(p.waitForStarted());
        const QByteArray line = "rollvane: no OpenGL on this display; presenting with raster "
                                "drawing, paced by the window system instead of the display's "
                                "refresh\n";
        // Each read empties the process's buffer, so the pieces are gathered here; the line may
        // arrive in several.
        QByteArray err;
        QTRY_VERIFY_WITH_TIMEOUT((err += p.readAllStandardError()).contains(line), 10000);
        // It goes on presenting, and says it only once: an end or a second line fails
        // as soon as it comes.
        QVERIFY2(!QTest::qWaitFor(
                     [&] {
                         // True here means failure, so the wait must run its full second and
                         // return false. Reading first also puts the latest text into the failure
                         // message.
                         err += p.readAllStandardError();
                         return p.state() != QProcess::Running || err.count(line) != 1;
                     },
                     1000),
                 err.constData());
        // The presentation is still running at this point, so it is ended by force and waited for
        // before p is destroyed.
        p.kill();
        p.waitForFinished();
    }

private:
    QTemporaryDir dir_;
};

int main(int argc, char** argv) {
    rollvane::test::PrepareWidgetTestEnvironment();
    // The program inherits the two fake screens.
    rollvane::test::UseTwoOffscreenScreens();
    // Qt chooses its platform while this is constructed, so the environment has to be complete by
    // now.
    QApplication app(argc, argv);
    TestPresentCommand tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_presentcommand.moc"
