#pragma once
// Makes the frames of an export: the roll put together by the frame composer at the
// frame's scale, then turned into the encoder's pixel format.

#include "core/roll/framecomposer.h"
#include "export/exportplan.h"
#include "export/exportsettings.h"

#include <QImage>

#include <array>
#include <memory>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
}

struct AVFrame;
struct SwsContext;

namespace rollvane {

// One export frame. Transparent frames have straight (not premultiplied) alpha: every
// pixel of a label's ink carries the label's own colour at every alpha, so that a title
// laid over footage shows no dark fringe at its anti-aliased edges.
class FrameMaker {
public:
    // With a shared ink cache, `lag` is how many frames other threads may still be behind.
    FrameMaker(const Script& script, const ExportPlan& plan, QSize size,
               ExportBackground background, LabelInk* shared = nullptr, int lag = 0);

    // Frame `index` as 32-bit BGRA (QImage::Format_ARGB32 or Format_RGB32); a null image
    // when memory ran out.
    const QImage& frame(int index);
    // Frame `index` over black straight into a yuv420p frame (BT.709, limited range):
    // each label's ink placed in Y'CbCr, without an RGB picture to convert.
    void frameYuv420(int index, AVFrame* frame);
    // The alpha plane of transparent frame `index` alone, into a gray8 frame: each
    // pixel's alpha as in frame(index), without the picture.
    void frameAlpha(int index, AVFrame* frame);
    const RollLayout& layout() const { return composer_.layout(); }
    // Whether a picture the frames need could not be allocated: the frame made is wrong.
    bool outOfMemory() const { return outOfMemory_; }

private:
    // The ink of label n for frame `index`, or null when it is not in the frame.
    std::shared_ptr<const LabelInk::Ink> inkFor(int n, int index);
    // Calls draw(n, ink, top, left) for every label with ink in frame `index`, with the
    // ink's top-left corner in pixels of the frame.
    template <typename Draw> void forEachInk(int index, Draw draw);

    FrameComposer composer_;
    ExportPlan plan_;
    bool transparent_;
    QSize size_;
    QImage image_;
    LabelInk own_;
    LabelInk* ink_;
    int lag_ = 0;
    bool outOfMemory_ = false;
    QRect viewport_;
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
    // Only `changing` (the viewport) differs from frame to frame: the rest of every frame
    // is copied from the first one converted.
    FrameConverter(QSize size, AVPixelFormat target, const GifPalette* palette = nullptr,
                   QRect changing = QRect());
    ~FrameConverter();
    FrameConverter(const FrameConverter&) = delete;
    FrameConverter& operator=(const FrameConverter&) = delete;

    // `frame` has the target's size and format, with its buffers allocated. False when
    // memory ran out.
    [[nodiscard]] bool convert(const QImage& image, AVFrame* frame);

private:
    QSize size_;
    AVPixelFormat target_;
    const GifPalette* palette_;
    QRect changing_;
    static constexpr int BandRows = 32;
    SwsContext* sws_ = nullptr;      // the whole frame, or a band of the changing part
    SwsContext* lastBand_ = nullptr; // the last band, when shorter
    AVFrame* band_ = nullptr;        // a band of the changing part, converted
    std::array<std::vector<uint8_t>, 4> background_; // a row of each plane outside it
};

} // namespace rollvane
