#pragma once
// Encodes the frames (and the sound) into the output through FFmpeg's libraries: one
// file for the video formats, one PNG file per frame for an image sequence.

#include "core/model/result.h"
#include "export/exportsettings.h"

#include <QString>

#include <memory>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/pixfmt.h>
}

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

namespace rollvane {

class AlphaPackets;
class SoundReader;

// The pixel format the format's encoder is given (see ExportFormatInfo).
AVPixelFormat PixelFormatFor(ExportFormat format, ExportBackground background);

// The channels the format's sound is written with for a sound of `layout`: its own
// where the format's codec carries them (ExportFormatInfo::soundChannelCounts: PCM in .mov
// any, Opus in .webm and AAC in .mp4 up to 8 channels, 5.1 among them), else stereo. Mono
// and stereo stay as they are.
AVChannelLayout SoundLayoutFor(ExportFormat format, const AVChannelLayout& layout);

// Frames above this many pixels (1920x1200) are large: fewer threads make and encode them.
constexpr qint64 LargeFramePixels = qint64(1920) * 1200;

// The frame threads of the ProRes encoder for frames of `pixels`: each holds a frame and
// a packet buffer of the largest frame ProRes allows (24 bytes a pixel together), as many
// as fit in 2 GiB, at most 4 above 1920x1200.
int ProResThreads(qint64 pixels);
// The frame threads of the PNG encoder: each holds a frame and its deflate state (12 bytes
// a pixel at most), as many as fit in 2 GiB, at most 8.
int PngThreads(qint64 pixels);
// The frame threads of the format's encoder, each holding a frame of `pixels` (0 for an
// encoder that holds no frames of its own on threads).
int EncoderFrameThreads(ExportFormat format, qint64 pixels);

// Allocates and opens the format's video encoder for frames of `pixelFormat`, with the
// export's options for the encoder (threads, rate control, look-ahead, colour tags, key
// frames); `globalHeader` for a container that takes the stream's headers once
// (ContainerWantsGlobalHeaders).
Result OpenVideoEncoder(AVCodecContext*& video, ExportFormat format, AVPixelFormat pixelFormat,
                        QSize size, FrameRate rate, ExportFields fields, bool globalHeader);
bool ContainerWantsGlobalHeaders(ExportFormat format);

class MediaWriter {
public:
    MediaWriter();
    ~MediaWriter();
    MediaWriter(const MediaWriter&) = delete;
    MediaWriter& operator=(const MediaWriter&) = delete;

    // `path` is the file to write, open as `fd` (for a PNG sequence: a file name with one
    // %0Nd in it, in an existing folder, and no descriptor). `sound` is null for none; it
    // is read up to the last frame. Every write is checked; the caller syncs and closes
    // the file once finish() succeeded.
    Result open(const QString& path, int fd, ExportFormat format, ExportBackground background,
                QSize size, FrameRate rate, int frameCount, SoundReader* sound);
    // Interlaced frames, flagged with their field order (before open()).
    void setFields(ExportFields fields) { fields_ = fields; }
    // A transparent picture whose alpha plane was coded beforehand (before open()): the
    // frames given are in the format's opaque pixel format (ExportFormatInfo::pixelFormat),
    // and each of the picture's packets carries the alpha plane's packet of its frame.
    void setAlphaPackets(AlphaPackets* alpha) { alpha_ = alpha; }
    // Frame `index` (0, 1, 2, ...), in PixelFormatFor(format, background) (but see
    // setAlphaPackets()).
    Result write(AVFrame* frame, int index);
    // Flushes the encoders and closes the output.
    Result finish();

    // The name of frame `index` of an image sequence written with `pattern`.
    static QString SequenceFileName(const QString& pattern, int index);

private:
    Result openVideo(QSize size, FrameRate rate);
    Result openSound();
    Result writeSoundUntil(long long samples);
    Result drain(AVCodecContext* codec, AVStream* stream);
    Result writeImages();
    Result writeImage(int index);

    QString path_;
    int fd_ = -1;
    ExportFormat format_ = ExportFormat::Mp4;
    ExportBackground background_ = ExportBackground::Black;
    AVFormatContext* out_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVStream* videoStream_ = nullptr;
    AVStream* audioStream_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* soundFrame_ = nullptr;
    SoundReader* sound_ = nullptr;
    AlphaPackets* alpha_ = nullptr;
    long long soundWritten_ = 0; // samples
    long long soundTotal_ = 0;
    FrameRate rate_;
    ExportFields fields_ = ExportFields::Progressive;
    bool headerWritten_ = false;
    bool finished_ = false;
};

} // namespace rollvane
