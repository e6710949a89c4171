// A sound file that FFmpeg's reader complains about, played as the editor's player plays
// it (the sound module on a private PulseAudio server): the program's one line is all
// there is on standard error, none of FFmpeg's own. The module is loaded once per process
// and silences FFmpeg as it loads, so this is a program of its own.

#include "tests/platform/pulseserver.h"
#include "tests/stderrcapture.h"
#include "tests/testsupport.h"
#include "tests/wavfile.h"

#include "core/io/programlog.h"
#include "platform/soundmodule.h"
#include "player/waveplayer.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

using namespace rollvane;

class TestWaveQuiet : public QObject {
    Q_OBJECT
    QTemporaryDir files_;
    rollvane::test::PulseServer server_;

private slots:
    void initTestCase() {
        QVERIFY(files_.isValid());
        QString error;
        bool missing = false;
        if (!server_.start(&error, &missing)) {
            ROLLVANE_REQUIRE(!missing, error);
            QFAIL(qPrintable(error));
        }
    }

    void oneLineOfTheProgramsOwn_data() {
        QTest::addColumn<QByteArray>("sound");
        QTest::addColumn<QByteArray>("reason");
        // Bytes that are no MP3 frame, under MP3's tag: FFmpeg's decoder finds no header.
        QByteArray noise;
        for (int i = 0; i < 40; ++i)
            for (int b = 0; b < 256; ++b)
                noise += char(b);
        QTest::newRow("a sound its decoder cannot read")
            << rollvane::test::WavFile(0x55, noise)
            << QByteArray("cannot be decoded: Invalid data found when processing input");
        // A tag no codec has: FFmpeg's reader cannot find the stream's parameters.
        QTest::newRow("a sound of no codec")
            << rollvane::test::WavFile(0x1234, QByteArray(4000, '\0'))
            << QByteArray("holds no sound");
    }
    void oneLineOfTheProgramsOwn() {
        QFETCH(QByteArray, sound);
        QFETCH(QByteArray, reason);
        const QString path =
            files_.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".wav"));
        QFile wav(path);
        QVERIFY(wav.open(QIODevice::WriteOnly));
        QCOMPARE(wav.write(sound), sound.size());
        wav.close();

        WavePlayer player(ModuleSoundSystem());
        QSignalSpy failed(&player, &WavePlayer::failed);
        rollvane::test::StderrCapture capture;
        QVERIFY(player.setProperty("FileName", path));
        QVERIFY(player.setProperty("Command", 1));
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
        const QByteArray err = capture.finish();
        QCOMPARE(err, "rollvane: sound file \"" + path.toUtf8() + "\": " + reason + '\n');
        QVERIFY(!player.isPlaying());
    }
};

ROLLVANE_TEST_MAIN(TestWaveQuiet)
#include "tst_wavequiet.moc"
