// The sound module: the script's WAV decoded by the export's reader, resampled to the sound
// server's own rate, and written sample by sample into a PulseAudio stream. No media
// framework sits in between, so Play, Stop and Pause act at once and exactly: Stop drops
// what the stream holds and rewinds to sample 0, Pause corks the stream with the samples
// it holds (the sample reached is kept) and play uncorks it.
//
// PulseAudio's callbacks run on its own thread; everything they touch is guarded by its
// main loop lock, which the program's thread takes only for a few calls at a time and
// never while waiting for the server, so a button's release is never held up.

#include "platform/soundmodule.h"

#include "core/io/terminaltext.h"
#include "export/ffmpeglog.h"
#include "export/soundreader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace rollvane {
namespace {

// What the sound says to the user, in the user's language; the same words as the WAV
// player's.
struct SoundText {
    Q_DECLARE_TR_FUNCTIONS(rollvane::WavePlayer)
};

// The reader's message without the file's name, which the WAV player puts first itself.
QString Reason(const QString& message, const QString& path) {
    for (const QString& lead : {SoundFileLead(Shortened(path)), SoundOfLead(Shortened(path)),
                                SoundFileLead(path), SoundOfLead(path)}) {
        if (message.startsWith(lead))
            return message.mid(lead.size());
    }
    return message;
}

// One connection to the sound server for the whole process, made on first use and made
// again when the server went away.
class Connection {
public:
    static Connection& Instance() {
        static Connection connection;
        return connection;
    }

    // Ready for streams; connects when there is no working connection. Takes the lock.
    bool ready() {
        std::lock_guard<std::mutex> guard(mutex_);
        if (loop_) {
            pa_threaded_mainloop_lock(loop_);
            const bool good = context_ && pa_context_get_state(context_) == PA_CONTEXT_READY;
            pa_threaded_mainloop_unlock(loop_);
            if (good)
                return true;
            close();
        }
        return open();
    }
    pa_threaded_mainloop* loop() const { return loop_; }
    pa_context* context() const { return context_; }
    pa_sample_spec spec() const { return spec_; }

    // The number of sinks, 0 without a server.
    int sinkCount() {
        if (!ready())
            return 0;
        Lock lock(loop_);
        struct Count {
            pa_threaded_mainloop* loop;
            int sinks = 0;
        } count{loop_};
        pa_operation* op = pa_context_get_sink_info_list(
            context_,
            [](pa_context*, const pa_sink_info* info, int eol, void* data) {
                auto* c = static_cast<Count*>(data);
                if (eol == 0 && info)
                    ++c->sinks;
                if (eol != 0)
                    pa_threaded_mainloop_signal(c->loop, 0);
            },
            &count);
        if (!op)
            return 0;
        const bool answered =
            waitLocked([op] { return pa_operation_get_state(op) != PA_OPERATION_RUNNING; });
        if (!answered)
            pa_operation_cancel(op); // its callback is never called now
        pa_operation_unref(op);
        return answered ? count.sinks : 0;
    }

    class Lock {
    public:
        explicit Lock(pa_threaded_mainloop* loop)
            : loop_(loop) {
            pa_threaded_mainloop_lock(loop_);
        }
        ~Lock() { pa_threaded_mainloop_unlock(loop_); }

    private:
        pa_threaded_mainloop* loop_;
    };

private:
    bool open() {
        loop_ = pa_threaded_mainloop_new();
        if (!loop_)
            return false;
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Rollvane");
        if (!context_ || pa_threaded_mainloop_start(loop_) < 0) {
            close();
            return false;
        }
        Lock lock(loop_);
        pa_context_set_state_callback(
            context_,
            [](pa_context*, void* loop) {
                pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
            },
            loop_);
        // Never starts a server: no server means no sound device.
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return false;
        // A server that does not answer (stopped, hung) is no sound device: the press that
        // asked is never held up for long.
        if (!waitLocked([this] {
                return !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)) ||
                       pa_context_get_state(context_) == PA_CONTEXT_READY;
            }) ||
            pa_context_get_state(context_) != PA_CONTEXT_READY)
            return false;
        // The rate and channels of the sink the stream will play on (the server's default
        // sink; the server's own default where it has none): the reader resamples to them
        // once, and the server then only mixes. The server's default rate is often not the
        // sink's (44.1 kHz against a 48 kHz card), which would resample every sample twice.
        struct Info {
            pa_threaded_mainloop* loop;
            pa_sample_spec spec{PA_SAMPLE_S16LE, 48000, 2};
            QByteArray sink = {};
        } info{loop_};
        auto answered = [this](pa_operation* op) {
            if (!op)
                return;
            if (!waitLocked([op] { return pa_operation_get_state(op) != PA_OPERATION_RUNNING; }))
                pa_operation_cancel(op); // the defaults then
            pa_operation_unref(op);
        };
        answered(pa_context_get_server_info(
            context_,
            [](pa_context*, const pa_server_info* server, void* data) {
                auto* i = static_cast<Info*>(data);
                if (server && pa_sample_spec_valid(&server->sample_spec))
                    i->spec = server->sample_spec;
                if (server && server->default_sink_name)
                    i->sink = server->default_sink_name;
                pa_threaded_mainloop_signal(i->loop, 0);
            },
            &info));
        if (!info.sink.isEmpty())
            answered(pa_context_get_sink_info_by_name(
                context_, info.sink.constData(),
                [](pa_context*, const pa_sink_info* sink, int eol, void* data) {
                    auto* i = static_cast<Info*>(data);
                    if (eol == 0 && sink && pa_sample_spec_valid(&sink->sample_spec))
                        i->spec = sink->sample_spec;
                    pa_threaded_mainloop_signal(i->loop, 0);
                },
                &info));
        spec_.format = PA_SAMPLE_S16LE;
        spec_.rate = info.spec.rate;
        spec_.channels = uint8_t(std::clamp<int>(info.spec.channels, 1, 2));
        return true;
    }

    // Waits, the lock held, until `done` (checked whenever the loop signals, and every few
    // milliseconds) or `AnswerMs` have passed.
    static constexpr int AnswerMs = 3000;
    bool waitLocked(const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > AnswerMs)
                return false;
            pa_threaded_mainloop_unlock(loop_);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            pa_threaded_mainloop_lock(loop_);
        }
        return true;
    }

    void close() {
        if (loop_)
            pa_threaded_mainloop_stop(loop_);
        if (context_) {
            pa_context_disconnect(context_);
            pa_context_unref(context_);
            context_ = nullptr;
        }
        // Streams still made on the old connection hold it; the loop of a connection
        // that failed is left to them rather than freed under them.
        loop_ = nullptr;
    }

    std::mutex mutex_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_sample_spec spec_{PA_SAMPLE_S16LE, 48000, 2};
};

class PulseBackend final : public SoundBackend {
public:
    ~PulseBackend() override { closeStream(); }

    void setSource(const QString& absolutePath) override {
        closeStream();
        path_ = absolutePath;
        loaded_ = false;
        samples_.clear();
        reader_.reset();
        Connection& connection = Connection::Instance();
        if (!connection.ready()) {
            fail(SoundText::tr("no sound output device"));
            return;
        }
        spec_ = connection.spec();
        reader_ = std::make_unique<SoundReader>();
        Result result = reader_->open(absolutePath);
        if (result) {
            AVChannelLayout layout;
            av_channel_layout_default(&layout, spec_.channels);
            result = reader_->setOutput(layout, AV_SAMPLE_FMT_S16, int(spec_.rate));
            av_channel_layout_uninit(&layout);
        }
        // The first tenth of a second now: a file the decoder does not take is refused
        // before any sound is played.
        if (result)
            result = decodeUpTo(frameBytes() * spec_.rate / 10);
        if (!result) {
            reader_.reset();
            fail(Reason(result.error(), path_));
            return;
        }
        loaded_ = true;
    }

    void play() override {
        if (!loaded_)
            return;
        Connection& connection = Connection::Instance();
        if (stream_ && !streamGood())
            closeStream(); // the server went away: a new connection and stream
        if (!stream_ && !connection.ready()) {
            fail(SoundText::tr("no sound output device"));
            return;
        }
        if (!stream_ && !openStream(connection))
            return;
        Connection::Lock lock(loop_);
        if (playing_ && !endedLocked())
            return;
        if (endedLocked())
            rewindLocked(); // played to its end: from the start again
        playing_ = true;
        if (!readyLocked())
            return; // uncorked once connected
        // What the stream has room for now, so that the sound starts with the uncork.
        if (const size_t room = pa_stream_writable_size(stream_); room != size_t(-1) && room > 0)
            writeLocked(room);
        pa_operation_unref_if(pa_stream_cork(stream_, 0, nullptr, nullptr));
    }

    void stop() override {
        if (!stream_)
            return;
        Connection::Lock lock(loop_);
        playing_ = false;
        if (!readyLocked()) {
            written_ = 0;
            return;
        }
        pa_operation_unref_if(pa_stream_cork(stream_, 1, nullptr, nullptr));
        rewindLocked();
    }

    void pause() override {
        if (!stream_)
            return;
        Connection::Lock lock(loop_);
        if (!playing_)
            return;
        playing_ = false;
        if (readyLocked())
            pa_operation_unref_if(pa_stream_cork(stream_, 1, nullptr, nullptr));
    }

    bool isPlaying() const override {
        if (!stream_)
            return false;
        Connection::Lock lock(loop_);
        return playing_ && !endedLocked();
    }

    qint64 position() const override {
        if (!stream_)
            return 0;
        Connection::Lock lock(loop_);
        return playedBytesLocked() / frameBytes() * 1000 / spec_.rate;
    }

    void setFailureHandler(std::function<void(const QString&)> handler) override {
        failed_ = std::move(handler);
    }

private:
    static void pa_operation_unref_if(pa_operation* op) {
        if (op)
            pa_operation_unref(op);
    }
    qint64 frameBytes() const { return qint64(pa_frame_size(&spec_)); }
    bool readyLocked() const { return pa_stream_get_state(stream_) == PA_STREAM_READY; }
    bool streamGood() const {
        Connection::Lock lock(loop_);
        return PA_STREAM_IS_GOOD(pa_stream_get_state(stream_));
    }

    bool openStream(Connection& connection) {
        loop_ = connection.loop();
        Connection::Lock lock(loop_);
        stream_ = pa_stream_new(connection.context(), "Rollvane", &spec_, nullptr);
        if (!stream_) {
            fail(SoundText::tr("the sound output cannot be opened"));
            return false;
        }
        pa_stream_set_write_callback(
            stream_,
            [](pa_stream*, size_t bytes, void* self) {
                static_cast<PulseBackend*>(self)->writeLocked(bytes);
            },
            this);
        pa_stream_set_state_callback(
            stream_,
            [](pa_stream* stream, void* self) {
                auto* backend = static_cast<PulseBackend*>(self);
                // Connected corked, filled, then uncorked if Play still holds: a stream
                // joining the sink that way is heard at once, one that starts by itself
                // only after what the sink has already mixed.
                if (pa_stream_get_state(stream) == PA_STREAM_READY && backend->playing_) {
                    const size_t room = pa_stream_writable_size(stream);
                    if (room != size_t(-1) && room > 0)
                        backend->writeLocked(room);
                    pa_operation_unref_if(pa_stream_cork(stream, 0, nullptr, nullptr));
                }
                if (pa_stream_get_state(stream) == PA_STREAM_FAILED)
                    backend->failLater(SoundText::tr("the sound output failed: %1")
                                           .arg(QString::fromUtf8(pa_strerror(
                                               pa_context_errno(pa_stream_get_context(stream))))));
            },
            this);
        // A short buffer: Stop is silent and Play heard within a few hundredths.
        pa_buffer_attr attr;
        attr.maxlength = uint32_t(-1);
        attr.tlength = uint32_t(pa_usec_to_bytes(50 * 1000, &spec_));
        attr.prebuf = uint32_t(-1);
        attr.minreq = uint32_t(-1);
        attr.fragsize = uint32_t(-1);
        const auto flags =
            pa_stream_flags_t(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY |
                              PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
        if (pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0) {
            pa_stream_unref(stream_);
            stream_ = nullptr;
            fail(SoundText::tr("the sound output cannot be opened"));
            return false;
        }
        return true;
    }

    void closeStream() {
        if (!stream_)
            return;
        {
            Connection::Lock lock(loop_);
            pa_stream_set_write_callback(stream_, nullptr, nullptr);
            pa_stream_set_state_callback(stream_, nullptr, nullptr);
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
            stream_ = nullptr;
        }
        playing_ = false;
        written_ = 0;
        base_ = 0;
    }

    // Drops what the stream holds and goes back to sample 0.
    void rewindLocked() {
        pa_operation_unref_if(pa_stream_flush(stream_, nullptr, nullptr));
        written_ = 0;
        triggered_ = false;
        base_ = streamBytesLocked();
    }

    // The bytes the server has played from this stream, by its clock.
    qint64 streamBytesLocked() const {
        pa_usec_t usec = 0;
        if (pa_stream_get_time(stream_, &usec) < 0)
            return base_;
        return qint64(pa_usec_to_bytes(usec, &spec_));
    }
    qint64 playedBytesLocked() const {
        return std::clamp<qint64>(streamBytesLocked() - base_, 0, written_);
    }

    bool endedLocked() const {
        return reader_ && reader_->finished() && written_ >= samples_.size() &&
               playedBytesLocked() >= written_;
    }

    // The server asks for more: the next samples, decoded on first use.
    void writeLocked(size_t bytes) {
        if (!stream_)
            return;
        const qint64 want = qint64(bytes) - qint64(bytes) % frameBytes();
        if (Result more = decodeUpTo(written_ + want); !more) {
            failLater(Reason(more.error(), path_));
            readFailed_ = true;
        }
        const qint64 n = std::min<qint64>(want, samples_.size() - written_);
        if (n > 0) {
            pa_stream_write(stream_, samples_.constData() + written_, size_t(n), nullptr, 0,
                            PA_SEEK_RELATIVE);
            written_ += n;
        }
        // A file shorter than the stream's start-up buffer still plays.
        if (n < want && !triggered_) {
            triggered_ = true;
            pa_operation_unref_if(pa_stream_trigger(stream_, nullptr, nullptr));
        }
    }

    Result decodeUpTo(qint64 bytes) {
        while (reader_ && !readFailed_ && samples_.size() < bytes && !reader_->finished()) {
            if (Result r = reader_->append(samples_, 4096); !r)
                return r;
        }
        return {};
    }

    // Failures found on the server's thread are reported on the program's.
    void failLater(const QString& reason) {
        QPointer<QObject> here(&home_);
        QMetaObject::invokeMethod(
            &home_,
            [this, here, reason] {
                if (here)
                    fail(reason);
            },
            Qt::QueuedConnection);
    }
    void fail(const QString& reason) {
        if (failed_)
            failed_(reason);
    }

    QObject home_; // lives on the program's thread
    QString path_;
    pa_sample_spec spec_{PA_SAMPLE_S16LE, 48000, 2};
    std::unique_ptr<SoundReader> reader_;
    QByteArray samples_; // every sample decoded so far, kept for a rewind
    pa_threaded_mainloop* loop_ = nullptr;
    pa_stream* stream_ = nullptr;
    qint64 written_ = 0; // bytes of samples_ given to the stream since the last rewind
    qint64 base_ = 0;    // the stream's clock at the last rewind
    bool playing_ = false;
    bool loaded_ = false;
    bool triggered_ = false;
    bool readFailed_ = false;
    std::function<void(const QString&)> failed_;
};

int countOutputs() {
    return Connection::Instance().sinkCount();
}
SoundBackend* createBackend() {
    return new PulseBackend;
}

const SoundModuleApi api{SoundModuleVersion, &countOutputs, &createBackend};

} // namespace
} // namespace rollvane

extern "C" Q_DECL_EXPORT const rollvane::SoundModuleApi* rollvane_sound_module() {
    // Before the reader's first call: a sound file FFmpeg cannot read makes it log.
    rollvane::SilenceFfmpegLog();
    return &rollvane::api;
}
