#include "export/mediawriter.h"

#include "core/io/wholefile.h"
#include "export/alphapackets.h"
#include "export/soundreader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <numeric>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

namespace rollvane {

AVPixelFormat PixelFormatFor(ExportFormat format, ExportBackground background) {
    const ExportFormatInfo& info = FormatInfo(format);
    return av_get_pix_fmt(background == ExportBackground::Transparent && info.alpha()
                              ? info.alphaPixelFormat
                              : info.pixelFormat);
}

namespace {
// Whether the format's sound encoder is opened with `layout`: whether the codec takes
// these channels is the codec's to say (an encoder opened with them, nothing encoded).
bool EncoderTakes(const ExportFormatInfo& info, const AVChannelLayout& layout) {
    const AVCodec* codec = avcodec_find_encoder_by_name(info.soundEncoder);
    AVCodecContext* trial = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!trial)
        return false;
    bool taken = av_channel_layout_copy(&trial->ch_layout, &layout) == 0;
    trial->sample_rate = CommonSoundRate;
    trial->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
    trial->bit_rate = qint64(info.soundBitRatePerChannel) * layout.nb_channels;
    trial->time_base = AVRational{1, CommonSoundRate};
    taken = taken && avcodec_open2(trial, codec, nullptr) == 0;
    avcodec_free_context(&trial);
    return taken;
}
} // namespace

AVChannelLayout SoundLayoutFor(ExportFormat format, const AVChannelLayout& layout) {
    const ExportFormatInfo& info = FormatInfo(format);
    const int channels = layout.nb_channels;
    AVChannelLayout own{};
    if (layout.order == AV_CHANNEL_ORDER_NATIVE)
        av_channel_layout_copy(&own, &layout);
    else
        av_channel_layout_default(&own, std::max(1, channels));
    // Mono and stereo stay as they are, and whatever PCM takes.
    if (channels <= 2 || info.soundChannelCounts == ~0u)
        return own;
    const bool carried = info.soundEncoder && channels < 32 &&
                         (info.soundChannelCounts & (1u << channels)) && EncoderTakes(info, own);
    if (!carried) {
        av_channel_layout_uninit(&own);
        av_channel_layout_default(&own, 2);
    }
    return own;
}

namespace {
int FrameThreads() {
    return std::clamp(QThread::idealThreadCount(), 1, 16);
}

// What the encoder's frame threads and look-ahead may hold, whatever the frame size.
constexpr qint64 MemoryBudget = qint64(2) << 30;

} // namespace

int ProResThreads(qint64 pixels) {
    const int most = pixels > LargeFramePixels ? std::min(4, FrameThreads()) : FrameThreads();
    return int(std::clamp<qint64>(MemoryBudget / std::max<qint64>(1, 24 * pixels), 1, most));
}

int PngThreads(qint64 pixels) {
    return int(std::clamp<qint64>(MemoryBudget / std::max<qint64>(1, 12 * pixels), 1,
                                  std::min(8, FrameThreads())));
}

namespace {
// What writing the film or the images says to the user, in the user's language; FFmpeg's
// own reasons stay as FFmpeg gives them.
struct WriterText {
    Q_DECLARE_TR_FUNCTIONS(rollvane::MediaWriter)
};

// An encoder option that the encoder does not take is a fault to report, never to pass.
Result SetOption(AVCodecContext* codec, const char* name, const char* value) {
    const int rc = av_opt_set(codec->priv_data, name, value, 0);
    if (rc < 0)
        return Result::Failure(WriterText::tr("the %1 encoder does not take %2=%3: %4")
                                   .arg(QLatin1String(codec->codec->name), QLatin1String(name),
                                        QLatin1String(value), AvError(rc)));
    return {};
}

// The container is written through the checked writer onto the descriptor the export
// made, so that a full disk fails the frame it happens at and the file can be synced.
int WriteToFile(void* opaque, uint8_t* data, int size) {
    const int fd = *static_cast<const int*>(opaque);
    if (const int error = WriteAll(fd, reinterpret_cast<const char*>(data), size))
        return AVERROR(error);
    return size;
}

int64_t SeekInFile(void* opaque, int64_t offset, int whence) {
    const int fd = *static_cast<const int*>(opaque);
    if (whence & AVSEEK_SIZE) {
        struct stat st;
        return ::fstat(fd, &st) == 0 ? int64_t(st.st_size) : AVERROR(errno);
    }
    const off_t at = ::lseek(fd, offset, whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : int64_t(at);
}

QString CannotWrite(int rc) {
    return WriterText::tr("the file cannot be written: %1").arg(AvError(rc));
}

// Tells the encoder that no frame follows, so that it gives out what it holds.
Result Flush(AVCodecContext* codec) {
    const int rc = avcodec_send_frame(codec, nullptr);
    if (rc < 0 && rc != AVERROR_EOF)
        return Result::Failure(WriterText::tr("encoding failed at the end: %1").arg(AvError(rc)));
    return {};
}
} // namespace

MediaWriter::MediaWriter() = default;

MediaWriter::~MediaWriter() {
    if (out_ && headerWritten_ && !finished_)
        av_write_trailer(out_);
    av_frame_free(&soundFrame_);
    av_packet_free(&packet_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    if (out_) {
        if (out_->pb) {
            av_freep(&out_->pb->buffer);
            avio_context_free(&out_->pb);
        }
        avformat_free_context(out_);
    }
}

QString MediaWriter::SequenceFileName(const QString& pattern, int index) {
    const QFileInfo info(pattern);
    SequencePattern numbered;
    bool isNumbered = false;
    if (!ParseSequencePattern(info.fileName(), numbered, isNumbered) || !isNumbered)
        return pattern;
    return info.path() + QLatin1Char('/') + numbered.name(index);
}

Result MediaWriter::open(const QString& path, int fd, ExportFormat format,
                         ExportBackground background, QSize size, FrameRate rate, int frameCount,
                         SoundReader* sound) {
    path_ = path;
    fd_ = fd;
    format_ = format;
    background_ = background;
    rate_ = rate;
    sound_ = sound;
    if (!(packet_ = av_packet_alloc()))
        return Result::Failure(WriterText::tr("out of memory for the encoder"));
    const ExportFormatInfo& info = FormatInfo(format);
    if (const char* muxer = info.muxer) {
        const int rc = avformat_alloc_output_context2(&out_, nullptr, muxer,
                                                      QFile::encodeName(path).constData());
        if (rc < 0 || !out_)
            return Result::Failure(WriterText::tr("cannot make the %1 container: %2")
                                       .arg(QLatin1String(muxer), AvError(rc)));
    }
    if (Result result = openVideo(size, rate); !result)
        return result;
    if (sound_ && out_) {
        if (Result result = openSound(); !result)
            return result;
        soundTotal_ = av_rescale(frameCount, qint64(audio_->sample_rate) * rate.den, rate.num);
    }
    if (!out_)
        return {};
    constexpr int BufferSize = 1 << 16;
    auto* buffer = static_cast<unsigned char*>(av_malloc(BufferSize));
    if (buffer)
        out_->pb =
            avio_alloc_context(buffer, BufferSize, 1, &fd_, nullptr, &WriteToFile, &SeekInFile);
    if (!out_->pb) {
        av_free(buffer);
        return Result::Failure(WriterText::tr("out of memory for the output"));
    }
    out_->flags |= AVFMT_FLAG_CUSTOM_IO;
    AVDictionary* options = nullptr;
    if (av_dict_parse_string(&options, info.muxerOptions, "=", ":", 0) < 0) {
        av_dict_free(&options);
        return Result::Failure(WriterText::tr("out of memory for the output"));
    }
    if (info.exactSoundTimescale && audio_) {
        // The edit lists that cut the sound to the video (and skip AAC's priming) count
        // in the movie's time scale, 1/1000 s by default: the sound came out up to a
        // millisecond short. In a scale that holds both a sample and a frame, both are exact.
        const qint64 scale = std::lcm(qint64(audio_->sample_rate), qint64(rate.num));
        if (av_dict_set_int(&options, "movie_timescale",
                            scale <= std::numeric_limits<int>::max() ? scale : audio_->sample_rate,
                            0) < 0) {
            av_dict_free(&options);
            return Result::Failure(WriterText::tr("out of memory for the output"));
        }
    }
    const int rc = avformat_write_header(out_, &options);
    av_dict_free(&options);
    if (rc < 0)
        return Result::Failure(CannotWrite(rc));
    headerWritten_ = true;
    return {};
}

namespace {
// What an encoder is tuned for.
struct VideoJob {
    qint64 pixels;
    bool large; // above LargeFramePixels
    ExportFields fields;
};

// The encoder options of one encoder; the first one it does not take is kept to report,
// once they are all set.
class EncoderOptions {
public:
    explicit EncoderOptions(AVCodecContext* codec)
        : codec_(codec) {}
    void set(const char* key, const char* value) {
        if (result_)
            result_ = SetOption(codec_, key, value);
    }
    Result result() const { return result_; }

private:
    AVCodecContext* codec_;
    Result result_;
};

Result TuneH264(AVCodecContext* video, const VideoJob& job) {
    EncoderOptions options(video);
    options.set("preset", "medium");
    options.set("crf", "16");
    options.set("profile", "high");
    // Up to 1920x1200 x264's own choice of threads (one and a half a core) holds a frame
    // and its analysis each: four threads and a short look-ahead keep the speed and a third
    // of the memory. Above it every frame x264 holds (references, B-frames, look-ahead)
    // costs tens of MiB: one reference, no look-ahead and threads by slices keep a 4K
    // export near 300 MiB. A roll of still text loses little by either. Interlaced: the
    // field order from the first frame on, and the picture structure in every frame, so
    // that players (and demuxers) see it.
    QByteArray params =
        job.large ? "ref=1:bframes=0:rc-lookahead=0:sync-lookahead=0:sliced-threads=1:threads=8"
                  : "rc-lookahead=10:sync-lookahead=0:threads=4";
    if (job.fields != ExportFields::Progressive)
        params +=
            job.fields == ExportFields::TopFirst ? ":tff=1:pic-struct=1" : ":bff=1:pic-struct=1";
    options.set("x264-params", params.constData());
    return options.result();
}

Result TuneProRes(AVCodecContext* video, const VideoJob&) {
    EncoderOptions options(video);
    options.set("profile", "4444");
    options.set("vendor", "apl0");
    // Threads by slices of one frame: by frames, each thread holds a frame of 8 bytes
    // a pixel and its packet (3 GiB at 4K with every core).
    video->thread_type = FF_THREAD_SLICE;
    video->thread_count = FrameThreads();
    return options.result();
}

Result TuneVp9(AVCodecContext* video, const VideoJob& job) {
    EncoderOptions options(video);
    options.set("deadline", "good");
    options.set("cpu-used", "4");
    options.set("crf", "20");
    options.set("row-mt", "1");
    // libvpx holds 25 frames ahead by default, twice with alpha (a second encoder for
    // it): 2.2 GiB at 4K. Without them a roll of text loses little.
    options.set("lag-in-frames", "0");
    video->bit_rate = 0;
    // Each thread holds some 6 MiB of its own at 1080p; up to 1920x1200 more than four
    // encode no faster, and four keep the export below 300 MiB up to that size.
    video->thread_count = std::min(job.large ? 8 : 4, FrameThreads());
    return options.result();
}

Result TunePng(AVCodecContext* video, const VideoJob& job) {
    // PNG's deflate is the slow part: frames are compressed on several threads (each
    // holding a frame and its packet), so the images come out some frames late.
    video->thread_type = FF_THREAD_FRAME;
    video->thread_count = PngThreads(job.pixels);
    return {};
}

// How each encoder the formats name is run; an encoder not here runs as FFmpeg sets it.
struct EncoderTuning {
    const char* encoder;
    Result (*tune)(AVCodecContext* video, const VideoJob& job);
    int (*frameThreads)(qint64 pixels); // its own frame threads, each holding a frame
};
constexpr EncoderTuning Tunings[] = {
    {"libx264", &TuneH264, nullptr},
    {"prores_ks", &TuneProRes, &ProResThreads},
    {"libvpx-vp9", &TuneVp9, nullptr},
    {"png", &TunePng, &PngThreads},
};

const EncoderTuning* TuningOf(const char* encoder) {
    for (const EncoderTuning& t : Tunings)
        if (std::strcmp(t.encoder, encoder) == 0)
            return &t;
    return nullptr;
}
} // namespace

int EncoderFrameThreads(ExportFormat format, qint64 pixels) {
    const EncoderTuning* tuning = TuningOf(FormatInfo(format).videoEncoder);
    return tuning && tuning->frameThreads ? tuning->frameThreads(pixels) : 0;
}

Result OpenVideoEncoder(AVCodecContext*& video, ExportFormat format, AVPixelFormat pixelFormat,
                        QSize size, FrameRate rate, ExportFields fields, bool globalHeader) {
    const ExportFormatInfo& info = FormatInfo(format);
    const char* name = info.videoEncoder;
    const AVCodec* codec = avcodec_find_encoder_by_name(name);
    if (!codec)
        return Result::Failure(
            WriterText::tr("this FFmpeg has no %1 encoder").arg(QLatin1String(name)));
    if (!(video = avcodec_alloc_context3(codec)))
        return Result::Failure(WriterText::tr("out of memory for the video encoder"));
    video->width = size.width();
    video->height = size.height();
    video->pix_fmt = pixelFormat;
    video->time_base = AVRational{rate.den, rate.num};
    video->framerate = AVRational{rate.num, rate.den};
    if (fields != ExportFields::Progressive) {
        // Coded as fields (x264's interlaced mode, ProRes' two pictures a frame).
        video->flags |= AV_CODEC_FLAG_INTERLACED_DCT | AV_CODEC_FLAG_INTERLACED_ME;
        video->field_order = fields == ExportFields::TopFirst ? AV_FIELD_TT : AV_FIELD_BB;
    }
    video->sample_aspect_ratio = AVRational{1, 1};
    // BT.709 Y'CbCr in limited range; the RGB formats are sRGB (BT.709 primaries, the
    // sRGB curve, full range).
    video->color_primaries = AVCOL_PRI_BT709;
    video->color_trc = info.yuv ? AVCOL_TRC_BT709 : AVCOL_TRC_IEC61966_2_1;
    video->colorspace = info.yuv ? AVCOL_SPC_BT709 : AVCOL_SPC_RGB;
    video->color_range = info.yuv ? AVCOL_RANGE_MPEG : AVCOL_RANGE_JPEG;
    if (info.keyframeSeconds > 0)
        video->gop_size = std::max(1, int(info.keyframeSeconds * rate.value()));
    const qint64 pixels = qint64(size.width()) * size.height();
    if (const EncoderTuning* tuning = TuningOf(name)) {
        if (Result tuned = tuning->tune(video, {pixels, pixels > LargeFramePixels, fields}); !tuned)
            return tuned;
    }
    if (globalHeader)
        video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int rc = avcodec_open2(video, codec, nullptr);
    if (rc == AVERROR(ENOMEM))
        return Result::Failure(WriterText::tr("out of memory for the video encoder"));
    if (rc < 0)
        return Result::Failure(WriterText::tr("the %1 encoder refuses %2x%3 at %4 fps: %5")
                                   .arg(QLatin1String(name))
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(FrameRateText(rate), AvError(rc)));
    return {};
}

bool ContainerWantsGlobalHeaders(ExportFormat format) {
    const char* muxer = FormatInfo(format).muxer;
    const AVOutputFormat* container = muxer ? av_guess_format(muxer, nullptr, nullptr) : nullptr;
    return container && (container->flags & AVFMT_GLOBALHEADER);
}

Result MediaWriter::openVideo(QSize size, FrameRate rate) {
    // With the alpha plane's packets made beforehand the picture is coded without it.
    const AVPixelFormat pixelFormat = alpha_ ? av_get_pix_fmt(FormatInfo(format_).pixelFormat)
                                             : PixelFormatFor(format_, background_);
    if (Result opened = OpenVideoEncoder(video_, format_, pixelFormat, size, rate, fields_,
                                         out_ && (out_->oformat->flags & AVFMT_GLOBALHEADER));
        !opened)
        return opened;
    if (out_) {
        int rc = 0;
        if (!(videoStream_ = avformat_new_stream(out_, nullptr)))
            return Result::Failure(WriterText::tr("out of memory for the video stream"));
        videoStream_->time_base = video_->time_base;
        videoStream_->avg_frame_rate = video_->framerate;
        if ((rc = avcodec_parameters_from_context(videoStream_->codecpar, video_)) < 0)
            return Result::Failure(
                WriterText::tr("cannot describe the video stream: %1").arg(AvError(rc)));
        // The stream is described as FFmpeg's libvpx encoder describes a transparent one,
        // from which the Matroska muxer writes the track's AlphaMode 1: decoders then look
        // for the alpha plane in each block's BlockAdditional.
        if (alpha_)
            videoStream_->codecpar->format = PixelFormatFor(format_, background_);
    }
    return {};
}

namespace {
// The sizes of the samples a sound decodes to: up to 16 bits, PCM keeps them in 16.
bool AtMost16Bits(AVSampleFormat format) {
    return format == AV_SAMPLE_FMT_U8 || format == AV_SAMPLE_FMT_S16 ||
           format == AV_SAMPLE_FMT_U8P || format == AV_SAMPLE_FMT_S16P;
}

// The samples a sound frame holds: the encoder's own frame size, else (PCM, which takes
// any) as many as FFmpeg's own tools send.
int SoundFrameSize(const AVCodecContext* codec) {
    constexpr int AnySize = 1024;
    return codec->frame_size > 0 ? codec->frame_size : AnySize;
}

// Whether `codec` takes sound at `rate`: any rate when it lists none.
bool TakesRate(const AVCodec* codec, int rate) {
    if (!codec->supported_samplerates)
        return true;
    for (const int* r = codec->supported_samplerates; *r; ++r)
        if (*r == rate)
            return true;
    return false;
}
} // namespace

Result MediaWriter::openSound() {
    const ExportFormatInfo& info = FormatInfo(format_);
    const char* name =
        AtMost16Bits(sound_->sampleFormat()) ? info.soundEncoder : info.deepSoundEncoder;
    const AVCodec* codec = avcodec_find_encoder_by_name(name);
    if (!codec)
        return Result::Failure(
            WriterText::tr("this FFmpeg has no %1 encoder").arg(QLatin1String(name)));
    if (!(audio_ = avcodec_alloc_context3(codec)))
        return Result::Failure(WriterText::tr("out of memory for the sound encoder"));
    {
        AVChannelLayout file = sound_->channelLayout();
        audio_->ch_layout = SoundLayoutFor(format_, file);
        av_channel_layout_uninit(&file);
    }
    const int channels = std::max(2, audio_->ch_layout.nb_channels);
    int rate = info.soundRate;
    if (!rate)
        rate = TakesRate(codec, sound_->sampleRate()) ? sound_->sampleRate() : CommonSoundRate;
    audio_->sample_rate = rate;
    audio_->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    audio_->time_base = AVRational{1, rate};
    // 256 kb/s for stereo AAC, 160 for Opus.
    if (info.soundBitRatePerChannel)
        audio_->bit_rate = qint64(info.soundBitRatePerChannel) * channels;
    if (out_->oformat->flags & AVFMT_GLOBALHEADER)
        audio_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int rc = avcodec_open2(audio_, codec, nullptr);
    if (rc == AVERROR(ENOMEM))
        return Result::Failure(WriterText::tr("out of memory for the sound encoder"));
    if (rc < 0)
        return Result::Failure(WriterText::tr("the %1 encoder refuses the sound: %2")
                                   .arg(QLatin1String(name), AvError(rc)));
    if (!(audioStream_ = avformat_new_stream(out_, nullptr)))
        return Result::Failure(WriterText::tr("out of memory for the sound stream"));
    audioStream_->time_base = audio_->time_base;
    if ((rc = avcodec_parameters_from_context(audioStream_->codecpar, audio_)) < 0)
        return Result::Failure(
            WriterText::tr("cannot describe the sound stream: %1").arg(AvError(rc)));
    if (Result result = sound_->setOutput(audio_->ch_layout, audio_->sample_fmt, rate); !result)
        return result;
    if (!(soundFrame_ = av_frame_alloc()))
        return Result::Failure(WriterText::tr("out of memory for the sound"));
    soundFrame_->format = audio_->sample_fmt;
    if (av_channel_layout_copy(&soundFrame_->ch_layout, &audio_->ch_layout) < 0)
        return Result::Failure(WriterText::tr("out of memory for the sound"));
    soundFrame_->sample_rate = rate;
    soundFrame_->nb_samples = SoundFrameSize(audio_);
    if (av_frame_get_buffer(soundFrame_, 0) < 0)
        return Result::Failure(WriterText::tr("out of memory for the sound"));
    return {};
}

Result MediaWriter::drain(AVCodecContext* codec, AVStream* stream) {
    for (;;) {
        int rc = avcodec_receive_packet(codec, packet_);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return {};
        if (rc < 0)
            return Result::Failure(WriterText::tr("encoding failed: %1").arg(AvError(rc)));
        if (alpha_ && codec == video_) {
            if (Result attached = alpha_->attachTo(packet_); !attached) {
                av_packet_unref(packet_);
                return attached;
            }
        }
        av_packet_rescale_ts(packet_, codec->time_base, stream->time_base);
        packet_->stream_index = stream->index;
        rc = av_interleaved_write_frame(out_, packet_);
        if (rc < 0)
            return Result::Failure(CannotWrite(rc));
    }
}

Result MediaWriter::writeSoundUntil(long long samples) {
    samples = std::min(samples, soundTotal_);
    const int frameSize = SoundFrameSize(audio_);
    while (soundWritten_ < samples) {
        if (av_frame_make_writable(soundFrame_) < 0)
            return Result::Failure(WriterText::tr("out of memory for the sound"));
        // The sound is cut at the last frame; a variable-size encoder ends on a short one.
        const int n = int(std::min<long long>(frameSize, soundTotal_ - soundWritten_));
        if (n < frameSize && !(audio_->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) &&
            audio_->frame_size > 0 &&
            !(audio_->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME))
            break;
        if (Result result = sound_->read(soundFrame_, n); !result)
            return result;
        soundFrame_->pts = soundWritten_;
        soundWritten_ += n;
        int rc = avcodec_send_frame(audio_, soundFrame_);
        if (rc < 0)
            return Result::Failure(
                WriterText::tr("encoding the sound failed: %1").arg(AvError(rc)));
        if (Result result = drain(audio_, audioStream_); !result)
            return result;
    }
    return {};
}

Result MediaWriter::write(AVFrame* frame, int index) {
    if (audio_) {
        const long long until =
            av_rescale(index + 1, qint64(audio_->sample_rate) * rate_.den, rate_.num);
        if (Result result = writeSoundUntil(until); !result)
            return result;
    }
    frame->pts = index;
    if (fields_ != ExportFields::Progressive) {
        frame->interlaced_frame = 1;
        frame->top_field_first = fields_ == ExportFields::TopFirst;
    }
    // Encoders such as prores_ks write the frame's own tags into every frame header, not
    // the stream's: untagged, a decoder falls back to BT.601 and shifts every colour.
    frame->color_primaries = video_->color_primaries;
    frame->color_trc = video_->color_trc;
    frame->colorspace = video_->colorspace;
    frame->color_range = video_->color_range;
    int rc = avcodec_send_frame(video_, frame);
    if (rc < 0)
        return Result::Failure(
            WriterText::tr("encoding frame %1 failed: %2").arg(index).arg(AvError(rc)));
    if (!out_)
        return writeImages();
    return drain(video_, videoStream_);
}

// Each packet the image encoder gives is one image, named by its frame; it may hold some
// back, and give several at once.
Result MediaWriter::writeImages() {
    for (;;) {
        const int rc = avcodec_receive_packet(video_, packet_);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return {};
        if (rc < 0)
            return Result::Failure(WriterText::tr("encoding failed: %1").arg(AvError(rc)));
        const Result written = writeImage(int(packet_->pts));
        av_packet_unref(packet_);
        if (!written)
            return written;
    }
}

// Written, synced and closed, every step checked: an image that reached only a cache is
// not reported as written.
Result MediaWriter::writeImage(int index) {
    const QByteArray name = QFile::encodeName(SequenceFileName(path_, index));
    int error = 0;
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        error = errno;
    else if ((error = WriteAll(fd, reinterpret_cast<const char*>(packet_->data), packet_->size)))
        ::close(fd);
    else
        error = SyncAndClose(fd);
    if (error)
        return Result::Failure(WriterText::tr("image %1 cannot be written: %2")
                                   .arg(index)
                                   .arg(qt_error_string(error)));
    return {};
}

Result MediaWriter::finish() {
    finished_ = true;
    // The images the encoder still holds (PNG's frame threads hold several) come out
    // once it is flushed.
    if (!out_) {
        if (Result flushed = Flush(video_); !flushed)
            return flushed;
        return writeImages();
    }
    if (audio_) {
        if (Result result = writeSoundUntil(soundTotal_); !result)
            return result;
        if (Result flushed = Flush(audio_); !flushed)
            return flushed;
        if (Result result = drain(audio_, audioStream_); !result)
            return result;
    }
    if (Result flushed = Flush(video_); !flushed)
        return flushed;
    if (Result result = drain(video_, videoStream_); !result)
        return result;
    if (alpha_) {
        if (Result result = alpha_->checkAllAttached(); !result)
            return result;
    }
    int rc = av_write_trailer(out_);
    if (rc < 0)
        return Result::Failure(CannotWrite(rc));
    avio_flush(out_->pb);
    if (out_->pb->error < 0)
        return Result::Failure(CannotWrite(out_->pb->error));
    return {};
}

} // namespace rollvane
