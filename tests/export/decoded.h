#pragma once
// Reads back what an export wrote, through FFmpeg's libraries: the streams and every
// video frame as straight RGBA.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace rollvane::test {

struct DecodedMedia {
    QString error;
    QString videoCodec;
    QString pixelFormat; // of the decoded frames
    QString codecTag;    // the container's four letters for it
    int profile = -1;
    int width = 0;
    int height = 0;
    int rateNum = 0;
    int rateDen = 0;
    int realRateNum = 0; // the stream's r_frame_rate, as ffprobe shows it
    int realRateDen = 0;
    int primaries = 0; // AVColorPrimaries and the like, as numbers
    int transfer = 0;
    int matrix = 0;
    int range = 0;
    std::vector<QImage> frames; // Format_ARGB32, straight alpha
    int fieldOrder = 0;         // the stream's AVFieldOrder, as a number
    int interlacedFrames = 0;   // decoded frames flagged interlaced
    int topFieldFirstFrames = 0;
    QString audioCodec;
    double audioSeconds = 0;       // of the decoded sound
    std::vector<float> audioPeaks; // the largest |sample| (0..1) of each tenth of a second
    int audioRate = 0;
    int audioChannels = 0;
    QString audioLayout; // FFmpeg's name for the channels: "stereo", "5.1"
    // Decoded samples inside what the container presents (an MP4's edit list ends the
    // sound within its last coded frame, whose padding a decoder still gives out).
    long long audioSamplesPresented = 0;
};

// `alphaDecoder` decodes VP9 with libvpx, which gives the alpha plane. With `each`, every
// frame is handed to it in order instead of being kept in `frames` (for large frames).
DecodedMedia Decode(const QString& path, bool alphaDecoder = false,
                    const std::function<void(const QImage&)>& each = {});

// The video packets of a file as its demuxer gives them: timing, key flag, bytes, and the
// Matroska BlockAdditional each carries (its BlockAddID, then its bytes). `duration`: the
// container's, in AV_TIME_BASE units.
struct VideoPacket {
    qint64 pts = 0;
    bool key = false;
    QByteArray data;
    quint64 additionalId = 0;
    QByteArray additional;
};
std::vector<VideoPacket> VideoPackets(const QString& path, qint64* duration = nullptr);

// Writes a 16-bit PCM WAV of a tone, the same in every channel (no channel mask: the
// default layout for their number).
bool WriteToneWav(const QString& path, double seconds, int rate = 44100, int channels = 1);

} // namespace rollvane::test
