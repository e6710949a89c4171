#pragma once
// Makes the frames of an export: the roll drawn by the player's renderer at the frame's
// scale, then turned into the encoder's pixel format.

#include "export/exportplan.h"
#include "export/exportsettings.h"
#include "core/roll/rollrenderer.h"

#include <QImage>

#include <array>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
}

struct AVFrame;
struct SwsContext;

namespace rollvane {

// One export frame. Transparent frames have straight (not premultiplied) alpha: the
// pixels of a label's band carry the label's own colour at every alpha, so that a title
// laid over footage shows no dark fringe at its anti-aliased edges.
class FrameMaker {
public:
    FrameMaker(const Script& script, const ExportPlan& plan, QSize size,
               ExportBackground background);

    // Frame `index` as 32-bit BGRA (QImage::Format_ARGB32 or Format_RGB32).
    const QImage& frame(int index);
    const RollLayout& layout() const { return layout_; }

private:
    void straighten(int rollTop);

    RollLayout layout_;
    ExportPlan plan_;
    bool transparent_;
    QImage image_;
};

// The 256 colours of a GIF export: black and, for every colour of the script's areas,
// a ramp from black to it (the text is only ever its colour over black, anti-aliased).
class GifPalette {
public:
    explicit GifPalette(const Script& script);
    const std::array<quint32, 256>& colours() const { return colours_; } // 0xAARRGGBB
    // The nearest entry to an RGB colour.
    quint8 index(QRgb rgb) const {
        return lookup_[((qRed(rgb) >> 3) << 10) | ((qGreen(rgb) >> 3) << 5) | (qBlue(rgb) >> 3)];
    }

private:
    std::array<quint32, 256> colours_{};
    std::vector<quint8> lookup_;
};

// Turns the BGRA frames into the encoder's pixel format, with BT.709 colours in limited
// range for the YUV formats.
class FrameConverter {
public:
    FrameConverter(QSize size, AVPixelFormat target, const GifPalette* palette = nullptr);
    ~FrameConverter();
    FrameConverter(const FrameConverter&) = delete;
    FrameConverter& operator=(const FrameConverter&) = delete;

    // `frame` has the target's size and format, with its buffers allocated.
    void convert(const QImage& image, AVFrame* frame);

private:
    QSize size_;
    AVPixelFormat target_;
    const GifPalette* palette_;
    SwsContext* sws_ = nullptr;
};

} // namespace rollvane
