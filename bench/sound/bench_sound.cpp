// The sound: how soon the first Play is heard, what playing a long WAV costs, and how far
// the sound drifts from the roll's clock across pauses, on a PulseAudio server of the
// bench's own with a null sink, read back through its monitor. The yardstick is paplay
// playing the same file to the same sink in the same run.
//
//   bench_sound [SECONDS]   the length of the played file (300 by default)

#include "tests/platform/pulseserver.h"

#include "platform/soundmodule.h"
#include "player/waveplayer.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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

    // 3. Drift: the whole file played with a pause every twentieth of it (0.05 s to 3 s
    // long), the roll's time kept as the player's clock keeps it (running time only). Each
    // beep's arrival at the sink against the moment the roll reached that second.
    struct Segment {
        double wallStart; // ms of the clock when play was pressed
        double rollStart; // roll time (ms) at that moment
    };
    std::vector<Segment> segments;
    const qint64 driftFrom = level.mark();
    {
        WavePlayer wave(ModuleSoundSystem());
        wave.setFileName(wav);
        const double pauses[] = {50, 300, 1000, 3000};
        // Pauses fall between the beeps, never on one.
        const double segmentMs = std::floor(seconds / 20.0) * 1000.0 + 470;
        double roll = 0;
        int n = 0;
        while (roll < seconds * 1000.0 - 1500) {
            segments.push_back({double(clock.elapsed()), roll});
            wave.play();
            const double run = std::min(segmentMs, seconds * 1000.0 - roll);
            const qint64 started = clock.elapsed();
            level.waitFor(level.mark() + qint64(run * SinkLevel::Rate / 1000), int(run) + 5000);
            while (clock.elapsed() - started < run)
                level.waitFor(level.mark() + 8, 100);
            wave.pause();
            roll += double(clock.elapsed() - started);
            const double hold = pauses[n++ % 4];
            const qint64 held = clock.elapsed();
            while (clock.elapsed() - held < hold)
                level.waitFor(level.mark() + 8, 100);
        }
        wave.stop();
    }
    level.waitFor(level.mark() + SinkLevel::Rate, 3000);
    // The beeps on the sink, in order: a loud sample after at least half a second quiet.
    std::vector<double> beepMs;
    {
        const auto& s = level.samples();
        qint64 quietSince = driftFrom - SinkLevel::Rate; // quiet before the first Play
        for (qint64 i = driftFrom; i < qint64(s.size()); ++i) {
            if (std::abs(int(s[std::size_t(i)])) > 1000) {
                if (i - quietSince > SinkLevel::Rate / 2)
                    beepMs.push_back(SampleMs(level, i));
                quietSince = i;
            }
        }
    }
    // The roll reached `rollMs` at this wall time.
    auto rollReached = [&](double rollMs) {
        const Segment* in = &segments.front();
        for (const Segment& seg : segments)
            if (seg.rollStart <= rollMs)
                in = &seg;
        return in->wallStart + (rollMs - in->rollStart);
    };
    // The roll's time at a wall time while it ran.
    auto rollAt = [&](double wallMs) {
        const Segment* in = &segments.front();
        for (const Segment& seg : segments)
            if (seg.wallStart <= wallMs)
                in = &seg;
        return in->rollStart + (wallMs - in->wallStart);
    };
    // A beep is file second k: the whole second nearest to the roll's time it came at. A
    // beep a pause cut in two is counted by its start only.
    std::vector<double> offsets;
    double lastSecond = -1;
    for (double t : beepMs) {
        const double k = std::round(rollAt(t) / 1000.0);
        if (k <= lastSecond)
            continue;
        lastSecond = k;
        offsets.push_back(t - rollReached(k * 1000.0));
    }
    if (qEnvironmentVariableIsSet("ROLLVANE_BENCH_SOUND_OFFSETS"))
        for (std::size_t i = 0; i < offsets.size(); ++i)
            std::fprintf(stderr, "beep %zu: %.1f ms\n", i, offsets[i]);
    // How far the sound is behind the roll (ahead when negative): at the first beep, and
    // over every beep after the first pause.
    double least = 1e9, most = -1e9;
    for (std::size_t i = 1; i < offsets.size(); ++i) {
        least = std::min(least, offsets[i]);
        most = std::max(most, offsets[i]);
    }
    const double first = offsets.empty() ? 0 : offsets.front();
    const double endDrift = offsets.empty() ? 0 : offsets.back() - offsets.front();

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
    std::printf("| sound behind the roll over %d s with %zu pauses (%zu beeps): at the start / "
                "after the pauses / drift first to last beep | %.1f ms / %.1f to %.1f ms / %.1f ms "
                "| |\n",
                seconds, segments.size() - 1, offsets.size(), first, least, most, endDrift);
    if (offsets.size() + 2 < std::size_t(seconds)) {
        std::fprintf(stderr, "bench_sound: only %zu of %d beeps reached the sink\n", offsets.size(),
                     seconds);
        return 1;
    }
    return 0;
}
