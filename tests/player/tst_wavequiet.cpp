// A sound file that FFmpeg's reader complains about, played as the editor's player plays
// it (the sound module on a private PulseAudio server): the program's one line is all
// there is on standard error, none of FFmpeg's own. The module is loaded once per process
// and silences FFmpeg as it loads, so this is a program of its own.

#include "tests/platform/pulseserver.h"
#include "tests/testsupport.h"

#include "core/io/programlog.h"
#include "platform/soundmodule.h"
#include "player/waveplayer.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

using namespace rollvane;

namespace {

// A WAV file of `tag` (1 is PCM), 2 channels of 16 bits at 48 kHz, holding `data`.
QByteArray Wav(quint16 tag, const QByteArray& data) {
    QByteArray fmt;
    const auto put = [](QByteArray& into, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            into += char((value >> (8 * i)) & 0xff);
    };
    put(fmt, tag, 2);
    put(fmt, 2, 2);
    put(fmt, 48000, 4);
    put(fmt, 48000 * 4, 4);
    put(fmt, 4, 2);
    put(fmt, 16, 2);
    QByteArray body = "WAVEfmt ";
    put(body, quint32(fmt.size()), 4);
    body += fmt + "data";
    put(body, quint32(data.size()), 4);
    body += data;
    QByteArray file = "RIFF";
    put(file, quint32(body.size()), 4);
    return file + body;
}

// What the code under test writes to standard error, from its making to finish().
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        saved_ = ::dup(2);
        file_.open();
        ::dup2(file_.handle(), 2);
        // The program's lines as the program prints them, not as the test's log would.
        previous_ = ShowProgramMessages(QtMessages::PassOn);
    }
    QByteArray finish() {
        qInstallMessageHandler(previous_);
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        file_.seek(0);
        return file_.readAll();
    }

private:
    int saved_ = -1;
    QtMessageHandler previous_ = nullptr;
    QTemporaryFile file_;
};

} // namespace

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
            << Wav(0x55, noise)
            << QByteArray("cannot be decoded: Invalid data found when processing input");
        // A tag no codec has: FFmpeg's reader cannot find the stream's parameters.
        QTest::newRow("a sound of no codec")
            << Wav(0x1234, QByteArray(4000, '\0')) << QByteArray("holds no sound");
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
        StderrCapture capture;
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
