// The sound device check against a real sound server: a private PulseAudio with a null
// sink (one output) or no server at all (none). The server state has to be in place before
// the program's sound system starts, so each case is its own test program.

#include "core/model/script.h"
#include "platform/dialogfolder.h"
#include "platform/soundmodule.h"
#include "settings/settingswindow.h"
#include "tests/settings/modalhelper.h"
#include "tests/testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <sys/stat.h>

#ifndef ROLLVANE_WITH_SINK
#define ROLLVANE_WITH_SINK 0
#endif

using namespace rollvane;

namespace {

// Set up before main: a private runtime folder, and with a sink a server in it.
struct SoundServer {
    QTemporaryDir runtime{QDir::tempPath() + QStringLiteral("/rollvane-snd-XXXXXX")};
    qint64 pid = 0;
    bool installed = true;
    QString problem;

    SoundServer() {
        const QByteArray dir = QFile::encodeName(runtime.path());
        ::chmod(dir.constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", dir);
        qputenv("HOME", dir);
        qunsetenv("PULSE_SERVER");
        if (!ROLLVANE_WITH_SINK)
            return;
        const QString pulse = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (pulse.isEmpty()) {
            installed = false;
            return;
        }
        const int rc =
            QProcess::execute(pulse, {QStringLiteral("-D"), QStringLiteral("-n"),
                                      QStringLiteral("--exit-idle-time=-1"),
                                      QStringLiteral("--load=module-null-sink"),
                                      QStringLiteral("--load=module-native-protocol-unix")});
        const QString pidFile = runtime.path() + QStringLiteral("/pulse/pid");
        for (int i = 0; i < 100 && pid == 0; ++i) {
            QFile f(pidFile);
            if (f.open(QIODevice::ReadOnly))
                pid = f.readAll().trimmed().toLongLong();
            if (pid == 0)
                QThread::msleep(50);
        }
        if (rc != 0 || pid == 0)
            problem = QStringLiteral("pulseaudio did not start");
    }
    ~SoundServer() {
        if (pid <= 0)
            return;
        ::kill(pid_t(pid), SIGTERM);
        // Wait for it to go, so that its runtime folder can be removed.
        for (int i = 0; i < 100 && ::kill(pid_t(pid), 0) == 0; ++i)
            QThread::msleep(20);
    }
};

SoundServer& Server() {
    static SoundServer server;
    return server;
}
const bool serverReady = (Server(), true);

} // namespace

class TestSettingsDevice : public QObject {
    Q_OBJECT
private slots:
    void acceptChecksTheRealDevices() {
        ROLLVANE_REQUIRE(Server().installed,
                         QStringLiteral("pulseaudio (tools/install-deps.sh installs it)"));
        // Installed but not started is a fault of the set-up, never a skip.
        QVERIFY2(Server().problem.isEmpty(), qPrintable(Server().problem));
        Script s;
        DialogFolder folder;
        s.ScrollInterval = 100;
        s.SoundFile = QStringLiteral("/music/theme.wav");
        s.SoundActive = 0;
        auto* w = new SettingsWindow(s, ModuleSoundSystem(), folder);
        w->show();
        w->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
        bool message = false;
        test::WhenModal<QMessageBox>([&](QMessageBox* box) {
            message = true;
            box->button(QMessageBox::Ok)->click();
        });
        w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        if (ROLLVANE_WITH_SINK) {
            QVERIFY(!message);
            QCOMPARE(int(s.SoundActive), 1);
            QCOMPARE(s.SoundFile, QStringLiteral("/music/theme.wav"));
        } else {
            QVERIFY(message);
            QCOMPARE(int(s.SoundActive), 0);
            QCOMPARE(s.SoundFile, QString());
        }
    }
};

ROLLVANE_TEST_MAIN(TestSettingsDevice)
#include "tst_settingsdevice.moc"
