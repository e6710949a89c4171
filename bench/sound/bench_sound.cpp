// The sound: how soon the first Play is heard, what playing a long WAV costs, and how far
// the sound drifts from the roll's clock across pauses, on a PulseAudio server of the
// bench's own with a null sink, read back through its monitor. The yardstick is paplay
// playing the same file to the same sink in the same run.
//
//   bench_sound [SECONDS]   the length of the played file (300 by default)

#include "tests/platform/pulseserver.h"

#include "core/buttonbar/buttonbar.h"
#include "core/model/script.h"
#include "core/roll/rollengine.h"
#include "platform/soundmodule.h"
#include "player/waveplayer.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <vector>

using namespace rollvane;
using rollvane::test::PulseServer;
using rollvane::test::SinkLevel;

namespace {

constexpr int FileRate = 44100; // a CD's rate: the player resamples it to the server's 48 kHz

// A stereo 16-bit WAV of `seconds`: a 30 ms beep at the start of every second, silence
// between, so that the sink shows where in the file the sound is.
bool WriteBeeps(const QString& path, int seconds) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const qint64 frames = qint64(FileRate) * seconds;
    QDataStream out(&f);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + frames * 4);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(2) << quint32(FileRate) << quint32(FileRate * 4)
        << quint16(4) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(frames * 4);
    QByteArray second(FileRate * 4, 0);
    auto* s = reinterpret_cast<qint16*>(second.data());
    for (int i = 0; i < FileRate * 30 / 1000; ++i)
        s[2 * i] = s[2 * i + 1] =
            qint16(std::lround(8000 * std::sin(2 * M_PI * 1000.0 * i / FileRate)));
    for (int k = 0; k < seconds; ++k)
        f.write(second);
    return f.error() == QFile::NoError;
}

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
double ChildrenCpuMs() {
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 +
           (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}
// CPU of another process (the sound server), from /proc.
double PidCpuMs(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = f.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) * 1000.0 / sysconf(_SC_CLK_TCK);
}

double SampleMs(const SinkLevel& level, qint64 n) {
    return level.sampleMs(n);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(4, atoi(argv[1])) : 300;
    UseSoundModuleAt(QStringLiteral(ROLLVANE_SOUND_MODULE_BUILT));

    PulseServer server;
    QString error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "bench_sound: %s\n", qPrintable(error));
        return 1;
    }
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("beeps.wav"));
    if (!WriteBeeps(wav, seconds)) {
        std::fprintf(stderr, "bench_sound: cannot write %s\n", qPrintable(wav));
        return 1;
    }
    SinkLevel level;
    if (!level.start(&error)) {
        std::fprintf(stderr, "bench_sound: %s\n", qPrintable(error));
        return 1;
    }
    const QElapsedTimer& clock = level.clock();

    // 1. Press to first sample at the sink. Ours: the first Play of the process (module
    // loaded, server reached, file opened), then a later player's first Play; paplay: the
    // program started to its first sample. Medians of five.
    auto heardAfter = [&](const std::function<void()>& press, const std::function<void()>& end) {
        level.mark();
        const qint64 from = level.mark();
        const qint64 pressed = clock.elapsed();
        press();
        const qint64 first = level.firstSoundAfter(from, 5000, 1000);
        const double ms = first < 0 ? -1 : SampleMs(level, first) - double(pressed);
        end();
        // Quiet again before the next try.
        level.waitFor(level.mark() + SinkLevel::Rate / 2, 3000);
        return ms;
    };
    std::vector<double> cold, warm, paplay;
    {
        WavePlayer first(ModuleSoundSystem());
        first.setFileName(wav);
        cold.push_back(heardAfter([&] { first.play(); }, [&] { first.stop(); }));
    }
    for (int i = 0; i < 5; ++i) {
        WavePlayer later(ModuleSoundSystem());
        later.setFileName(wav);
        warm.push_back(heardAfter([&] { later.play(); }, [&] { later.stop(); }));
        QProcess p;
        paplay.push_back(heardAfter(
            [&] {
                p.start(QStringLiteral("paplay"), {wav});
                p.waitForStarted();
            },
            [&] {
                p.kill();
                p.waitForFinished();
            }));
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? -1.0 : v[v.size() / 2];
    };

    // 2. CPU of playing the whole file, ours against paplay, with the server's share.
    // The monitor reader is stopped meanwhile: it is neither's cost.
    // The monitor is read all along (so that it never falls behind); what reading it costs
    // this process is measured while paplay plays and taken off ours.
    const qint64 serverPid = server.pid();
    double oursCpu = 0, oursServer = 0, papCpu = 0, papServer = 0, readingCpu = 0;
    const int cpuSeconds = seconds;
    auto runFor = [&](double ms) {
        const qint64 from = clock.elapsed();
        while (clock.elapsed() - from < ms)
            level.waitFor(level.mark() + 40, 200);
    };
    {
        WavePlayer wave(ModuleSoundSystem());
        wave.setFileName(wav);
        const double s0 = PidCpuMs(serverPid);
        const double c0 = ProcessCpuMs();
        wave.play();
        runFor(cpuSeconds * 1000.0);
        oursCpu = ProcessCpuMs() - c0;
        oursServer = PidCpuMs(serverPid) - s0;
        wave.stop();
    }
    {
        const double s0 = PidCpuMs(serverPid);
        const double c0 = ChildrenCpuMs();
        const double r0 = ProcessCpuMs();
        QProcess p;
        p.start(QStringLiteral("paplay"), {wav});
        p.waitForStarted();
        while (p.state() != QProcess::NotRunning) {
            level.waitFor(level.mark() + 40, 200);
            p.waitForFinished(0);
        }
        readingCpu = ProcessCpuMs() - r0;
        papCpu = ChildrenCpuMs() - c0;
        papServer = PidCpuMs(serverPid) - s0;
    }
    oursCpu = std::max(0.0, oursCpu - readingCpu);

    // 3. The sound against the roll, on the sink's own sample clock: the player's button
    // bar with its roll engine on this bench's clock and the WAV player, pressed as a user
    // would; the sink read at its own 48 kHz so that every frame on it names the file's
    // frame it came from. For each stretch between presses, the sink's frame clock against
    // the roll's clock (read from the engine: its ticks and how far into the next); after
    // each pause, how far that moved.
    SinkLevel exact(SinkLevel::SinkRate, 2);
    if (!exact.start(&error)) {
        std::fprintf(stderr, "bench_sound: %s\n", qPrintable(error));
        return 1;
    }
    const double sinkRate = SinkLevel::SinkRate;
    const int driftSeconds = seconds;
    const QString counted = dir.filePath(QStringLiteral("counted.wav"));
    if (!rollvane::test::WriteCountedWav(counted, SinkLevel::SinkRate, driftSeconds + 60)) {
        std::fprintf(stderr, "bench_sound: cannot write %s\n", qPrintable(counted));
        return 1;
    }
    const QElapsedTimer& sinkClock = exact.clock();
    Script script;
    script.ScrollInterval = 100; // speed 0
    script.SoundFile = counted;
    script.SoundActive = 1;
    RollEngine engine([&sinkClock] { return sinkClock.nsecsElapsed(); });
    WavePlayer wave(ModuleSoundSystem());
    ButtonBar bar(
        engine, wave, [&script]() -> const Script& { return script; }, nullptr);
    auto press = [&](int button) {
        const auto& r = buttonbar::Ranges[std::size_t(button - 1)];
        bar.press(QPoint((r.xFrom + r.xTo) / 2, 300));
        bar.release();
    };
    // The roll's time since the start position, in ms, and the bench's clock, together.
    struct Stretch {
        double wallMs;
        double rollMs;
        double heldMs; // the pause before it (0 for the first)
    };
    auto rollNow = [&] {
        const qint64 next = engine.untilNextTick();
        const double ticks = (roll::StartPosition - engine.rollTop()) / double(roll::TickStep);
        return Stretch{sinkClock.nsecsElapsed() / 1e6,
                       ticks * script.ScrollInterval + script.ScrollInterval - next / 1e6, 0};
    };
    // Both monitors are read all along, so that neither falls behind.
    auto hold = [&](double ms) {
        const double from = sinkClock.nsecsElapsed() / 1e6;
        while (sinkClock.nsecsElapsed() / 1e6 - from < ms) {
            exact.waitFor(exact.mark() + 8, 100);
            level.mark();
        }
    };
    using Run = rollvane::test::CountedRun;
    auto runsFrom = [&](qint64 from) {
        qint64 foreign = 0;
        std::vector<Run> runs = rollvane::test::CountedRuns(exact.samples(), from, &foreign);
        if (foreign > 0)
            std::fprintf(stderr, "bench_sound: %lld frames on the sink are no frame of the file\n",
                         static_cast<long long>(foreign));
        return runs;
    };
    // Sound behind the roll (ahead when negative) in a stretch, in ms: when the sink's clock
    // played file frame n, against when the roll reached n's time.
    const qint64 placing = qint64(sinkRate) * 30; // placed by the reads of 30 s either side
    auto behind = [&](const Run& run, const Stretch& at) {
        const double sinkMs = exact.sampleMs(run.sinkFrame, placing);
        const double fileMs = run.fileFrame * 1000.0 / sinkRate;
        return sinkMs - (at.wallMs + fileMs - at.rollMs);
    };
    // Presses `stretches` and returns the sound's lead per stretch, or nothing when the sink
    // did not show one run of the file per stretch.
    auto measure = [&](qint64 from, const std::vector<Stretch>& stretches,
                       std::vector<double>* offsets, std::vector<qint64>* replayed) {
        exact.waitFor(exact.mark() + qint64(sinkRate) / 2, 3000);
        std::vector<Run> runs;
        for (const Run& r : runsFrom(from))
            if (r.length >= qint64(sinkRate) / 10)
                runs.push_back(r);
        if (runs.size() != stretches.size()) {
            std::fprintf(stderr, "bench_sound: %zu stretches pressed, %zu heard on the sink\n",
                         stretches.size(), runs.size());
            for (const Run& r : runsFrom(from))
                std::fprintf(stderr, "  sink %lld file %lld length %lld\n",
                             static_cast<long long>(r.sinkFrame),
                             static_cast<long long>(r.fileFrame), static_cast<long long>(r.length));
            return false;
        }
        if (qEnvironmentVariableIsSet("ROLLVANE_BENCH_SOUND_RUNS"))
            for (const Run& r : runsFrom(from))
                std::fprintf(stderr, "run: sink %lld file %lld length %lld\n",
                             static_cast<long long>(r.sinkFrame),
                             static_cast<long long>(r.fileFrame), static_cast<long long>(r.length));
        for (std::size_t k = 0; k < runs.size(); ++k) {
            offsets->push_back(behind(runs[k], stretches[k]));
            if (k > 0)
                replayed->push_back(runs[k - 1].fileEnd() - runs[k].fileFrame);
        }
        return true;
    };

    const double pauseLengths[] = {50, 300, 1000, 5000};
    const int rounds = seconds >= 60 ? 3 : 1;
    std::vector<Stretch> stretches;
    std::vector<double> pauseOffsets;
    std::vector<qint64> replayed;
    const qint64 pausesFrom = exact.mark();
    press(buttonbar::Play);
    stretches.push_back(rollNow());
    for (int round = 0; round < rounds; ++round) {
        for (double held : pauseLengths) {
            // Pauses fall anywhere in a tick: 1.5 s and a few ms more each time.
            hold(1500 + 13 * stretches.size());
            press(buttonbar::Pause);
            const double pausedAt = sinkClock.nsecsElapsed() / 1e6;
            hold(held);
            press(buttonbar::Pause);
            Stretch s = rollNow();
            s.heldMs = s.wallMs - pausedAt;
            stretches.push_back(s);
        }
    }
    hold(1500);
    press(buttonbar::Stop);
    const bool pausesHeard = measure(pausesFrom, stretches, &pauseOffsets, &replayed);

    // 4. Drift: one long play, the sound against the roll at its start and at its end.
    double driftRollMs = 0;
    hold(500);
    const qint64 driftFrom = exact.mark();
    press(buttonbar::Play);
    const Stretch driftStart = rollNow();
    hold(driftSeconds * 1000.0);
    const Stretch driftEnd = rollNow();
    driftRollMs = driftEnd.rollMs - driftStart.rollMs;
    press(buttonbar::Stop);
    // The sound against the roll at its first frame on the sink and at its last, each
    // placed on the sink's clock by the reads near it: their difference is the drift. A run
    // of consecutive frames is the sound following the sink's clock with no frame lost or
    // repeated; where it breaks (the stream ran dry on a busy machine), the silence moves the
    // sound behind the roll, and that counts.
    std::vector<Run> driftRuns;
    for (const Run& r : runsFrom(driftFrom))
        if (r.length >= qint64(sinkRate) / 100)
            driftRuns.push_back(r);
    const bool driftHeard = !driftRuns.empty();
    double driftMs = 0, driftStartMs = 0;
    if (driftHeard) {
        const Run& end = driftRuns.back();
        const Run last{end.sinkFrame + end.length - 1, end.fileEnd() - 1, 1};
        driftStartMs = behind(driftRuns.front(), driftStart);
        driftMs = behind(last, driftStart) - driftStartMs;
    } else {
        std::fprintf(stderr, "bench_sound: the long play was not heard on the sink\n");
    }
    const double frameMs = 1000.0 / 60;

    std::printf("| measure | Rollvane | paplay |\n|---|---|---|\n");
    std::printf("| press to first sample at the sink, first Play of the run | %.0f ms | |\n",
                cold.front());
    std::printf(
        "| press to first sample at the sink, median of 5 later players | %.0f ms | %.0f ms "
        "(program start) |\n",
        median(warm), median(paplay));
    std::printf("| CPU, playing %d s (player / server) | %.0f ms / %.0f ms (%.2f %% / %.2f %% of a "
                "core) | %.0f ms / %.0f ms (%.2f %% / %.2f %%) |\n",
                cpuSeconds, oursCpu, oursServer, oursCpu / cpuSeconds / 10,
                oursServer / cpuSeconds / 10, papCpu, papServer, papCpu / cpuSeconds / 10,
                papServer / cpuSeconds / 10);
    if (pausesHeard) {
        std::printf("\n| pause | sound behind the roll before | after | moved | frames replayed "
                    "at the resume |\n|---|---|---|---|---|\n");
        for (std::size_t k = 1; k < stretches.size(); ++k)
            std::printf("| %.0f ms | %.1f ms | %.1f ms | %+.1f ms | %lld |\n", stretches[k].heldMs,
                        pauseOffsets[k - 1], pauseOffsets[k], pauseOffsets[k] - pauseOffsets[k - 1],
                        static_cast<long long>(replayed[k - 1]));
        double worst = 0;
        for (std::size_t k = 1; k < pauseOffsets.size(); ++k)
            worst = std::max(worst, std::abs(pauseOffsets[k] - pauseOffsets[0]));
        std::printf("\nafter %zu pauses the sound stood at most %.1f ms from where it stood at the "
                    "start (a frame at 60 Hz: %.1f ms): %s\n",
                    stretches.size() - 1, worst, frameMs, worst <= frameMs ? "met" : "MISSED");
    }
    if (driftHeard)
        std::printf("drift over %.0f s of play: %+.2f ms (sound behind the roll at the start "
                    "%.1f ms; %zu breaks in the sound on the sink)\n",
                    driftRollMs / 1000, driftMs, driftStartMs, driftRuns.size() - 1);
    if (!pausesHeard || !driftHeard)
        return 1;
    return 0;
}
