/*
 * Turns media files into plain values that a test can compare, and writes a simple sound file to
 * feed in. Decode demuxes a file, sends the packets of its first video and first audio stream
 * through FFmpeg decoders, and gathers frames, colour tags, peaks and sample counts in one
 * DecodedMedia. An Input holds the FFmpeg objects of such a run, and a running sample count passes
 * from one Receive call to the next, so packets must go through in file order and the decoders be
 * drained last. VideoPackets stops at the demuxer and returns the still encoded packets, while
 * WriteToneWav builds a WAV in memory byte by byte.
 */
#include "tests/export/decoded.h"

#include <QFile>

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/intreadwrite.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace rollvane::test {

namespace {
// Owns what one Decode call allocates, so each early return there cleans up through the
// destructor. The free functions accept members that are still null, which is the case when
// opening failed or there is no audio.
struct Input {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    SwsContext* sws = nullptr;
    std::function<void(const QImage&)> each;
    long long audioEnd = 0; // in samples: where the container ends the sound, 0 if it does not
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    ~Input() {
        sws_freeContext(sws);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        avformat_close_input(&format);
    }
};

// Returns null when the decoder can't be opened, since avcodec_free_context also clears the
// pointer. The caller owns the result.
AVCodecContext* OpenDecoder(AVStream* stream, const AVCodec* codec) {
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(ctx, stream->codecpar);
    if (avcodec_open2(ctx, codec, nullptr) < 0)
        avcodec_free_context(&ctx);
    return ctx;
}

void TakeVideo(Input& in, DecodedMedia& out) {
    AVFrame* f = in.frame;
    // These tags are overwritten by each frame, so the last frame's values remain, while the
    // interlace counters below add up over the whole stream.
    out.pixelFormat = QString::fromLatin1(av_get_pix_fmt_name(AVPixelFormat(f->format)));
    out.primaries = f->color_primaries;
    out.transfer = f->color_trc;
    out.matrix = f->colorspace;
    out.range = f->color_range;
    out.interlacedFrames += f->interlaced_frame ? 1 : 0;
    out.topFieldFirstFrames += f->interlaced_frame && f->top_field_first ? 1 : 0;
    // The scaler is built from the first frame's size, format and colour tags and then reused.
    // Source and target sizes are equal, so it only converts pixels.
    if (!in.sws) {
        in.sws = sws_getContext(f->width, f->height, AVPixelFormat(f->format), f->width, f->height,
                                AV_PIX_FMT_BGRA, SWS_POINT | SWS_ACCURATE_RND, nullptr, nullptr,
                                nullptr);
        const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(AVPixelFormat(f->format));
        // RGB and palette frames carry no YUV data, so there is no matrix or range to set for
        // them.
        if (!(d->flags & AV_PIX_FMT_FLAG_RGB) && AVPixelFormat(f->format) != AV_PIX_FMT_PAL8) {
            // As a player or an editor reads the frame: by its own tags, BT.601 when it
            // has none (libswscale's default), limited range unless it says full.
            const int* matrix = sws_getCoefficients(f->colorspace);
            // The target is full range RGB. Brightness 0 and 1 << 16, which is 1.0 in 16.16 fixed
            // point, leave brightness, contrast and saturation unchanged.
            sws_setColorspaceDetails(in.sws, matrix, f->color_range == AVCOL_RANGE_JPEG ? 1 : 0,
                                     sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
        }
    }
    // Format_ARGB32 is a 32-bit value whose bytes lie as B, G, R, A on a little-endian machine,
    // which matches AV_PIX_FMT_BGRA. A new image per frame gives each stored frame its own pixels.
    QImage image(f->width, f->height, QImage::Format_ARGB32);
    uint8_t* dst[1] = {image.bits()};
    const int stride[1] = {int(image.bytesPerLine())};
    sws_scale(in.sws, f->data, f->linesize, 0, f->height, dst, stride);
    // With a callback, out.frames stays empty, so a long file needn't be held in memory.
    if (in.each)
        in.each(image);
    else
        out.frames.push_back(image);
}

// The first channel's peaks per tenth of a second, `done` samples being decoded before.
void TakePeaks(const AVFrame* f, int rate, long long done, std::vector<float>& peaks) {
    const auto format = AVSampleFormat(f->format);
    const bool planar = av_sample_fmt_is_planar(format);
    // Planar audio keeps the first channel alone in plane 0. Interleaved stereo has a stride of 2,
    // so sample 5 of the first channel is at index 10.
    const int stride = planar ? 1 : f->ch_layout.nb_channels;
    for (int i = 0; i < f->nb_samples; ++i) {
        float v = 0;
        // Mapping to the packed format lets one case serve both the planar and the interleaved
        // variant. Other formats leave v at 0 and so add silent peaks.
        switch (av_get_packed_sample_fmt(format)) {
        case AV_SAMPLE_FMT_FLT:
            v = reinterpret_cast<const float*>(f->extended_data[0])[i * stride];
            break;
        case AV_SAMPLE_FMT_S16:
            v = reinterpret_cast<const int16_t*>(f->extended_data[0])[i * stride] / 32768.0f;
            break;
        case AV_SAMPLE_FMT_S32:
            v = float(reinterpret_cast<const int32_t*>(f->extended_data[0])[i * stride] /
                      2147483648.0);
            break;
        default:
            break;
        }
        // Multiplying before dividing keeps the integer result exact: at 48000 Hz, sample 4799
        // falls in tenth 0 and sample 4800 in tenth 1. The max avoids a division by zero.
        const std::size_t tenth = std::size_t((done + i) * 10 / std::max(1, rate));
        if (peaks.size() <= tenth)
            peaks.resize(tenth + 1, 0.0f);
        peaks[tenth] = std::max(peaks[tenth], std::abs(v));
    }
}

// Takes frames until the decoder wants more input or has ended. TakePeaks must see samples before
// this frame's count is added, because it needs the frame's starting position.
void Receive(Input& in, AVCodecContext* ctx, DecodedMedia& out, long long& samples) {
    while (avcodec_receive_frame(ctx, in.frame) == 0) {
        if (ctx == in.video)
            TakeVideo(in, out);
        else {
            TakePeaks(in.frame, ctx->sample_rate, samples, out.audioPeaks);
            samples += in.frame->nb_samples;
            // The part of the frame inside the stream's presented time.
            const long long from = in.frame->pts == AV_NOPTS_VALUE ? 0 : in.frame->pts;
            const long long to = from + in.frame->nb_samples;
            // Without a known end the frame's own end is used, so the whole frame counts.
            const long long end = in.audioEnd > 0 ? in.audioEnd : to;
            // With an end at 48000, a frame from 47104 to 48128 adds 896 samples. One that starts
            // at or after the end adds 0.
            out.audioSamplesPresented += std::max(0LL, std::min(to, end) - from);
        }
        av_frame_unref(in.frame);
    }
}
} // namespace

// Failure is reported through the error field. A missing or unopenable audio decoder is no error:
// the sample counts and peaks then stay empty.
DecodedMedia Decode(const QString& path, bool alphaDecoder,
                    const std::function<void(const QImage&)>& each) {
    DecodedMedia out;
    Input in;
    in.each = each;
    if (avformat_open_input(&in.format, QFile::encodeName(path).constData(), nullptr, nullptr) <
            0 ||
        avformat_find_stream_info(in.format, nullptr) < 0) {
        out.error = QStringLiteral("cannot open ") + path;
        return out;
    }
    int videoIndex = -1, audioIndex = -1;
    for (unsigned i = 0; i < in.format->nb_streams; ++i) {
        AVStream* s = in.format->streams[i];
        // The index is set even if the decoder fails to open, so a later video stream isn't tried
        // instead.
        if (s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && videoIndex < 0) {
            // FFmpeg's own VP9 decoder ignores the alpha layer, which libvpx-vp9 decodes. If the
            // build lacks that decoder, codec is null, opening fails and Decode ends with the "no
            // video" error.
            const AVCodec* codec = alphaDecoder && s->codecpar->codec_id == AV_CODEC_ID_VP9
                                       ? avcodec_find_decoder_by_name("libvpx-vp9")
                                       : avcodec_find_decoder(s->codecpar->codec_id);
            videoIndex = int(i);
            out.fieldOrder = s->codecpar->field_order;
            in.video = OpenDecoder(s, codec);
            out.videoCodec = QString::fromLatin1(avcodec_get_name(s->codecpar->codec_id));
            char tag[AV_FOURCC_MAX_STRING_SIZE] = {};
            av_fourcc_make_string(tag, s->codecpar->codec_tag);
            out.codecTag = QString::fromLatin1(tag);
            out.profile = s->codecpar->profile;
            out.width = s->codecpar->width;
            out.height = s->codecpar->height;
            // Both halves test the same numerator, so the fraction always comes whole from one of
            // the two rates.
            out.rateNum = s->avg_frame_rate.num ? s->avg_frame_rate.num : s->r_frame_rate.num;
            out.rateDen = s->avg_frame_rate.num ? s->avg_frame_rate.den : s->r_frame_rate.den;
            out.realRateNum = s->r_frame_rate.num;
            out.realRateDen = s->r_frame_rate.den;
        } else if (s->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && audioIndex < 0) {
            audioIndex = int(i);
            in.audio = OpenDecoder(s, avcodec_find_decoder(s->codecpar->codec_id));
            out.audioCodec = QString::fromLatin1(avcodec_get_name(s->codecpar->codec_id));
            out.audioRate = s->codecpar->sample_rate;
            out.audioChannels = s->codecpar->ch_layout.nb_channels;
            char layout[64] = {};
            av_channel_layout_describe(&s->codecpar->ch_layout, layout, sizeof layout);
            out.audioLayout = QString::fromLatin1(layout);
            // The duration is a length, so the start time is added to get the end. With a time
            // base of 1/1000, start 0 and duration 2000 at 48000 Hz, the end is sample 96000.
            if (s->duration != AV_NOPTS_VALUE && s->duration > 0 && in.audio)
                in.audioEnd = av_rescale_q(
                    s->duration + (s->start_time == AV_NOPTS_VALUE ? 0 : s->start_time),
                    s->time_base, AVRational{1, s->codecpar->sample_rate});
            // Must match the time base the packets are rescaled to before sending. Frame
            // timestamps then count samples, as Receive assumes.
            if (in.audio)
                in.audio->pkt_timebase = AVRational{1, s->codecpar->sample_rate};
        }
    }
    if (!in.video) {
        out.error = QStringLiteral("no video in ") + path;
        return out;
    }
    long long samples = 0;
    while (av_read_frame(in.format, in.packet) >= 0) {
        AVCodecContext* ctx = in.packet->stream_index == videoIndex   ? in.video
                              : in.packet->stream_index == audioIndex ? in.audio
                                                                      : nullptr;
        // Packets of other streams have a null ctx, which would equal in.audio when there is no
        // audio decoder, hence the second test.
        if (ctx == in.audio && ctx) // timed in samples
            av_packet_rescale_ts(in.packet, in.format->streams[audioIndex]->time_base,
                                 AVRational{1, in.audio->sample_rate});
        if (ctx && avcodec_send_packet(ctx, in.packet) >= 0)
            Receive(in, ctx, out, samples);
        av_packet_unref(in.packet);
    }
    // A null packet switches a decoder to draining, which releases the frames it still holds back.
    // Without this the last frames would be lost.
    for (AVCodecContext* ctx : {in.video, in.audio}) {
        if (!ctx)
            continue;
        avcodec_send_packet(ctx, nullptr);
        Receive(in, ctx, out, samples);
    }
    // Counts all decoded samples, including those past the container's end that
    // audioSamplesPresented leaves out.
    if (in.audio && in.audio->sample_rate > 0)
        out.audioSeconds = double(samples) / in.audio->sample_rate;
    return out;
}

// Writes a 440 Hz sine as 16-bit PCM, the same in each channel, at about a quarter of full scale.
// Half a second at 48000 Hz in stereo gives 24000 samples per channel and 96000 data bytes. False
// means the file couldn't be opened or took fewer bytes than given.
bool WriteToneWav(const QString& path, double seconds, int rate, int channels) {
    const quint32 samples = quint32(std::lround(seconds * rate));
    QByteArray data;
    data.reserve(int(samples * 2 * quint32(channels)));
    for (quint32 i = 0; i < samples; ++i) {
        const qint16 v = qint16(8000 * std::sin(2 * M_PI * 440.0 * i / rate));
        for (int c = 0; c < channels; ++c) {
            data.append(char(v & 0xFF));
            data.append(char((v >> 8) & 0xFF));
        }
    }
    auto le32 = [](quint32 v) {
        const char bytes[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        return QByteArray(bytes, 4);
    };
    auto le16 = [](quint16 v) {
        const char bytes[2] = {char(v), char(v >> 8)};
        return QByteArray(bytes, 2);
    };
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the data. For 48000 Hz stereo the byte rate is 192000 and
    // the block size 4.
    QByteArray wav = "RIFF" + le32(36 + quint32(data.size())) + "WAVEfmt " + le32(16) + le16(1) +
                     le16(quint16(channels)) + le32(quint32(rate)) +
                     le32(quint32(rate) * 2 * quint32(channels)) + le16(quint16(2 * channels)) +
                     le16(16) + "data" + le32(quint32(data.size())) + data;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(wav) == wav.size();
}

// Lists packets in the order the container stores them, which is decoding order and not
// necessarily ascending pts. The list is empty if the file can't be opened, and duration is then
// left untouched; otherwise it is in FFmpeg's AV_TIME_BASE units, microseconds.
std::vector<VideoPacket> VideoPackets(const QString& path, qint64* duration) {
    std::vector<VideoPacket> packets;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return packets;
    if (avformat_find_stream_info(format, nullptr) >= 0) {
        // Negative when there is no video stream, so no packet matches below.
        const int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (duration)
            *duration = format->duration;
        AVPacket* packet = av_packet_alloc();
        while (packet && av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == video) {
                VideoPacket p;
                p.pts = packet->pts;
                p.key = packet->flags & AV_PKT_FLAG_KEY;
                // A deep copy, needed because the packet's buffer is released at the end of each
                // pass.
                p.data = QByteArray(reinterpret_cast<const char*>(packet->data), packet->size);
                std::size_t size = 0;
                // The side data starts with an 8-byte big-endian id, followed by the payload: 20
                // bytes give the id and 12 bytes of content. Anything shorter than 8 bytes is
                // ignored.
                if (const uint8_t* side = av_packet_get_side_data(
                        packet, AV_PKT_DATA_MATROSKA_BLOCKADDITIONAL, &size);
                    side && size >= 8) {
                    p.additionalId = AV_RB64(side);
                    p.additional =
                        QByteArray(reinterpret_cast<const char*>(side + 8), qsizetype(size - 8));
                }
                packets.push_back(p);
            }
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
    }
    avformat_close_input(&format);
    return packets;
}

} // namespace rollvane::test
