#pragma once
// Makes the frames of an export: the roll drawn by the player's renderer at the frame's
// scale, then turned into the encoder's pixel format.

#include "core/roll/rollrenderer.h"
#include "export/exportplan.h"
#include "export/exportsettings.h"

#include <QImage>

#include <array>
#include <memory>
#include <mutex>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
}

struct AVFrame;
struct SwsContext;

namespace rollvane {

// What each label inks at the frame's scale: its coverage (0..255), drawn once by the
// roll's renderer at the same fraction of a pixel as in every frame (the roll moves by
// whole pixels), so that a frame only places it. Shared by the threads that make frames.
class LabelInk {
public:
    struct Ink {
        QImage coverage;     // Format_Alpha8
        QPoint origin;       // its top-left in pixels of the roll (whole pixels)
        QRect inner;         // the inked part of `coverage` (within a clear margin)
        bool failed = false; // its pictures could not be allocated
    };
    // Label n's ink, drawn with `layout` when it is first asked for (and again if it was
    // released and is asked for after all).
    std::shared_ptr<const Ink> ink(int n, const RollLayout& layout);
    // Draws label n's ink now unless it is drawn or being drawn: called ahead of its
    // entry, so that the threads making frames seldom wait for a label.
    void prepare(int n, const RollLayout& layout);
    // Label n has left the top for good: its ink is dropped, so that the memory held does
    // not grow as the roll goes by.
    void release(int n);

private:
    static std::shared_ptr<const Ink> draw(int n, const RollLayout& layout);

    std::array<std::mutex, 15> mutexes_;
    std::array<std::shared_ptr<const Ink>, 15> inks_;
    std::array<bool, 15> released_{};
};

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
    const RollLayout& layout() const { return layout_; }
    // Whether a picture the frames need could not be allocated: the frame made is wrong.
    bool outOfMemory() const { return outOfMemory_; }

private:
    // The ink of label n for frame `index`, or null when it is not in the frame.
    std::shared_ptr<const LabelInk::Ink> inkFor(int n, int index);
    // Calls draw(n, ink, top, left) for every label with ink in frame `index`, with the
    // ink's top-left corner in pixels of the frame.
    template <typename Draw> void forEachInk(int index, Draw draw);

    RollLayout layout_;
    ExportPlan plan_;
    bool transparent_;
    QSize size_;
    QImage image_;
    LabelInk own_;
    LabelInk* ink_;
    int lag_ = 0;
    bool outOfMemory_ = false;
    QRect viewport_;
    std::array<std::array<quint32, 256>, 15> shades_{}; // per label: the pixel for a coverage
    struct YuvShade {
        std::array<quint8, 256> y;   // by coverage
        std::array<quint8, 1021> cb; // by the sum of four coverages
        std::array<quint8, 1021> cr;
    };
    std::vector<YuvShade> yuv_;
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
