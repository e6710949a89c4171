// The WAV player's pause: the sound is held, not rewound, and the next play goes on.

#include "tests/testsupport.h"

#include "platform/soundmodule.h"
#include "player/waveplayer.h"

#include <QApplication>
#include <QTemporaryFile>

using namespace rollvane;

namespace {
// Plays no sound: source, play, stop and pause each append one word to a shared log, and playing_
// follows the last of them, so a test can compare the exact order of calls the player made.
struct LoggingBackend : SoundBackend {
    explicit LoggingBackend(QStringList& log)
        : log_(log) {}
    // The path is left out, as a temporary file's name differs from run to run.
    void setSource(const QString&) override { log_ << QStringLiteral("source"); }
    void play() override {
        log_ << QStringLiteral("play");
        playing_ = true;
    }
    void stop() override {
        log_ << QStringLiteral("stop");
        playing_ = false;
    }
    void pause() override {
        log_ << QStringLiteral("pause");
        playing_ = false;
    }
    bool isPlaying() const override { return playing_; }
    qint64 position() const override { return 0; }
    void setFailureHandler(std::function<void(const QString&)>) override {}
    // Refers to the list in LoggingSystem, which must therefore outlive the backend.
    QStringList& log_;
    bool playing_ = false;
};

struct LoggingSystem : SoundSystem {
    QStringList log;
    int outputCount() override { return 1; }
    std::unique_ptr<SoundBackend> createBackend() override {
        return std::make_unique<LoggingBackend>(log);
    }
};
} // namespace

class TestWavePause : public QObject {
    Q_OBJECT
private slots:
    void pauseHoldsAndPlayGoesOn() {
        QTemporaryFile wav;
        QVERIFY(wav.open());
        // The backend never opens the file, so four bytes do; the flush puts them on disk before
        // the player is given the name.
        wav.write("RIFF");
        wav.flush();
        LoggingSystem system;
        WavePlayer player(system);
        player.setFileName(wav.fileName());
        player.play();
        player.pause();
        QVERIFY(!player.isPlaying());
        player.play();
        // A single "source" and no "stop" show that the second play resumes the held sound instead
        // of loading it again.
        QCOMPARE(system.log, QStringList({QStringLiteral("source"), QStringLiteral("play"),
                                          QStringLiteral("pause"), QStringLiteral("play")}));
        // Stop still rewinds.
        player.stop();
        QCOMPARE(system.log.constLast(), QStringLiteral("stop"));
    }

    void pauseBeforeAnySoundDoesNothing() {
        LoggingSystem system;
        WavePlayer player(system);
        player.pause();
        // No file name was set, so not even "source" may appear.
        QCOMPARE(system.log, QStringList());
    }
};

ROLLVANE_TEST_MAIN(TestWavePause)
#include "tst_wavepause.moc"
