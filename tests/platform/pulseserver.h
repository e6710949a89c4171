#pragma once
// A PulseAudio server of the test's own: its runtime, state and cookie in a temporary
// folder, one null sink, reached only through its own socket, so that tests running in
// parallel (and other people's) never share a server. What reaches the sink is read back
// through the sink's monitor with parec: an independent witness of what was played.

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace rollvane::test {

class PulseServer {
public:
    // Points this process's PulseAudio clients at a server that does not exist, with no
    // autospawn: the "no sound server at all" case. Call before any sound is touched.
    static void UseNoServer();

    PulseServer() = default;
    ~PulseServer();
    // Starts the server and points this process's clients at it; the message says why
    // not (also when pulseaudio is missing: `missing` is set then).
    bool start(QString* error, bool* missing = nullptr);
    void stop();
    bool running() const { return server_.state() == QProcess::Running; }
    qint64 pid() const { return server_.processId(); }
    static constexpr const char* SinkName = "rollvane_test";

private:
    QTemporaryDir dir_;
    QProcess server_;
};

// What reaches the null sink, read from its monitor: by default mono at 8000 samples a
// second (the level); at the sink's own 48000 Hz and two channels the samples are those the
// sink mixed, bit for bit. Positions count frames (one sample per channel).
class SinkLevel {
public:
    static constexpr int Rate = 8000;
    static constexpr int SinkRate = 48000;
    explicit SinkLevel(int rate = Rate, int channels = 1)
        : rate_(rate)
        , channels_(channels) {}
    bool start(QString* error);
    ~SinkLevel();
    int rate() const { return rate_; }
    int channels() const { return channels_; }

    // Samples received so far: a mark in the monitor's time.
    qint64 mark();
    // Whether some 20 ms block after `from` holds sound, waiting up to `withinMs` of the
    // monitor's time.
    bool soundAfter(qint64 from, int withinMs);
    // Whether every block of `forMs` starting `guardMs` after `from` is silent.
    bool silentAfter(qint64 from, int guardMs, int forMs);
    // The first sample at or after `from` louder than `threshold` (waiting up to
    // `withinMs`), or -1.
    qint64 firstSoundAfter(qint64 from, int withinMs, int threshold = 300);
    // Waits until the monitor has delivered `samples` samples.
    bool waitFor(qint64 samples, int timeoutMs);
    // Interleaved, `channels()` to a frame.
    const std::vector<qint16>& samples() const { return samples_; }
    // When `sample` reached this process, in ms of `clock()`: the time of the read that
    // brought it, less the samples that came after it in that read.
    double arrivalMs(qint64 sample) const;
    // When `sample` left the sink by the sink's own sample clock, in ms of `clock()`: the
    // least delayed read so far fixes where sample 0 lies. Unlike arrivalMs(), a read that
    // comes late does not move it.
    double sampleMs(qint64 sample) const;
    // The same from the reads within `window` frames of `sample` only: where the sink's
    // clock and this process's part over a long run, each stretch is placed by its own.
    double sampleMs(qint64 sample, qint64 window) const;
    const QElapsedTimer& clock() const { return clock_; }

private:
    void readMore();
    qint64 frames() const { return qint64(samples_.size()) / channels_; }
    static int Rms(const qint16* s, int n);

    int rate_;
    int channels_;
    QProcess parec_;
    QElapsedTimer clock_;
    std::vector<qint16> samples_;
    std::vector<std::pair<qint64, qint64>> arrivals_; // (frames after a read, its time)
    QByteArray pending_;
};

// A stereo 16-bit WAV of `seconds` at `rate` whose every frame names itself: frame n holds
// (n mod 16384) + 1 on the left and (n / 16384) + 1 on the right, never 0, so that a sink
// read at its own rate shows which frame of the file it played, and silence stays apart.
bool WriteCountedWav(const QString& path, int rate, int seconds);

// The counted file's frames among interleaved stereo samples from `fromFrame` on: runs of
// frames that follow each other on the sink and in the file. Frames that are neither
// silence nor a frame of the file are counted in `foreign`.
struct CountedRun {
    qint64 sinkFrame;
    qint64 fileFrame;
    qint64 length;
    qint64 fileEnd() const { return fileFrame + length; }
};
std::vector<CountedRun> CountedRuns(const std::vector<qint16>& stereo, qint64 fromFrame,
                                    qint64* foreign);

} // namespace rollvane::test
