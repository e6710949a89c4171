#pragma once
// The alpha plane of a transparent VP9 export, coded in a pass of its own before the
// picture. FFmpeg's libvpx encoder codes a yuva420p frame with a second libvpx encoder of
// the frame's size for the alpha plane, and the two alive at once hold twice the memory
// of one (516 MiB at 1080p). Here the first pass codes the alpha plane alone, as that
// second encoder does (the plane as the luma of a yuv420p frame, chroma 128, the
// picture's encoder options), and keeps its packets in a file without a name beside the
// output; that encoder is freed, and the second pass gives each of the picture's packets
// the alpha plane's packet of the same frame, as Matroska's BlockAdditional.

#include "core/model/result.h"
#include "export/exportsettings.h"

#include <QSize>

#include <cstdint>
#include <vector>

struct AVBufferRef;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace rollvane {

class AlphaPackets {
public:
    AlphaPackets() = default;
    ~AlphaPackets();
    AlphaPackets(const AlphaPackets&) = delete;
    AlphaPackets& operator=(const AlphaPackets&) = delete;

    // The first pass: the packets go to `fd`, an empty file open for reading and writing,
    // which is closed with this object.
    Result open(int fd, ExportFormat format, QSize size, FrameRate rate);
    // Codes the alpha plane of frame `index` (0, 1, 2, ...), a gray8 frame.
    Result encode(AVFrame* frame, int index);
    // Flushes and frees the encoder; the packets can then be attached.
    Result finishEncoding();
    int packetCount() const { return written_; }

    // The second pass: gives `picture` (a packet of the picture, timed in frames) the
    // alpha plane's next packet, which must be of the same frame.
    Result attachTo(AVPacket* picture);
    // Whether every packet of the alpha plane went to a packet of the picture.
    Result checkAllAttached();

private:
    Result drain();
    Result read(void* into, std::size_t size, bool& atEnd);

    int fd_ = -1;
    AVCodecContext* encoder_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVBufferRef* neutralChroma_ = nullptr;
    std::vector<uint8_t> record_;
    int written_ = 0;
    int attached_ = 0;
};

} // namespace rollvane
