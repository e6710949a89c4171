// The WAV player with a sound device (a private PulseAudio server with a null sink) and,
// built a second time with WAVE_NO_DEVICE, with no sound server at all.

#include "tests/core/roll/fakeclock.h"
#include "tests/testsupport.h"

#include "core/io/programlog.h"
#include "core/model/script.h"
#include "core/model/soundfilename.h"
#include "platform/picturebox.h"
#include "player/scrollwindow.h"
#include "player/waveplayer.h"
#include "tests/platform/fakesoundsystem.h"
#include "tests/platform/pulseserver.h"
#include "tests/stderrcapture.h"
#include "tests/wavfile.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QtEndian>

#include <sys/stat.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace rollvane;

namespace {

#ifdef WAVE_NO_DEVICE
// No server to reach, whatever the machine has.
const bool NoServer = [] {
    rollvane::test::PulseServer::UseNoServer();
    return true;
}();
#endif

// A mono 16-bit PCM WAV of a quiet tone.
bool WriteWav(const QString& path, int ms) {
    const int rate = 8000;
    const int samples = rate * ms / 1000;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    for (int i = 0; i < samples; ++i)
        out << qint16(std::lround(3000 * std::sin(2 * M_PI * 440 * i / rate)));
    const QByteArray file = rollvane::test::WavFile(1, data, 1, rate);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(file) == file.size();
}

} // namespace

class TestWavePlayer : public QObject {
    Q_OBJECT
    QTemporaryDir files_;
    QString wav_;
    rollvane::test::PulseServer server_;

private slots:
    void initTestCase() {
        wav_ = files_.filePath(QStringLiteral("tone.wav"));
        QVERIFY(WriteWav(wav_, 3000));
#ifndef WAVE_NO_DEVICE
        QString error;
        bool missing = false;
        if (!server_.start(&error, &missing)) {
            ROLLVANE_REQUIRE(!missing, error);
            QFAIL(qPrintable(error));
        }
#endif
    }

    // The file name and the play command given as properties do what they say: the
    // player tries that file (here a missing one, which it notes by name).
    void commandsAreProperties() {
        WavePlayer w(ModuleSoundSystem());
        QCOMPARE(w.objectName(), QStringLiteral("Wave1"));
        QSignalSpy failed(&w, &WavePlayer::failed);
        rollvane::test::StderrCapture capture;
        QVERIFY(w.setProperty("FileName", QStringLiteral("/nowhere.wav")));
        QVERIFY(failed.isEmpty());
        QVERIFY(w.setProperty("Command", 1));
        const QString err = QString::fromLocal8Bit(capture.finish());
        QCOMPARE(failed.count(), 1);
        QCOMPARE(err, QStringLiteral("rollvane: sound file \"/nowhere.wav\": no such file\n"));
        QVERIFY(!w.isPlaying());
    }

    // A file that cannot be played is noted once on standard error and nothing else.
    void unplayableNotedOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << QStringLiteral("missing");
        QTest::newRow("not a wav") << QStringLiteral("garbage");
        QTest::newRow("a folder") << QStringLiteral("folder");
        QTest::newRow("url-like name") << QStringLiteral("url");
    }
    void unplayableNotedOnce() {
        QFETCH(QString, kind);
        QString path;
        if (kind == u"missing") {
            path = files_.filePath(QStringLiteral("missing.wav"));
        } else if (kind == u"garbage") {
            path = files_.filePath(QStringLiteral("garbage.wav"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        } else if (kind == u"folder") {
            path = files_.path();
        } else {
            // Taken as a file name, never fetched.
            path = QStringLiteral("http://127.0.0.1:9/tone.wav");
        }
        WavePlayer w(ModuleSoundSystem());
        rollvane::test::StderrCapture capture;
        w.setFileName(path);
        QSignalSpy failed(&w, &WavePlayer::failed);
        w.play();
        // Noted at once, or once the media back end has looked at the file.
        if (failed.isEmpty())
            QVERIFY(failed.wait(10000));
        w.setFileName(path);
        w.play();
        // Whatever the back end says about the second try has arrived by the stop.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        w.stop();
        QCOMPARE(failed.count(), 1);
        const QString err = QString::fromLocal8Bit(capture.finish());
        QCOMPARE(err.count(QStringLiteral("rollvane: sound file")), 1);
        QVERIFY2(err.contains(path), qPrintable(err));
        // The name once, then what is wrong with the file.
        QCOMPARE(err.count(path), 1);
        QVERIFY(!w.isPlaying());
    }

    void storedNameToFile_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("scriptFolder");
        QTest::addColumn<QString>("file");
        QTest::newRow("absolute, kept")
            << QStringLiteral("/music/theme.wav") << QStringLiteral("/scripts")
            << QStringLiteral("/music/theme.wav");
        QTest::newRow("relative, beside the script")
            << QStringLiteral("sounds/theme.wav") << QStringLiteral("/scripts/credits")
            << QStringLiteral("/scripts/credits/sounds/theme.wav");
        QTest::newRow("relative, above the script")
            << QStringLiteral("../theme.wav") << QStringLiteral("/scripts/credits")
            << QStringLiteral("/scripts/theme.wav");
        QTest::newRow("never saved or loaded: the documents folder")
            << QStringLiteral("theme.wav") << QString()
            << QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                   QStringLiteral("/theme.wav");
        QTest::newRow("none") << QString() << QStringLiteral("/scripts") << QString();
    }
    void storedNameToFile() {
        QFETCH(QString, stored);
        QFETCH(QString, scriptFolder);
        QFETCH(QString, file);
        QCOMPARE(ResolveSoundFile(stored, scriptFolder), file);
    }

    // What is not a regular file is named for what it is and never opened: a FIFO would
    // block the player.
    void onlyRegularFilesAreOpened_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO") << QStringLiteral("fifo")
                              << QStringLiteral("a named pipe (FIFO), not a sound file");
        QTest::newRow("folder") << QStringLiteral("folder")
                                << QStringLiteral("a folder, not a sound file");
        QTest::newRow("device") << QStringLiteral("device")
                                << QStringLiteral("a character device, not a sound file");
    }
    void onlyRegularFilesAreOpened() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString path = dir.filePath(QStringLiteral("sound.wav"));
        if (kind == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == u"folder")
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sound.wav")));
        else
            path = QStringLiteral("/dev/null"); // only ever opened for reading, if at all
        FakeSoundSystem sound;
        sound.recordSources = true;
        WavePlayer w(sound);
        QSignalSpy failed(&w, &WavePlayer::failed);
        rollvane::test::StderrCapture capture;
        w.setFileName(path);
        w.play();
        const QString err = QString::fromLocal8Bit(capture.finish());
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), reason);
        QVERIFY(sound.sources.isEmpty());
        QCOMPARE(err, QStringLiteral("rollvane: sound file \"%1\": %2\n").arg(path, reason));
    }

    void noteShowsTheNameLiterally() {
        // A name from a script file may hold anything; the note is one literal line.
        FakeSoundSystem sound;
        WavePlayer w(sound);
        rollvane::test::StderrCapture capture;
        w.setFileName(QStringLiteral("/no/such\x1b]0;owned\x07\nname.wav"));
        w.play();
        QCOMPARE(QString::fromLocal8Bit(capture.finish()),
                 QStringLiteral("rollvane: sound file \"/no/such\\x1b]0;owned\\x07\\nname.wav\": "
                                "no such file\n"));
    }

    // The roll keeps running whatever the sound does.
    void rollNotHeldUpBySound_data() {
        QTest::addColumn<bool>("missingFile");
        QTest::newRow("missing file") << true;
        QTest::newRow("playable file") << false;
    }
    void rollNotHeldUpBySound() {
        QFETCH(bool, missingFile);
        Script script;
        ResetScript(script);
        script.ScrollInterval = 10;
        script.SoundActive = 1;
        script.SoundFile = missingFile ? files_.filePath(QStringLiteral("gone.wav")) : wav_;
        // The module is loaded first: loading it is not what is measured.
        ModuleSoundSystem().outputCount();
        rollvane::test::StderrCapture capture;
        {
            FakeClock clock;
            ScrollWindow w(script, ModuleSoundSystem(), nullptr, clock.clock());
            w.show();
            auto* bar = w.findChild<PictureBox*>(QStringLiteral("Picture2"));
            // Play starts the sound from the release handler: it must come back at once,
            // the sound going on by itself.
            QElapsedTimer held;
            held.start();
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(20, 20));
            const qint64 heldMs = held.elapsed();
            QVERIFY2(heldMs < 300,
                     qPrintable(QStringLiteral("Play held the event loop %1 ms").arg(heldMs)));
            QCOMPARE(w.engine().interval(), 10);
            QVERIFY(w.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
            clock.advanceMs(300);
            QCOMPARE(w.engine().rollTop(), 3000 - 25 * 30);
            QCOMPARE(w.engine().interval(), 10);
#ifndef WAVE_NO_DEVICE
            if (!missingFile)
                QTRY_VERIFY_WITH_TIMEOUT(w.wave()->isPlaying(), 10000);
#endif
        }
        const QString err = QString::fromLocal8Bit(capture.finish());
#ifdef WAVE_NO_DEVICE
        QCOMPARE(err.count(QStringLiteral("rollvane: sound file")), 1);
#else
        QCOMPARE(err.count(QStringLiteral("rollvane: sound file")), missingFile ? 1 : 0);
#endif
    }

#ifndef WAVE_NO_DEVICE
    void playAdvancesStopStops() {
        WavePlayer w(ModuleSoundSystem());
        w.setFileName(wav_);
        w.setCommand(WavePlayer::PlayCommand);
        QTRY_VERIFY_WITH_TIMEOUT(w.position() > 300, 10000);
        QVERIFY(w.isPlaying());
        const qint64 reached = w.position();
        w.setCommand(WavePlayer::StopCommand);
        QVERIFY(!w.isPlaying());
        const qint64 stoppedAt = w.position();
        // A sound that goes on plays again or moves on: the first sign of it fails.
        qint64 moved = stoppedAt;
        QVERIFY2(!QTest::qWaitFor(
                     [&] {
                         moved = w.position();
                         return w.isPlaying() || moved != stoppedAt;
                     },
                     400),
                 qPrintable(QStringLiteral("stopped at %1, then playing %2 at %3")
                                .arg(stoppedAt)
                                .arg(w.isPlaying())
                                .arg(moved)));
        // Play after stop starts from the beginning.
        QCOMPARE(stoppedAt, qint64(0));
        w.setCommand(WavePlayer::PlayCommand);
        // From the beginning: the first position it reports lies before where it stopped.
        QTRY_VERIFY_WITH_TIMEOUT(w.position() > 0, 10000);
        QVERIFY2(
            w.position() < reached,
            qPrintable(QStringLiteral("%1 after stopping at %2").arg(w.position()).arg(reached)));
    }

    // The sound is switched off in the settings while it plays: Accept stops it at once,
    // and so does Stop when Accept did not come first.
    void soundSwitchedOffDuringAPlayback_data() {
        QTest::addColumn<bool>("byAccept");
        QTest::newRow("accept") << true;
        QTest::newRow("stop button") << false;
    }
    void soundSwitchedOffDuringAPlayback() {
        QFETCH(bool, byAccept);
        Script script;
        ResetScript(script);
        script.ScrollInterval = 100;
        script.SoundActive = 1;
        script.SoundFile = wav_;
        ScrollWindow w(script, ModuleSoundSystem());
        w.show();
        auto* bar = w.findChild<PictureBox*>(QStringLiteral("Picture2"));
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(20, 20)); // Play
        QTRY_VERIFY_WITH_TIMEOUT(w.wave()->position() > 100, 10000);
        script.SoundActive = 0;
        if (byAccept) {
            w.settingsAccepted();
            QCOMPARE(w.engine().interval(), 100); // the roll goes on
        } else {
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(1000 / 15, 20)); // Stop
            QVERIFY(w.engine().isHalted());
        }
        QVERIFY(!w.wave()->isPlaying());
        QCOMPARE(w.wave()->position(), qint64(0));
    }
#endif
};

ROLLVANE_TEST_MAIN(TestWavePlayer)
#include "tst_waveplayer.moc"
