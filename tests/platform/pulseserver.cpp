/*
 * Runs a private PulseAudio server with a null sink and reads back what reaches that sink.
 * PulseServer::start() launches the server and then sets this process's environment to its socket,
 * so parec, started afterwards by SinkLevel, connects to the same server. SinkLevel gathers the
 * samples in one growing vector and notes the time of each read that brings whole frames; its
 * waits and measurements address that vector by frame. WriteCountedWav() and CountedRuns() are a
 * pair: one writes frames that carry their own number, the other recognises them in what was
 * recorded.
 */
#include "tests/platform/pulseserver.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace rollvane::test {

namespace {
// Clients of this process never start a server of their own.
void WriteClientConfig(const QString& folder, const QString& server) {
    const QString conf = folder + QStringLiteral("/client.conf");
    QFile f(conf);
    if (f.open(QIODevice::WriteOnly))
        f.write("autospawn = no\n");
    // These variables apply to the whole process and are inherited by child processes such as
    // pactl and parec, so they have to be set before a client connects.
    qputenv("PULSE_CLIENTCONFIG", QFile::encodeName(conf));
    qputenv("PULSE_SERVER", QFile::encodeName(server));
    qputenv("PULSE_COOKIE", QFile::encodeName(folder + QStringLiteral("/cookie")));
}
// A helper process ends with the test, also when the test is killed.
void EndWithParent(QProcess& process) {
    // The modifier runs in the child before the program is loaded, and the setting survives the
    // exec. Linux ties the signal to the thread that started the child, so that thread must live
    // as long as the helper is needed.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}
} // namespace

void PulseServer::UseNoServer() {
    // Static, so that the folder with the client configuration stays until the process ends.
    static QTemporaryDir dir;
    WriteClientConfig(dir.path(), QStringLiteral("unix:/nonexistent/rollvane/pulse/native"));
}

PulseServer::~PulseServer() {
    // Ends the server before the members are destroyed, so its folder is not removed while it is
    // still running.
    stop();
}

// Whenever this returns false, `error` has been filled in, so it must not be null; `missing` may
// be.
bool PulseServer::start(QString* error, bool* missing) {
    const QString pulse = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (missing)
        *missing =
            pulse.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty();
    if (pulse.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()) {
        *error = QStringLiteral("pulseaudio and parec (tools/install-deps.sh installs them)");
        return false;
    }
    if (!dir_.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString root = dir_.path();
    for (const char* sub : {"runtime", "state", "home"})
        QDir(root).mkdir(QString::fromLatin1(sub));
    // Only the owner may enter the folder that holds the socket.
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString socket = root + QStringLiteral("/runtime/native");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), root + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("PULSE_STATE_PATH"), root + QStringLiteral("/state"));
    env.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
    // An earlier start() or UseNoServer() leaves this variable in the process's environment, and
    // the new server must not inherit it.
    env.remove(QStringLiteral("PULSE_SERVER"));
    server_.setProcessEnvironment(env);
    EndWithParent(server_);
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With -n no default script is loaded, so the server has just the two modules named here.
    // Staying in the foreground keeps it a child that stop() can end, and the idle time of -1
    // keeps it up while no client is connected. The sink's 48000 matches SinkLevel::SinkRate.
    QStringList args = {QStringLiteral("-n"),
                        QStringLiteral("--daemonize=no"),
                        QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("--realtime=no"),
                        QStringLiteral("--high-priority=no"),
                        QStringLiteral("--log-level=error"),
                        QStringLiteral("--load=module-null-sink sink_name=%1 rate=48000")
                            .arg(QString::fromLatin1(SinkName)),
                        QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 "
                                       "socket=%1")
                            .arg(socket)};
    if (::geteuid() == 0)
        args << QStringLiteral("--system=false");
    server_.start(pulse, args);
    if (!server_.waitForStarted(5000)) {
        *error = QStringLiteral("pulseaudio does not start: ") + server_.errorString();
        return false;
    }
    // Ready once a client gets an answer through the socket.
    WriteClientConfig(root, QStringLiteral("unix:") + socket);
    for (int i = 0; i < 200; ++i) {
        if (server_.state() != QProcess::Running)
            break;
        // The socket file can exist before the server answers, so pactl has to succeed as well.
        // While there is no file, 200 rounds of 25 ms make about 5 seconds.
        if (QFile::exists(socket)) {
            QProcess pactl;
            pactl.setStandardOutputFile(QProcess::nullDevice());
            pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
            if (pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit &&
                pactl.exitCode() == 0)
                return true;
        }
        QThread::msleep(25);
    }
    *error = QStringLiteral("pulseaudio did not answer on its socket");
    stop();
    return false;
}

void PulseServer::stop() {
    // Makes a second call harmless, as when the destructor follows an explicit stop().
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.terminate();
    if (!server_.waitForFinished(5000)) {
        server_.kill();
        server_.waitForFinished(2000);
    }
}

bool SinkLevel::start(QString* error) {
    // Must run before the first read, since readMore() stamps arrivals with this clock.
    clock_.start();
    parec_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    EndWithParent(parec_);
    // The sample format must stay s16le, which readMore() decodes byte by byte. The low latency
    // asks for small, frequent reads, which makes the arrival times finer.
    parec_.start(
        QStringLiteral("parec"),
        {QStringLiteral("--device=%1.monitor").arg(QString::fromLatin1(PulseServer::SinkName)),
         QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
         QStringLiteral("--rate=%1").arg(rate_), QStringLiteral("--channels=%1").arg(channels_),
         QStringLiteral("--latency-msec=5")});
    if (!parec_.waitForStarted(5000)) {
        *error = QStringLiteral("parec does not start: ") + parec_.errorString();
        return false;
    }
    // Running once the first samples come.
    if (!waitFor(rate_ / 50, 5000)) {
        *error = QStringLiteral("parec delivers nothing from the null sink's monitor");
        return false;
    }
    return true;
}

SinkLevel::~SinkLevel() {
    if (parec_.state() != QProcess::NotRunning) {
        parec_.terminate();
        if (!parec_.waitForFinished(3000))
            parec_.kill();
        parec_.waitForFinished(2000);
    }
}

void SinkLevel::readMore() {
    pending_ += parec_.readAllStandardOutput();
    // Counts samples in whole frames only. With two channels and 10 bytes pending, 10 / 4 * 2
    // gives 4 samples, or 8 bytes; the other 2 bytes wait for the next read.
    const qsizetype whole = pending_.size() / (2 * channels_) * channels_;
    if (whole == 0)
        return;
    const auto* p = reinterpret_cast<const uchar*>(pending_.constData());
    // The low byte comes first: 0xFF 0xFF becomes 65535, which as a qint16 is -1.
    for (qsizetype i = 0; i < whole; ++i)
        samples_.push_back(qint16(p[2 * i] | (p[2 * i + 1] << 8)));
    pending_.remove(0, whole * 2);
    // Noted after the samples are added, so the count includes this read. Reads without a whole
    // frame return earlier, so the counts strictly increase, which the search in arrivalMs()
    // relies on.
    arrivals_.emplace_back(frames(), clock_.elapsed());
}

// `samples` is a total of frames since the start, not a number of further ones, so a position
// already reached returns true at once.
bool SinkLevel::waitFor(qint64 samples, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    while (frames() < samples) {
        const int left = timeoutMs - int(waited.elapsed());
        if (left <= 0 || parec_.state() != QProcess::Running)
            return false;
        // Sound is fed from this thread's event loop: keep it turning while waiting.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Reads in both cases: processEvents() may already have moved output into the QProcess
        // buffer, and waitForReadyRead() then reports nothing new.
        if (parec_.waitForReadyRead(std::min(left, 5)))
            readMore();
        else
            readMore();
    }
    return true;
}

qint64 SinkLevel::mark() {
    readMore();
    return frames();
}

// For 300 and -300 the result is 300. An empty block counts as silence.
int SinkLevel::Rms(const qint16* s, int n) {
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += double(s[i]) * s[i];
    return n > 0 ? int(std::sqrt(sum / n)) : 0;
}

// Looks at the first channel only. The result is -1 both when nothing was loud enough and when the
// monitor stopped delivering.
qint64 SinkLevel::firstSoundAfter(qint64 from, int withinMs, int threshold) {
    const qint64 end = from + qint64(withinMs) * rate_ / 1000;
    for (qint64 at = from; at < end; ++at) {
        if (at >= frames() && !waitFor(at + 1, withinMs + 2000))
            return -1;
        if (std::abs(int(samples_[std::size_t(at * channels_)])) > threshold)
            return at;
    }
    return -1;
}

bool SinkLevel::soundAfter(qint64 from, int withinMs) {
    // 20 ms, or 160 frames at 8000 a second. The level is taken over the whole block, so one stray
    // sample of 3000 in a mono block gives about 237 and does not count as sound.
    const int block = rate_ / 50;
    const qint64 end = from + qint64(withinMs) * rate_ / 1000;
    for (qint64 at = from; at + block <= end; at += block) {
        if (!waitFor(at + block, withinMs + 2000))
            return false;
        // The pointer is taken after the wait, because new samples can make the vector move its
        // storage.
        if (Rms(samples_.data() + at * channels_, block * channels_) > 300)
            return true;
    }
    return false;
}

// Also false when the samples do not arrive in time. The limit of 30 is stricter than the 300 of
// soundAfter(), so a steady level of 100 is neither sound nor silence. At 8000 a second, a guard
// of 100 ms skips 800 frames.
bool SinkLevel::silentAfter(qint64 from, int guardMs, int forMs) {
    const qint64 start = from + qint64(guardMs) * rate_ / 1000;
    const qint64 end = start + qint64(forMs) * rate_ / 1000;
    if (!waitFor(end, guardMs + forMs + 3000))
        return false;
    const int block = rate_ / 50;
    for (qint64 at = start; at + block <= end; at += block)
        if (Rms(samples_.data() + at * channels_, block * channels_) > 30)
            return false;
    return true;
}

// A read can come late but not early, so the smallest estimate of when sample 0 left is the best.
// At 8000 a second, 80 frames at 15 ms put it at 5 and 160 frames at 22 ms put it at 2, so 2 is
// used. Needs at least one read.
double SinkLevel::sampleMs(qint64 sample) const {
    double zero = 1e300;
    for (const auto& [count, ms] : arrivals_)
        zero = std::min(zero, double(ms) - double(count) * 1000.0 / rate_);
    return zero + double(sample) * 1000.0 / rate_;
}

double SinkLevel::sampleMs(qint64 sample, qint64 window) const {
    double zero = 1e300;
    for (const auto& [count, ms] : arrivals_)
        if (std::abs(count - sample) <= window)
            zero = std::min(zero, double(ms) - double(count) * 1000.0 / rate_);
    // With no read inside the window, the estimate over the whole recording is used.
    return zero < 1e299 ? zero + double(sample) * 1000.0 / rate_ : sampleMs(sample);
}

// Finds the first read whose count exceeds `sample`. If that read ended at 160 frames at 30 ms,
// sample 119 had 40 frames after it, 5 ms at 8000 a second, so the result is 25. It is -1 if the
// sample has not arrived.
double SinkLevel::arrivalMs(qint64 sample) const {
    const auto it =
        std::lower_bound(arrivals_.begin(), arrivals_.end(), sample + 1,
                         [](const std::pair<qint64, qint64>& a, qint64 s) { return a.first < s; });
    if (it == arrivals_.end())
        return -1;
    return double(it->second) - double(it->first - 1 - sample) * 1000.0 / rate_;
}

bool WriteCountedWav(const QString& path, int rate, int seconds) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const qint64 frames = qint64(rate) * seconds;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The size leaves out the first 8 bytes: 36 bytes of header follow, then 4 bytes for each
    // frame.
    out << quint32(36 + frames * 4);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(2) << quint32(rate) << quint32(rate * 4)
        << quint16(4) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(frames * 4);
    // Frame 20000 becomes 3617 on the left (20000 - 16384 + 1) and 2 on the right. Both values
    // stay within 1 to 16384, so they fit a qint16.
    for (qint64 n = 0; n < frames; ++n)
        out << qint16((n & 0x3FFF) + 1) << qint16(((n >> 14) & 0x3FFF) + 1);
    return f.write(data) == data.size();
}

std::vector<CountedRun> CountedRuns(const std::vector<qint16>& stereo, qint64 fromFrame,
                                    qint64* foreign) {
    std::vector<CountedRun> runs;
    *foreign = 0;
    const qint64 frames = qint64(stereo.size()) / 2;
    for (qint64 m = fromFrame; m < frames; ++m) {
        const int l = stereo[std::size_t(2 * m)], r = stereo[std::size_t(2 * m + 1)];
        // Silence is not foreign, but it leaves a gap in the sink positions, so the next counted
        // frame starts a new run.
        if (l == 0 && r == 0)
            continue;
        if (l < 1 || l > 16384 || r < 1 || r > 16384) {
            ++*foreign;
            continue;
        }
        // Reverses WriteCountedWav(): 3617 and 2 give 3616 + 16384 = 20000.
        const qint64 n = qint64(l - 1) | (qint64(r - 1) << 14);
        // A run grows only if both positions go on without a gap. Sink frames 100 to 102 holding
        // file frames 7 to 9 make one run of length 3; file frame 12 at sink frame 103 starts
        // another.
        if (!runs.empty() && runs.back().sinkFrame + runs.back().length == m &&
            runs.back().fileEnd() == n)
            ++runs.back().length;
        else
            runs.push_back({m, n, 1});
    }
    return runs;
}

} // namespace rollvane::test
