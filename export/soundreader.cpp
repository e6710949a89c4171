/*
 * Turns one sound file into samples of a chosen layout, format and rate. open() checks the file in
 * growing depth and sets up FFmpeg's demuxer and decoder, setOutput() adds the resampler and a
 * sample buffer, and read() or append() takes samples out of that buffer. Both call decodeMore()
 * whenever the buffer is short, which moves data from packet to decoded frame to resampled
 * samples. `ended_` tells them that decoder and resampler are drained, and `position_` counts the
 * output samples handed out, which is where the fade finds its place. A fade has to be set before
 * setOutput(), and nothing can be read before setOutput() has succeeded.
 */
#include "export/soundreader.h"

#include "core/io/terminaltext.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/error.h>
#include <libswresample/swresample.h>
}

namespace rollvane {

namespace {
// What the reader says to the user, in the user's language: a lead that names the file,
// then what is wrong with it (the sound module puts its own lead first instead).
struct ReaderText {
    // Gives this struct a static tr() in the context rollvane::SoundReader, so that free functions
    // can translate too. Translations are looked up by that context text, so changing it loses
    // them.
    Q_DECLARE_TR_FUNCTIONS(rollvane::SoundReader)
};
} // namespace

QString SoundFileLead(const QString& shownName) {
    // The space is added outside the translated text, so a translation cannot lose it and run the
    // name into the reason.
    return ReaderText::tr("the sound file %1").arg(shownName) + QLatin1Char(' ');
}

QString SoundOfLead(const QString& shownName) {
    return ReaderText::tr("the sound of %1").arg(shownName) + QLatin1Char(' ');
}

QString AvError(int code) {
    // av_strerror writes a general text with the number in it for a code it does not know, so its
    // return value is not needed.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

// The FFmpeg calls here accept members that are still null. That is why open() and setOutput() can
// simply return on a failure: whatever they had set up by then is released here.
SoundReader::~SoundReader() {
    av_frame_free(&decoded_);
    av_packet_free(&packet_);
    if (fifo_)
        av_audio_fifo_free(fifo_);
    swr_free(&swr_);
    avcodec_free_context(&decoder_);
    avformat_close_input(&format_);
}

namespace {
// Both limits are themselves allowed. The message in open() spells the two numbers out, so it has
// to change with them.
constexpr int LowestRate = 8000;
constexpr int HighestRate = 384000;
constexpr int MostChannels = 8;
// The chunks before the sound that are walked at most (a file of nothing but empty
// chunks is not walked to its end).
constexpr int MostChunks = 1000;
// What FFmpeg's reader may take in to find the sound, and in one packet (FFmpeg's option
// texts). The same whatever the file claims.
constexpr const char* ProbeBytes = "1048576";
constexpr const char* ProbePackets = "64";
constexpr const char* PacketBytes = "4096";
// The resampled samples held before they are read, to begin with (the buffer grows).
constexpr int HeldSamples = 4096;

// Keeps `got` resampled samples for the reader; false when there is no memory for them
// (FFmpeg's buffer grows, and would otherwise drop them without a word).
bool Keep(AVAudioFifo* fifo, uint8_t** samples, int got) {
    // A `got` of zero or less counts as success, as there is nothing to store. That includes the
    // negative code of a failed conversion, so a caller that wants to report one looks at `got`
    // itself.
    return got <= 0 || av_audio_fifo_write(fifo, reinterpret_cast<void**>(samples), got) == got;
}

// Walks the chunks of a RIFF file up to its sound: a chunk that claims more bytes than
// the file holds is damage (or a trap), refused before FFmpeg's reader would allocate
// what it claims. Files that are not RIFF are left to FFmpeg.
QString CheckRiffChunks(const QString& path) {
    QFile file(path);
    // An empty answer means "no damage found", not "a good file": one that cannot be opened here
    // goes on to FFmpeg, whose error is then the one reported.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(12);
    // Bytes 4 to 7, the size the RIFF header claims for the whole file, are not looked at; the
    // chunks are measured against the real file size instead.
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return {};
    const qint64 size = file.size();
    // The first chunk follows the 12 bytes of the RIFF header. The loop goes on only while a whole
    // 8-byte chunk header fits, so `size - at - 8` below is never negative.
    qint64 at = 12;
    for (int chunks = 0; chunks < MostChunks && at + 8 <= size; ++chunks) {
        if (!file.seek(at))
            return {};
        const QByteArray header = file.read(8);
        if (header.size() < 8)
            return {};
        const QByteArray id = header.left(4);
        const quint32 length = qFromLittleEndian<quint32>(header.constData() + 4);
        // The sound itself may claim more than is there (a recording cut short, or one
        // written as a stream); it is read to the end of the file.
        if (id == "data")
            return {};
        // With a file of 100 bytes and a chunk at 12, 80 bytes remain after the chunk's header: a
        // length of 80 passes and 81 is refused.
        if (qint64(length) > size - at - 8)
            return ReaderText::tr("is damaged: its \"%1\" chunk claims %2 bytes, more than "
                                  "the file holds")
                .arg(QString::fromLatin1(id))
                .arg(length);
        // Chunks start at even offsets, so an odd length is followed by a pad byte that the length
        // does not count: a chunk of 5 bytes moves `at` by 8 + 5 + 1 = 14.
        at += 8 + length + (length & 1);
    }
    return {};
}
} // namespace

Result SoundReader::open(const QString& path) {
    // Set before anything can fail, because the messages of setOutput() and decodeMore() name the
    // file from it.
    path_ = path;
    const QString named = SoundFileLead(Shortened(path));
    const QFileInfo info(path);
    if (!info.exists())
        return Result::Failure(named + ReaderText::tr("does not exist"));
    // Only a regular file is opened: a FIFO would hold the export up.
    if (!info.isFile())
        return Result::Failure(named + ReaderText::tr("is not a sound file"));
    if (const QString damage = CheckRiffChunks(path); !damage.isEmpty())
        return Result::Failure(named + damage);
    // Without its limits the reader is never opened: they are what keeps it small.
    AVDictionary* options = nullptr;
    if (av_dict_set(&options, "probesize", ProbeBytes, 0) < 0 ||
        av_dict_set(&options, "max_probe_packets", ProbePackets, 0) < 0 ||
        av_dict_set(&options, "max_size", PacketBytes, 0) < 0) {
        av_dict_free(&options);
        return Result::Failure(ReaderText::tr("out of memory for the sound"));
    }
    int rc = avformat_open_input(&format_, QFile::encodeName(path).constData(), nullptr, &options);
    // avformat_open_input leaves the options nobody used in the dictionary, and it stays the
    // caller's to free whether the call worked or not; hence before `rc` is looked at.
    av_dict_free(&options);
    if (rc < 0)
        return Result::Failure(named + ReaderText::tr("cannot be read: %1").arg(AvError(rc)));
    // Checked from the header, before anything is decoded: a rate or a channel count no
    // recording has would make an export of gigabytes.
    for (unsigned i = 0; i < format_->nb_streams; ++i) {
        const AVCodecParameters* sound = format_->streams[i]->codecpar;
        if (sound->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        // A rate of 0, which is how FFmpeg shows an unknown one, is refused here as well.
        if (sound->sample_rate < LowestRate || sound->sample_rate > HighestRate)
            return Result::Failure(named +
                                   ReaderText::tr("has a sample rate of %1 Hz; a sound has 8000 to "
                                                  "384000 Hz")
                                       .arg(sound->sample_rate));
        if (sound->ch_layout.nb_channels < 1 || sound->ch_layout.nb_channels > MostChannels)
            return Result::Failure(named + ReaderText::tr("has %1 channels; a sound has 1 to %2")
                                               .arg(sound->ch_layout.nb_channels)
                                               .arg(MostChannels));
    }
    if ((rc = avformat_find_stream_info(format_, nullptr)) < 0)
        return Result::Failure(named + ReaderText::tr("cannot be read: %1").arg(AvError(rc)));
    const AVCodec* codec = nullptr;
    // The two -1 mean no preferred and no related stream. The result is negative both when there
    // is no audio stream and when FFmpeg has no decoder for it, so both end in the same message.
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream_ < 0 || !codec)
        return Result::Failure(named + ReaderText::tr("holds no sound"));
    AVStream* stream = format_->streams[stream_];
    decoder_ = avcodec_alloc_context3(codec);
    if (!decoder_ || avcodec_parameters_to_context(decoder_, stream->codecpar) < 0 ||
        (rc = avcodec_open2(decoder_, codec, nullptr)) < 0)
        return Result::Failure(named + ReaderText::tr("cannot be decoded"));
    // The stream's own duration comes first, counted in its time base: 96000 units of 1/48000 s
    // are 2 seconds. The container's duration, in units of 1/AV_TIME_BASE s, is the fallback. If
    // neither is known, `seconds_` stays 0 and the file is refused below.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        seconds_ = stream->duration * av_q2d(stream->time_base);
    else if (format_->duration > 0)
        seconds_ = double(format_->duration) / AV_TIME_BASE;
    if (!(seconds_ > 0))
        return Result::Failure(named + ReaderText::tr("holds no sound"));
    packet_ = av_packet_alloc();
    decoded_ = av_frame_alloc();
    if (!packet_ || !decoded_)
        return Result::Failure(ReaderText::tr("out of memory for the sound"));
    return {};
}

int SoundReader::sampleRate() const {
    return decoder_ ? decoder_->sample_rate : 0;
}
int SoundReader::channels() const {
    return decoder_ ? decoder_->ch_layout.nb_channels : 0;
}
// The caller owns the returned layout and should release it with av_channel_layout_uninit, since a
// custom channel order carries allocated memory. Without a decoder the layout has no channels.
AVChannelLayout SoundReader::channelLayout() const {
    AVChannelLayout layout{};
    if (!decoder_ || decoder_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&layout, decoder_ ? decoder_->ch_layout.nb_channels : 0);
    else
        av_channel_layout_copy(&layout, &decoder_->ch_layout);
    return layout;
}
AVSampleFormat SoundReader::sampleFormat() const {
    return decoder_ ? decoder_->sample_fmt : AV_SAMPLE_FMT_NONE;
}

// Needs an open() that succeeded: `decoder_` is used without a check.
Result SoundReader::setOutput(const AVChannelLayout& layout, AVSampleFormat format, int rate) {
    AVChannelLayout in;
    if (decoder_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&in, decoder_->ch_layout.nb_channels);
    else
        av_channel_layout_copy(&in, &decoder_->ch_layout);
    const int rc =
        swr_alloc_set_opts2(&swr_, const_cast<AVChannelLayout*>(&layout), format, rate, &in,
                            decoder_->sample_fmt, decoder_->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&in);
    if (rc < 0 || swr_init(swr_) < 0)
        return Result::Failure(SoundOfLead(Shortened(path_)) +
                               ReaderText::tr("cannot be converted"));
    outFormat_ = format;
    outChannels_ = layout.nb_channels;
    // The fade can be turned into samples only now that the output rate is known: at 48000 Hz,
    // from 2 s over 0.5 s gives `fadeFrom_` 96000 and `fadeLength_` 24000. The length is at least
    // 1 because applyFade() divides by it. A negative start leaves `fadeFrom_` at -1, which means
    // no fade.
    if (fadeFromSeconds_ >= 0) {
        fadeFrom_ = std::llround(fadeFromSeconds_ * rate);
        fadeLength_ = std::max(1LL, std::llround(fadeSeconds_ * rate));
    }
    if (!(fifo_ = av_audio_fifo_alloc(format, outChannels_, HeldSamples)))
        return Result::Failure(ReaderText::tr("out of memory for the sound"));
    return {};
}

// Buffers the output of one decoded frame, or, at the end of the file, what the resampler has
// left. A call may add nothing while the resampler fills up, so callers loop on the buffer's size.
// They must also stop at `ended_`, or the flush at the bottom would run again.
Result SoundReader::decodeMore() {
    while (!ended_) {
        // The decoder is asked for a frame before it is given a packet, because one packet can
        // yield several frames. AVERROR(EAGAIN) is its way of asking for the next packet.
        int rc = avcodec_receive_frame(decoder_, decoded_);
        if (rc == 0) {
            // An upper bound that includes samples the resampler kept from earlier calls; `got` is
            // the real number. From 44100 to 48000 Hz, 1024 samples become about 1115.
            const int room = swr_get_out_samples(swr_, decoded_->nb_samples);
            uint8_t** out = nullptr;
            if (av_samples_alloc_array_and_samples(&out, nullptr, outChannels_, room, outFormat_,
                                                   0) < 0) {
                av_frame_unref(decoded_);
                return Result::Failure(ReaderText::tr("out of memory for the sound"));
            }
            const int got =
                swr_convert(swr_, out, room, const_cast<const uint8_t**>(decoded_->extended_data),
                            decoded_->nb_samples);
            const bool kept = Keep(fifo_, out, got);
            // The samples are one block starting at out[0] and the pointer array is a second one,
            // so both are freed, in this order, and before the checks so that no return leaks
            // them.
            av_freep(&out[0]);
            av_freep(&out);
            av_frame_unref(decoded_);
            if (!kept)
                return Result::Failure(ReaderText::tr("out of memory for the sound"));
            if (got < 0)
                return Result::Failure(SoundOfLead(Shortened(path_)) +
                                       ReaderText::tr("cannot be converted"));
            return {};
        }
        if (rc == AVERROR_EOF) {
            ended_ = true;
            break;
        }
        if (rc != AVERROR(EAGAIN))
            return Result::Failure(SoundFileLead(Shortened(path_)) +
                                   ReaderText::tr("cannot be decoded: %1").arg(AvError(rc)));
        rc = av_read_frame(format_, packet_);
        if (rc == AVERROR_EOF) {
            // A null packet tells the decoder that no more input comes. It then hands out the
            // frames it still holds and after them AVERROR_EOF, which is what sets `ended_`.
            avcodec_send_packet(decoder_, nullptr);
            continue;
        }
        if (rc < 0)
            return Result::Failure(SoundFileLead(Shortened(path_)) +
                                   ReaderText::tr("cannot be read: %1").arg(AvError(rc)));
        // A packet of another stream is dropped; `rc` then still holds the success of
        // av_read_frame and passes the check below.
        if (packet_->stream_index == stream_)
            rc = avcodec_send_packet(decoder_, packet_);
        av_packet_unref(packet_);
        if (rc < 0 && rc != AVERROR(EAGAIN))
            return Result::Failure(SoundFileLead(Shortened(path_)) +
                                   ReaderText::tr("cannot be decoded: %1").arg(AvError(rc)));
    }
    // What the resampler still holds.
    const int room = swr_get_out_samples(swr_, 0);
    if (room > 0) {
        uint8_t** out = nullptr;
        if (av_samples_alloc_array_and_samples(&out, nullptr, outChannels_, room, outFormat_, 0) <
            0)
            return Result::Failure(ReaderText::tr("out of memory for the sound"));
        // A null input makes the resampler give up the samples its filter was holding back;
        // without this the last moment of the sound would be missing.
        const int got = swr_convert(swr_, out, room, nullptr, 0);
        const bool kept = Keep(fifo_, out, got);
        av_freep(&out[0]);
        av_freep(&out);
        if (!kept)
            return Result::Failure(ReaderText::tr("out of memory for the sound"));
    }
    return {};
}

Result SoundReader::read(AVFrame* frame, int samples) {
    while (av_audio_fifo_size(fifo_) < samples && !ended_) {
        if (Result result = decodeMore(); !result)
            return result;
    }
    const int got = av_audio_fifo_read(fifo_, reinterpret_cast<void**>(frame->extended_data),
                                       std::min(samples, av_audio_fifo_size(fifo_)));
    // With 1024 samples asked for and 300 left, 300 are read and the other 724 become silence. The
    // frame is full either way, and `position_` moves by 1024.
    if (got < samples)
        av_samples_set_silence(frame->extended_data, std::max(got, 0), samples - std::max(got, 0),
                               outChannels_, outFormat_);
    frame->nb_samples = samples;
    // Only a block that reaches past the fade's start is touched: with the start at 96000, a block
    // of 1024 at 95000 is, one at 94000 is not. This comes before `position_` moves on, as
    // applyFade() counts from the block's first sample.
    if (fadeFrom_ >= 0 && position_ + samples > fadeFrom_)
        applyFade(frame, samples);
    position_ += samples;
    return {};
}

Result SoundReader::append(QByteArray& to, int samples) {
    while (av_audio_fifo_size(fifo_) < samples && !ended_) {
        if (Result result = decodeMore(); !result)
            return result;
    }
    const int got = std::min(samples, av_audio_fifo_size(fifo_));
    // Nothing left is a success that leaves `to` as it was; finished() tells a caller that the end
    // was reached.
    if (got <= 0)
        return {};
    // The size of one sample across all channels: 16-bit stereo takes 2 * 2 = 4 bytes, so 480
    // samples add 1920.
    const int bytesPerSample = av_get_bytes_per_sample(outFormat_) * outChannels_;
    const qsizetype at = to.size();
    to.resize(at + qsizetype(got) * bytesPerSample);
    // Taken after the resize, which may move the bytes. It is a single pointer, and a planar
    // format would need one for each channel.
    void* data = to.data() + at;
    av_audio_fifo_read(fifo_, &data, got);
    position_ += got; // the player sets no fade
    return {};
}

bool SoundReader::finished() const {
    // `ended_` alone is not enough: it is set when decoding is over, while the buffer may still
    // hold samples nobody has read.
    return ended_ && (!fifo_ || av_audio_fifo_size(fifo_) == 0);
}

void SoundReader::setFadeOut(double fromSeconds, double seconds) {
    // Only stored here; setOutput() does the conversion, so a later call changes nothing.
    fadeFromSeconds_ = fromSeconds;
    fadeSeconds_ = seconds;
}

void SoundReader::applyFade(AVFrame* frame, int samples) {
    const bool planar = av_sample_fmt_is_planar(outFormat_);
    const AVSampleFormat packed = av_get_packed_sample_fmt(outFormat_);
    // A planar format has one plane for each channel, a packed one a single plane with the
    // channels side by side. Sample 3 of the second channel in stereo is thus index 3 of plane 1,
    // or index 3 * 2 + 1 = 7 of plane 0.
    const int planes = planar ? outChannels_ : 1;
    const int perSample = planar ? 1 : outChannels_;
    for (int i = 0; i < samples; ++i) {
        const long long into = position_ + i - fadeFrom_;
        if (into < 0)
            continue;
        // With a length of 4 the gains are 0.75, 0.5, 0.25 and 0: the first sample of the fade is
        // already quieter and the last is silent. Past the end the value would turn negative, and
        // the lower bound keeps it at silence.
        const double gain = std::max(0.0, double(fadeLength_ - 1 - into) / fadeLength_);
        for (int plane = 0; plane < planes; ++plane) {
            uint8_t* data = frame->extended_data[plane];
            for (int c = 0; c < perSample; ++c) {
                const std::ptrdiff_t at = std::ptrdiff_t(i) * perSample + c;
                switch (packed) {
                case AV_SAMPLE_FMT_FLT:
                    reinterpret_cast<float*>(data)[at] *= float(gain);
                    break;
                case AV_SAMPLE_FMT_DBL:
                    reinterpret_cast<double*>(data)[at] *= gain;
                    break;
                case AV_SAMPLE_FMT_S16:
                    // The gain is never above 1, so the rounded product still fits the integer
                    // type.
                    reinterpret_cast<int16_t*>(data)[at] =
                        int16_t(std::lround(reinterpret_cast<int16_t*>(data)[at] * gain));
                    break;
                case AV_SAMPLE_FMT_S32:
                    reinterpret_cast<int32_t*>(data)[at] =
                        int32_t(std::llround(reinterpret_cast<int32_t*>(data)[at] * gain));
                    break;
                default:
                    break;
                }
            }
        }
    }
}

} // namespace rollvane
