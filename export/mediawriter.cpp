#include "export/mediawriter.h"

#include "core/io/wholefile.h"
#include "export/soundreader.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <numeric>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace rollvane {

AVPixelFormat PixelFormatFor(ExportFormat format, ExportBackground background) {
    switch (format) {
    case ExportFormat::Mp4:
        return AV_PIX_FMT_YUV420P;
    case ExportFormat::Mov:
        return AV_PIX_FMT_YUVA444P10LE;
    case ExportFormat::Webm:
        return background == ExportBackground::Transparent ? AV_PIX_FMT_YUVA420P
                                                           : AV_PIX_FMT_YUV420P;
    case ExportFormat::Gif:
        return AV_PIX_FMT_PAL8;
    case ExportFormat::PngSequence:
        return AV_PIX_FMT_RGBA;
    }
    return AV_PIX_FMT_NONE;
}

namespace {
const char* SoundEncoderFor(ExportFormat format) {
    return format == ExportFormat::Mp4 ? "aac" : format == ExportFormat::Webm ? "libopus" : nullptr;
}
} // namespace

AVChannelLayout SoundLayoutFor(ExportFormat format, const AVChannelLayout& layout) {
    AVChannelLayout out{};
    const int channels = layout.nb_channels;
    if (channels <= 2 || format == ExportFormat::Mov) {
        if (layout.order == AV_CHANNEL_ORDER_NATIVE)
            av_channel_layout_copy(&out, &layout);
        else
            av_channel_layout_default(&out, std::max(1, channels));
        return out;
    }
    // Whether the codec takes these channels is the codec's to say: an encoder opened
    // with them, and nothing encoded.
    const AVCodec* codec =
        SoundEncoderFor(format) ? avcodec_find_encoder_by_name(SoundEncoderFor(format)) : nullptr;
    // AAC's channel configurations have no 7 channels: FFmpeg's encoder takes them but
    // writes a stream that decoders give out with no layout.
    const bool carried = channels <= 8 && !(format == ExportFormat::Mp4 && channels == 7);
    AVCodecContext* trial = codec && carried ? avcodec_alloc_context3(codec) : nullptr;
    bool kept = false;
    if (trial) {
        if (layout.order == AV_CHANNEL_ORDER_NATIVE)
            av_channel_layout_copy(&trial->ch_layout, &layout);
        else
            av_channel_layout_default(&trial->ch_layout, channels);
        trial->sample_rate = 48000;
        trial->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
        trial->bit_rate = 96000 * channels;
        trial->time_base = AVRational{1, 48000};
        kept = avcodec_open2(trial, codec, nullptr) == 0;
        if (kept)
            av_channel_layout_copy(&out, &trial->ch_layout);
        avcodec_free_context(&trial);
    }
    if (!kept)
        av_channel_layout_default(&out, 2);
    return out;
}

namespace {
const char* VideoEncoderFor(ExportFormat format) {
    switch (format) {
    case ExportFormat::Mp4:
        return "libx264";
    case ExportFormat::Mov:
        return "prores_ks";
    case ExportFormat::Webm:
        return "libvpx-vp9";
    case ExportFormat::Gif:
        return "gif";
    case ExportFormat::PngSequence:
        return "png";
    }
    return "";
}

const char* MuxerFor(ExportFormat format) {
    switch (format) {
    case ExportFormat::Mp4:
        return "mp4";
    case ExportFormat::Mov:
        return "mov";
    case ExportFormat::Webm:
        return "webm";
    case ExportFormat::Gif:
        return "gif";
    case ExportFormat::PngSequence:
        return nullptr;
    }
    return nullptr;
}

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
Result OutOfMemory(const char* what) {
    return Result::Failure(QStringLiteral("out of memory for the %1").arg(QLatin1String(what)));
}

// An encoder option that the encoder does not take is a fault to report, never to pass.
Result SetOption(AVCodecContext* codec, const char* name, const char* value) {
    const int rc = av_opt_set(codec->priv_data, name, value, 0);
    if (rc < 0)
        return Result::Failure(QStringLiteral("the %1 encoder does not take %2=%3: %4")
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
    return QStringLiteral("the file cannot be written: %1").arg(AvError(rc));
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
        return OutOfMemory("encoder");
    if (const char* muxer = MuxerFor(format)) {
        const int rc = avformat_alloc_output_context2(&out_, nullptr, muxer,
                                                      QFile::encodeName(path).constData());
        if (rc < 0 || !out_)
            return Result::Failure(QStringLiteral("cannot make the %1 container: %2")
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
        return OutOfMemory("output");
    }
    out_->flags |= AVFMT_FLAG_CUSTOM_IO;
    AVDictionary* options = nullptr;
    if (format == ExportFormat::Mp4)
        av_dict_set(&options, "movflags", "+faststart", 0);
    if (format == ExportFormat::Gif)
        av_dict_set(&options, "loop", "0", 0);
    if ((format == ExportFormat::Mp4 || format == ExportFormat::Mov) && audio_) {
        // The edit lists that cut the sound to the video (and skip AAC's priming) count
        // in the movie's time scale, 1/1000 s by default: the sound came out up to a
        // millisecond short. In a scale that holds both a sample and a frame, both are exact.
        const qint64 scale = std::lcm(qint64(audio_->sample_rate), qint64(rate.num));
        av_dict_set_int(&options, "movie_timescale",
                        scale <= std::numeric_limits<int>::max() ? scale : audio_->sample_rate, 0);
    }
    const int rc = avformat_write_header(out_, &options);
    av_dict_free(&options);
    if (rc < 0)
        return Result::Failure(CannotWrite(rc));
    headerWritten_ = true;
    return {};
}

Result MediaWriter::openVideo(QSize size, FrameRate rate) {
    const char* name = VideoEncoderFor(format_);
    const AVCodec* codec = avcodec_find_encoder_by_name(name);
    if (!codec)
        return Result::Failure(
            QStringLiteral("this FFmpeg has no %1 encoder").arg(QLatin1String(name)));
    if (!(video_ = avcodec_alloc_context3(codec)))
        return OutOfMemory("video encoder");
    video_->width = size.width();
    video_->height = size.height();
    video_->pix_fmt = PixelFormatFor(format_, background_);
    video_->time_base = AVRational{rate.den, rate.num};
    video_->framerate = AVRational{rate.num, rate.den};
    if (fields_ != ExportFields::Progressive) {
        // Coded as fields (x264's interlaced mode, ProRes' two pictures a frame).
        video_->flags |= AV_CODEC_FLAG_INTERLACED_DCT | AV_CODEC_FLAG_INTERLACED_ME;
        video_->field_order = fields_ == ExportFields::TopFirst ? AV_FIELD_TT : AV_FIELD_BB;
    }
    video_->sample_aspect_ratio = AVRational{1, 1};
    const qint64 pixels = qint64(size.width()) * size.height();
    const bool large = pixels > LargeFramePixels;
    const bool yuv = format_ == ExportFormat::Mp4 || format_ == ExportFormat::Mov ||
                     format_ == ExportFormat::Webm;
    // BT.709 Y'CbCr in limited range; the RGB formats are sRGB (BT.709 primaries, the
    // sRGB curve, full range).
    video_->color_primaries = AVCOL_PRI_BT709;
    video_->color_trc = yuv ? AVCOL_TRC_BT709 : AVCOL_TRC_IEC61966_2_1;
    video_->colorspace = yuv ? AVCOL_SPC_BT709 : AVCOL_SPC_RGB;
    video_->color_range = yuv ? AVCOL_RANGE_MPEG : AVCOL_RANGE_JPEG;
    // The first option the encoder does not take is reported once they are all set.
    Result options;
    const auto option = [&](const char* key, const char* value) {
        if (options)
            options = SetOption(video_, key, value);
    };
    switch (format_) {
    case ExportFormat::Mp4:
        option("preset", "medium");
        option("crf", "16");
        option("profile", "high");
        // A short look-ahead bounds the memory at 4K without costing visible quality
        // on a roll of still text.
        // Above 1080p every frame x264 holds (references, B-frames, look-ahead) costs
        // tens of MiB: one reference, no look-ahead and threads by slices keep a 4K
        // export near 300 MiB; a roll of still text loses little by it.
        // Up to 1080p x264's own choice of threads (one and a half a core) holds a frame
        // and its analysis each: four threads and a short look-ahead keep the speed and a
        // third of the memory. Interlaced: the field order from the first frame on, and the
        // picture structure in every frame, so that players (and demuxers) see it.
        {
            QByteArray params =
                large ? "ref=1:bframes=0:rc-lookahead=0:sync-lookahead=0:sliced-threads=1:threads=8"
                      : "rc-lookahead=10:sync-lookahead=0:threads=4";
            if (fields_ != ExportFields::Progressive)
                params += fields_ == ExportFields::TopFirst ? ":tff=1:pic-struct=1"
                                                            : ":bff=1:pic-struct=1";
            option("x264-params", params.constData());
        }
        video_->gop_size = std::max(1, int(2 * rate.value()));
        break;
    case ExportFormat::Mov:
        option("profile", "4444");
        option("vendor", "apl0");
        // Threads by slices of one frame: by frames, each thread holds a frame of 8 bytes
        // a pixel and its packet (3 GiB at 4K with every core).
        video_->thread_type = FF_THREAD_SLICE;
        video_->thread_count = FrameThreads();
        break;
    case ExportFormat::Webm:
        option("deadline", "good");
        option("cpu-used", "4");
        option("crf", "20");
        option("row-mt", "1");
        // libvpx holds 25 frames ahead by default, twice with alpha (a second encoder for
        // it): 2.2 GiB at 4K. Without them a roll of text loses little.
        option("lag-in-frames", "0");
        video_->bit_rate = 0;
        // Each thread holds some 6 MiB of its own at 1080p; up to that size more than four
        // encode no faster, and four keep the export below 300 MiB up to 2048x1080.
        video_->thread_count = std::min(large ? 8 : 4, FrameThreads());
        video_->gop_size = std::max(1, int(2 * rate.value()));
        break;
    case ExportFormat::Gif:
        break;
    case ExportFormat::PngSequence:
        // PNG's deflate is the slow part: frames are compressed on several threads (each
        // holding a frame and its packet), so the images come out some frames late.
        video_->thread_type = FF_THREAD_FRAME;
        video_->thread_count = PngThreads(pixels);
        break;
    }
    if (!options)
        return options;
    if (out_ && (out_->oformat->flags & AVFMT_GLOBALHEADER))
        video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int rc = avcodec_open2(video_, codec, nullptr);
    if (rc == AVERROR(ENOMEM))
        return OutOfMemory("video encoder");
    if (rc < 0)
        return Result::Failure(QStringLiteral("the %1 encoder refuses %2x%3 at %4 fps: %5")
                                   .arg(QLatin1String(name))
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(FrameRateText(rate), AvError(rc)));
    if (out_) {
        if (!(videoStream_ = avformat_new_stream(out_, nullptr)))
            return OutOfMemory("video stream");
        videoStream_->time_base = video_->time_base;
        videoStream_->avg_frame_rate = video_->framerate;
        if ((rc = avcodec_parameters_from_context(videoStream_->codecpar, video_)) < 0)
            return Result::Failure(
                QStringLiteral("cannot describe the video stream: %1").arg(AvError(rc)));
    }
    return {};
}

Result MediaWriter::openSound() {
    const char* name = format_ == ExportFormat::Mp4    ? "aac"
                       : format_ == ExportFormat::Webm ? "libopus"
                       : sound_->sampleFormat() == AV_SAMPLE_FMT_U8 ||
                               sound_->sampleFormat() == AV_SAMPLE_FMT_S16 ||
                               sound_->sampleFormat() == AV_SAMPLE_FMT_U8P ||
                               sound_->sampleFormat() == AV_SAMPLE_FMT_S16P
                           ? "pcm_s16le"
                           : "pcm_s24le";
    const AVCodec* codec = avcodec_find_encoder_by_name(name);
    if (!codec)
        return Result::Failure(
            QStringLiteral("this FFmpeg has no %1 encoder").arg(QLatin1String(name)));
    if (!(audio_ = avcodec_alloc_context3(codec)))
        return OutOfMemory("sound encoder");
    {
        AVChannelLayout file = sound_->channelLayout();
        audio_->ch_layout = SoundLayoutFor(format_, file);
        av_channel_layout_uninit(&file);
    }
    const int channels = std::max(2, audio_->ch_layout.nb_channels);
    int rate = sound_->sampleRate();
    if (format_ == ExportFormat::Webm)
        rate = 48000; // Opus runs at 48 kHz
    else if (format_ == ExportFormat::Mp4 && codec->supported_samplerates) {
        bool supported = false;
        for (const int* r = codec->supported_samplerates; *r; ++r)
            supported |= *r == rate;
        if (!supported)
            rate = 48000;
    }
    audio_->sample_rate = rate;
    audio_->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    audio_->time_base = AVRational{1, rate};
    if (format_ == ExportFormat::Mp4)
        audio_->bit_rate = 128000 * channels; // 256 kb/s for stereo
    if (format_ == ExportFormat::Webm)
        audio_->bit_rate = 80000 * channels;
    if (out_->oformat->flags & AVFMT_GLOBALHEADER)
        audio_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int rc = avcodec_open2(audio_, codec, nullptr);
    if (rc == AVERROR(ENOMEM))
        return OutOfMemory("sound encoder");
    if (rc < 0)
        return Result::Failure(QStringLiteral("the %1 encoder refuses the sound: %2")
                                   .arg(QLatin1String(name), AvError(rc)));
    if (!(audioStream_ = avformat_new_stream(out_, nullptr)))
        return OutOfMemory("sound stream");
    audioStream_->time_base = audio_->time_base;
    if ((rc = avcodec_parameters_from_context(audioStream_->codecpar, audio_)) < 0)
        return Result::Failure(
            QStringLiteral("cannot describe the sound stream: %1").arg(AvError(rc)));
    if (Result result = sound_->setOutput(audio_->ch_layout, audio_->sample_fmt, rate); !result)
        return result;
    if (!(soundFrame_ = av_frame_alloc()))
        return OutOfMemory("sound");
    soundFrame_->format = audio_->sample_fmt;
    av_channel_layout_copy(&soundFrame_->ch_layout, &audio_->ch_layout);
    soundFrame_->sample_rate = rate;
    soundFrame_->nb_samples = audio_->frame_size > 0 ? audio_->frame_size : 1024;
    if (av_frame_get_buffer(soundFrame_, 0) < 0)
        return Result::Failure(QStringLiteral("out of memory for the sound"));
    return {};
}

Result MediaWriter::drain(AVCodecContext* codec, AVStream* stream) {
    for (;;) {
        int rc = avcodec_receive_packet(codec, packet_);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return {};
        if (rc < 0)
            return Result::Failure(QStringLiteral("encoding failed: %1").arg(AvError(rc)));
        if (!out_) {
            rc = 0;
            continue;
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
    const int frameSize = audio_->frame_size > 0 ? audio_->frame_size : 1024;
    while (soundWritten_ < samples) {
        if (av_frame_make_writable(soundFrame_) < 0)
            return Result::Failure(QStringLiteral("out of memory for the sound"));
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
                QStringLiteral("encoding the sound failed: %1").arg(AvError(rc)));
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
            QStringLiteral("encoding frame %1 failed: %2").arg(index).arg(AvError(rc)));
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
            return Result::Failure(QStringLiteral("encoding failed: %1").arg(AvError(rc)));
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
        return Result::Failure(QStringLiteral("image %1 cannot be written: %2")
                                   .arg(index)
                                   .arg(qt_error_string(error)));
    return {};
}

Result MediaWriter::finish() {
    finished_ = true;
    if (!out_) {
        avcodec_send_frame(video_, nullptr);
        return writeImages();
    }
    if (audio_) {
        if (Result result = writeSoundUntil(soundTotal_); !result)
            return result;
        avcodec_send_frame(audio_, nullptr);
        if (Result result = drain(audio_, audioStream_); !result)
            return result;
    }
    avcodec_send_frame(video_, nullptr);
    if (Result result = drain(video_, videoStream_); !result)
        return result;
    int rc = av_write_trailer(out_);
    if (rc < 0)
        return Result::Failure(CannotWrite(rc));
    avio_flush(out_->pb);
    if (out_->pb->error < 0)
        return Result::Failure(CannotWrite(out_->pb->error));
    return {};
}

} // namespace rollvane
