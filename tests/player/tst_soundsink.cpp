// The player's sound on a real sink: a PulseAudio server of the test's own with a null
// sink, and the level read back from the sink's monitor. Every button sequence, pressed
// with every gap, leaves the sound where it must be: playing or silent.

#include "tests/platform/pulseserver.h"
#include "tests/testsupport.h"

#include "app/windowflow.h"
#include "core/buttonbar/buttonbar.h"
#include "core/model/script.h"
#include "core/model/scriptfile.h"
#include "platform/picturebox.h"
#include "platform/soundmodule.h"
#include "player/scrollwindow.h"
#include "player/waveplayer.h"
#include "present/presenter.h"
#include "tests/platform/fakesoundsystem.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>
#include <csignal>
#include <functional>

using namespace rollvane;
using rollvane::test::PulseServer;
using rollvane::test::SinkLevel;

namespace {

// A mono 16-bit WAV at 8000 Hz made of (milliseconds, tone on) pieces.
bool WriteWav(const QString& path, const QList<QPair<int, bool>>& pieces) {
    const int rate = 8000;
    QByteArray pcm;
    QDataStream out(&pcm, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    qint64 n = 0;
    for (const auto& [ms, on] : pieces)
        for (int i = 0; i < rate * ms / 1000; ++i, ++n)
            out << qint16(on ? std::lround(6000 * std::sin(2 * M_PI * 440 * n / rate)) : 0);
    QByteArray data;
    QDataStream head(&data, QIODevice::WriteOnly);
    head.setByteOrder(QDataStream::LittleEndian);
    head.writeRawData("RIFF", 4);
    head << quint32(36 + pcm.size());
    head.writeRawData("WAVEfmt ", 8);
    head << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2)
         << quint16(2) << quint16(16);
    head.writeRawData("data", 4);
    head << quint32(pcm.size());
    data += pcm;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QPoint ButtonPx(int button) {
    const auto& r = buttonbar::Ranges[std::size_t(button - 1)];
    return QPoint((r.xFrom + r.xTo) / 2 / 15, 300 / 15);
}

// One step of a sequence: a button (or the sound switched in the settings) and whether
// sound must then reach the sink.
enum Step { Play = 1, Stop = 2, Pause = 3, Restart = 4, GotoEnd = 5, SoundOff = 10, SoundOn };
struct Press {
    int step;
    bool sounding;
};

} // namespace

Q_DECLARE_METATYPE(QList<Press>)

class TestSoundSink : public QObject {
    Q_OBJECT
    PulseServer server_;
    std::unique_ptr<SinkLevel> level_;
    QTemporaryDir files_;
    QString tone_;

    // A one-area script whose sound is the shared tone, switched on.
    Script toneScript() const {
        Script script;
        ResetScript(script);
        script.ScrollInterval = 100;
        script.SoundActive = 1;
        script.SoundFile = tone_;
        return script;
    }

    void press(ScrollWindow& w, Script& script, int step) {
        if (step == SoundOff || step == SoundOn) {
            script.SoundActive = step == SoundOn ? 1 : 0;
            w.settingsAccepted();
            return;
        }
        auto* bar = w.findChild<PictureBox*>(QStringLiteral("Picture2"));
        QTest::mouseClick(bar, Qt::LeftButton, {}, ButtonPx(step));
    }

private slots:
    void initTestCase() {
        QString error;
        bool missing = false;
        if (!server_.start(&error, &missing)) {
            ROLLVANE_REQUIRE(!missing, error);
            QFAIL(qPrintable(error));
        }
        level_ = std::make_unique<SinkLevel>();
        QVERIFY2(level_->start(&error), qPrintable(error));
        tone_ = files_.filePath(QStringLiteral("tone.wav"));
        QVERIFY(WriteWav(tone_, {{60000, true}}));
    }

    void buttonSequences_data() {
        QTest::addColumn<QList<Press>>("presses");
        QTest::addColumn<int>("gapMs");
        const QList<QPair<const char*, QList<Press>>> sequences = {
            {"play stop play", {{Stop, false}, {Play, true}}},
            {"play pause pause", {{Pause, false}, {Pause, true}}},
            {"restart play", {{Restart, false}, {Play, true}}},
            {"goto end play", {{GotoEnd, false}, {Play, true}}},
            {"pause stop play", {{Pause, false}, {Stop, false}, {Play, true}}},
            {"pause then play", {{Pause, false}, {Play, true}}},
            {"sound off and on between plays",
             {{Stop, false},
              {SoundOff, false},
              {Play, false},
              {Stop, false},
              {SoundOn, false},
              {Play, true}}},
            {"switched off while playing, on again",
             {{SoundOff, false}, {Play, false}, {SoundOn, false}, {Play, true}}},
            {"stop play five times",
             {{Stop, false},
              {Play, true},
              {Stop, false},
              {Play, true},
              {Stop, false},
              {Play, true},
              {Stop, false},
              {Play, true},
              {Stop, false},
              {Play, true}}},
        };
        // CTest runs the gaps as programs of their own, side by side, each on its own
        // server; run by hand, all of them.
        QList<int> gaps = {0, 50, 300, 1000};
        if (const QByteArray only = qgetenv("ROLLVANE_SOUNDSINK_GAP"); !only.isEmpty())
            gaps = {only.toInt()};
        for (const auto& [name, presses] : sequences)
            for (int gap : gaps)
                QTest::addRow("%s, %d ms apart", name, gap) << presses << gap;
    }
    // Play, hear the sound, then the sequence with the gap between presses. With a gap
    // long enough to tell, the sink is checked after every press; always after the last,
    // and then a Stop and a Play must still be heard: the player is never left mute.
    void buttonSequences() {
        QFETCH(QList<Press>, presses);
        QFETCH(int, gapMs);
        Script script = toneScript();
        ScrollWindow w(script, ModuleSoundSystem());
        w.show();
        press(w, script, Play);
        QVERIFY2(level_->soundAfter(level_->mark(), 3000), "the first Play is not heard");
        // Played for a while, as in a show.
        QVERIFY(level_->waitFor(level_->mark() + SinkLevel::Rate, 5000));

        for (int i = 0; i < presses.size(); ++i) {
            const Press& p = presses.at(i);
            const qint64 at = level_->mark();
            press(w, script, p.step);
            if (i + 1 < presses.size() && gapMs >= 300) {
                if (p.sounding)
                    QVERIFY2(level_->soundAfter(at, gapMs),
                             qPrintable(QStringLiteral("no sound after press %1").arg(i + 1)));
                else
                    QVERIFY2(level_->silentAfter(at, 150, gapMs - 200),
                             qPrintable(QStringLiteral("sound after press %1").arg(i + 1)));
            }
            if (i + 1 < presses.size())
                QVERIFY(level_->waitFor(at + qint64(gapMs) * SinkLevel::Rate / 1000, 5000));
        }
        const qint64 last = level_->mark();
        if (presses.constLast().sounding)
            QVERIFY2(level_->soundAfter(last, 1500), "no sound after the last press");
        else
            QVERIFY2(level_->silentAfter(last, 150, 600), "sound after the last press");

        press(w, script, Stop);
        QVERIFY2(level_->silentAfter(level_->mark(), 150, 400), "sound after Stop");
        press(w, script, Play);
        QVERIFY2(level_->soundAfter(level_->mark(), 1500), "the player is left mute");
    }

    // A script whose sound lies beside it under a relative name, presented from the command
    // line by a program started elsewhere: the sound is found and heard.
    void presentCommandFindsTheSoundBesideTheScript() {
        QTemporaryDir dir;
        QVERIFY(WriteWav(dir.filePath(QStringLiteral("beep.wav")), {{20000, true}}));
        Script script;
        ResetScript(script);
        script.SoundFile = QStringLiteral("beep.wav");
        script.SoundActive = 1;
        const QString path = dir.filePath(QStringLiteral("rel.rvs"));
        QVERIFY(SaveScriptFile(path, script));
        QProcess p;
        p.setWorkingDirectory(QDir::rootPath());
        const qint64 before = level_->mark();
        p.start(QStringLiteral(ROLLVANE_EXE), {QStringLiteral("--present"), path});
        QVERIFY(p.waitForStarted());
        const bool heard = level_->soundAfter(before, 8000);
        const QByteArray err = p.readAllStandardError();
        p.kill();
        p.waitForFinished();
        QVERIFY2(heard, err.constData());
        QVERIFY2(!err.contains("sound file"), err.constData());
    }

    // F5 in the editor after a script was loaded: its presentation plays the file beside
    // the script, as the player does.
    void f5FindsTheSoundBesideTheScript() {
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("beep.wav"));
        QVERIFY(WriteWav(wav, {{500, true}}));
        Script script;
        ResetScript(script);
        script.SoundFile = QStringLiteral("beep.wav");
        script.SoundActive = 1;
        const QString path = dir.filePath(QStringLiteral("rel.rvs"));
        QVERIFY(SaveScriptFile(path, script));
        FakeSoundSystem sound;
        sound.recordSources = true;
        WindowFlow flow(sound);
        flow.start();
        flow.openFile(path);
        QCOMPARE(flow.script().SoundFile, QStringLiteral("beep.wav"));
        flow.presentScript();
        QVERIFY(flow.presenter());
        QCOMPARE(sound.sources, QStringList{QFileInfo(wav).absoluteFilePath()});
        flow.leavePresentation();
    }

    // Stop rewinds to the first sample and Pause holds the sample reached: counted on the
    // sink, a file of one second of tone, then silence, gives exactly one second of tone
    // whether it was paused in the middle or stopped and played again.
    void pauseHoldsTheSampleStopRewinds_data() {
        QTest::addColumn<bool>("stopFirst");
        QTest::addColumn<int>("pausedMs");
        QTest::newRow("paused 0.3 s") << false << 300;
        QTest::newRow("paused 1 s") << false << 1000;
        QTest::newRow("stopped and played again") << true << 300;
    }
    void pauseHoldsTheSampleStopRewinds() {
        QFETCH(bool, stopFirst);
        QFETCH(int, pausedMs);
        const QString file = files_.filePath(QStringLiteral("second.wav"));
        QVERIFY(WriteWav(file, {{1000, true}, {3000, false}}));
        WavePlayer wave(ModuleSoundSystem());
        wave.setFileName(file);
        if (stopFirst) {
            // Half a second played, then stopped: the next play starts from the top.
            wave.play();
            const qint64 first = level_->firstSoundAfter(level_->mark(), 3000);
            QVERIFY(first >= 0);
            QVERIFY(level_->waitFor(first + SinkLevel::Rate / 2, 3000));
            wave.stop();
            QVERIFY(level_->silentAfter(level_->mark(), 150, pausedMs));
        }
        wave.play();
        const qint64 start = level_->firstSoundAfter(level_->mark(), 3000);
        QVERIFY(start >= 0);
        if (!stopFirst) {
            QVERIFY(level_->waitFor(start + SinkLevel::Rate * 4 / 10, 3000));
            wave.pause();
            QVERIFY(level_->silentAfter(level_->mark(), 150, pausedMs));
            wave.play();
        }
        // Every loud sample on the sink from the first one until the file's silence.
        QVERIFY(level_->waitFor(start + 4 * SinkLevel::Rate, 8000));
        const auto& s = level_->samples();
        qint64 lastLoud = start;
        qint64 loudBlocks = 0;
        const int block = SinkLevel::Rate / 200; // 5 ms
        for (qint64 at = start; at + block <= start + 4 * SinkLevel::Rate; at += block) {
            int peak = 0;
            for (int k = 0; k < block; ++k)
                peak = std::max(peak, std::abs(int(s[std::size_t(at + k)])));
            if (peak > 1000) {
                ++loudBlocks;
                lastLoud = at;
            }
        }
        Q_UNUSED(lastLoud);
        const double toneMs = loudBlocks * 1000.0 / 200;
        QVERIFY2(std::abs(toneMs - 1000) <= 15,
                 qPrintable(QStringLiteral("%1 ms of tone on the sink").arg(toneMs)));
        wave.stop();
    }

    // Pause holds the sound at the sample it reached and the second Pause goes on from
    // there, with the roll: a file whose every frame names itself, at the sink's own rate,
    // played in the player and read back from the sink at that rate. Every frame on the sink
    // is the file's own, to the bit (resampled never, not twice); the sound comes in two
    // runs, the second going on where the first was held (within the few frames the sink
    // mixes ahead and takes back at a pause), where the sound's own clock held it; and
    // neither the sound's position nor the roll moves while held.
    void pauseGoesOnFromTheHeldSample_data() {
        QTest::addColumn<int>("pausedMs");
        QTest::newRow("paused 50 ms") << 50;
        QTest::newRow("paused 0.3 s") << 300;
        QTest::newRow("paused 1 s") << 1000;
    }
    void pauseGoesOnFromTheHeldSample() {
        QFETCH(int, pausedMs);
        const int rate = SinkLevel::SinkRate;
        const QString file = files_.filePath(QStringLiteral("counted.wav"));
        QVERIFY(rollvane::test::WriteCountedWav(file, rate, 10));
        SinkLevel exact(rate, 2);
        QString error;
        QVERIFY2(exact.start(&error), qPrintable(error));
        Script script = toneScript();
        script.SoundFile = file;
        ScrollWindow w(script, ModuleSoundSystem());
        w.show();
        const qint64 from = exact.mark();
        press(w, script, Play);
        QVERIFY(exact.soundAfter(from, 3000));
        QVERIFY(exact.waitFor(exact.mark() + rate * 7 / 10, 5000));
        press(w, script, Pause);
        const qint64 held = w.wave()->position();
        const int heldTop = w.engine().rollTop();
        QVERIFY(exact.waitFor(exact.mark() + qint64(rate) * pausedMs / 1000, 5000));
        QCOMPARE(w.wave()->position(), held);
        QCOMPARE(w.engine().rollTop(), heldTop);
        press(w, script, Pause);
        QVERIFY(exact.waitFor(exact.mark() + rate * 7 / 10, 5000));
        press(w, script, Stop);
        QVERIFY(exact.waitFor(exact.mark() + rate / 2, 5000));

        qint64 foreign = 0;
        std::vector<rollvane::test::CountedRun> runs;
        for (const auto& run : rollvane::test::CountedRuns(exact.samples(), from, &foreign))
            if (run.length >= rate / 10)
                runs.push_back(run);
        QCOMPARE(foreign, qint64(0));
        QCOMPARE(runs.size(), std::size_t(2));
        // What the sink mixes ahead of its clock: taken back at a pause, or at the start.
        const qint64 ahead = rate / 100;
        QVERIFY2(runs[0].fileFrame <= ahead,
                 qPrintable(QStringLiteral("began at frame %1").arg(runs[0].fileFrame)));
        const qint64 resumedAt = runs[1].fileFrame;
        QVERIFY2(std::abs(resumedAt - runs[0].fileEnd()) <= ahead,
                 qPrintable(QStringLiteral("held after frame %1, went on at frame %2")
                                .arg(runs[0].fileEnd())
                                .arg(resumedAt)));
        QVERIFY2(
            std::abs(resumedAt - held * rate / 1000) <= ahead + rate / 1000,
            qPrintable(
                QStringLiteral("held at %1 ms, went on at frame %2").arg(held).arg(resumedAt)));
    }

    // A sound server that stops answering (stopped by a signal) never holds a press up,
    // and once it goes on the sound is where the last press left it.
    void hungServerHoldsNoPress() {
        Script script = toneScript();
        ScrollWindow w(script, ModuleSoundSystem());
        w.show();
        press(w, script, Play);
        QVERIFY(level_->soundAfter(level_->mark(), 3000));
        QVERIFY(::kill(pid_t(server_.pid()), SIGSTOP) == 0);
        QElapsedTimer held;
        for (int step : {Stop, Play, Pause, Pause, Stop, Play}) {
            held.restart();
            press(w, script, step);
            QVERIFY2(held.elapsed() < 300,
                     qPrintable(QStringLiteral("a press held %1 ms").arg(held.elapsed())));
        }
        QVERIFY(!w.engine().isHalted());
        QVERIFY(::kill(pid_t(server_.pid()), SIGCONT) == 0);
        QVERIFY2(level_->soundAfter(level_->mark(), 3000), "no sound once the server goes on");
        press(w, script, Stop);
        QVERIFY(level_->silentAfter(level_->mark(), 150, 400));
    }

    // The sound server goes away mid-play and comes back: the roll never stops, the
    // failure is noted once, and a later Play is heard on the new server. Last: it ends
    // the server the other cases share.
    void serverGoneAndBack() {
        Script script = toneScript();
        ScrollWindow w(script, ModuleSoundSystem());
        w.show();
        QSignalSpy failed(w.wave(), &WavePlayer::failed);
        press(w, script, Play);
        QVERIFY(level_->soundAfter(level_->mark(), 3000));
        level_.reset();
        server_.stop();
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
        press(w, script, Stop);
        press(w, script, Play);
        QVERIFY(!w.engine().isHalted());
        QCOMPARE(failed.count(), 1);

        QString error;
        QVERIFY2(server_.start(&error), qPrintable(error));
        level_ = std::make_unique<SinkLevel>();
        QVERIFY2(level_->start(&error), qPrintable(error));
        press(w, script, Stop);
        press(w, script, Play);
        QVERIFY2(level_->soundAfter(level_->mark(), 3000), "no sound on the new server");
        QCOMPARE(failed.count(), 1);
    }
};

ROLLVANE_TEST_MAIN(TestSoundSink)
#include "tst_soundsink.moc"
