#pragma once
// Puts frames of the roll together from its one layout, for every place that shows it:
// the player's screen, the presentation (raster drawing, and the picture the OpenGL window
// uploads) and the export. The glyphs are drawn by the layout alone; a frame is made of
// whole pixels of what it drew, so that the roll is never resampled between frames.

#include "core/roll/rollrenderer.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class QPainter;

namespace rollvane {

// Which part of the roll's picture a viewport shows and where it goes: `source` in
// pixels of the picture, `target` its top-left corner in pixels of the viewport. An empty
// source when none of the roll is in the viewport.
struct RollPlacement {
    QRect source;
    QPoint target;
    bool isEmpty() const { return source.isEmpty(); }
    bool operator==(const RollPlacement&) const = default;
};

// The part of a roll picture of `picture` size inside a viewport of `viewport` size when
// the roll's top stands `rollTop` pixels below the viewport's top.
RollPlacement PlaceRoll(QSize picture, QSize viewport, int rollTop);

// One frame: `frame` filled black and the part of `picture` that `viewport` shows with
// the roll's top `rollTop` pixels below the viewport's top. Both rects are in device
// pixels of the painter's target, whatever its pixel ratio.
void ComposeFrame(QPainter& painter, const QImage& picture, const QRectF& frame,
                  const QRectF& viewport, int rollTop);

// What each label inks at the layout's scale: its coverage (0..255), drawn once by the
// layout at the same fraction of a pixel as in every frame (the roll moves by whole
// pixels), so that a frame only places it. Shared by the threads that make frames.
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

    // Label n's ink drawn by `layout`, two clear pixels around what it inks.
    static std::shared_ptr<const Ink> Draw(int n, const RollLayout& layout);

private:
    std::array<std::mutex, MaxAreas> mutexes_;
    std::array<std::shared_ptr<const Ink>, MaxAreas> inks_;
    std::array<bool, MaxAreas> released_{};
};

// The 32-bit pixel (0xAARRGGBB) of one colour at each coverage: over black (opaque), or
// the colour itself at that alpha (straight, not premultiplied, so that a title laid over
// footage shows no dark fringe at its anti-aliased edges).
using InkShade = std::array<quint32, 256>;
enum class InkOver { Black, Nothing };
InkShade ShadeOf(QColor colour, InkOver over);

// Puts `ink` tinted by `shade` into `frame` (Format_RGB32 or Format_ARGB32) with the ink's
// top-left corner at `at`; only the pixels inside `clip` are written.
void PlaceInk(QImage& frame, const LabelInk::Ink& ink, const InkShade& shade, QPoint at,
              const QRect& clip);

// One colour over black in Y'CbCr (BT.709, limited range): luma by a pixel's coverage,
// each chroma sample by the sum of the coverages of its 2x2 pixels.
struct InkShadeYuv {
    std::array<quint8, 256> y;
    std::array<quint8, 1021> cb;
    std::array<quint8, 1021> cr;
};
InkShadeYuv ShadeOfYuv(QColor colour);

// The three planes of a yuv420p frame.
struct Yuv420Planes {
    std::array<quint8*, 3> data{};
    std::array<int, 3> stride{};
};

// Puts the inked part of `ink` (its `inner` rect; the clear margin keeps every 2x2 block
// inside the coverage) tinted by `shade` into a yuv420p frame over black, the ink's
// top-left corner at `at`, only inside `clip`.
// Inline: it is the export's innermost loop, which runs 16 % slower as a call into
// another library.
inline void PlaceInkYuv420(const Yuv420Planes& planes, const LabelInk::Ink& ink,
                           const InkShadeYuv& shade, QPoint at, const QRect& clip) {
    if (ink.inner.isEmpty())
        return;
    const QRect area = ink.inner.translated(at).intersected(clip);
    if (area.isEmpty())
        return;
    const int left = at.x(), top = at.y();
    const int stride = int(ink.coverage.bytesPerLine());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* cover = ink.coverage.constScanLine(y - top) + (area.left() - left);
        quint8* out = planes.data[0] + std::ptrdiff_t(y) * planes.stride[0] + area.left();
        for (int i = 0, n = area.width(); i < n; ++i)
            out[i] = shade.y[cover[i]];
    }
    // Each chroma sample from the sum of its four pixels' coverage.
    const int cxFrom = area.left() / 2, cxTo = area.right() / 2;
    for (int cy = area.top() / 2; cy <= area.bottom() / 2; ++cy) {
        const uchar* r0 = ink.coverage.constScanLine(2 * cy - top) + (2 * cxFrom - left);
        const uchar* r1 = r0 + stride;
        quint8* cbLine = planes.data[1] + std::ptrdiff_t(cy) * planes.stride[1];
        quint8* crLine = planes.data[2] + std::ptrdiff_t(cy) * planes.stride[2];
        for (int cx = cxFrom; cx <= cxTo; ++cx, r0 += 2, r1 += 2) {
            const int sum = r0[0] + r0[1] + r1[0] + r1[1];
            cbLine[cx] = shade.cb[std::size_t(sum)];
            crLine[cx] = shade.cr[std::size_t(sum)];
        }
    }
}

// The frame composer over one layout of the roll.
class FrameComposer {
public:
    explicit FrameComposer(RollLayout layout);
    ~FrameComposer();

    const RollLayout& layout() const { return layout_; }
    qreal scale() const { return layout_.scale(); }

    // The whole roll drawn once over black at the layout's scale: what frames are copied
    // from. Made when first asked for; a null image when memory ran out.
    const QImage& picture();
    // Lets the picture go (a texture holds it now); it is drawn again if asked for.
    void releasePicture();
    // The size picture() has.
    QSize pictureSize() const;

    // Draws the rows [first, last) of the picture now, unless they are drawn: the labels
    // that reach into them and the black around them. A frame needs only the labels it
    // shows, so the first frames need not wait for the whole roll. With a budget, stops
    // once that many milliseconds have gone (between two parts of a line, see
    // RollLayout::lineParts, or two bands of black); returns whether the rows are drawn.
    bool prepareRows(int first, int last, int budgetMs = -1);
    // Whether rows [first, last) of the picture are drawn.
    bool rowsReady(int first, int last) const;

    // Whether the frame of `viewport` with the roll's top at `rollTop` shows no row of any
    // slot: outside the slots the picture is black (a label is drawn clipped to its slot), so
    // such a frame is filled black without drawing any of the picture.
    bool showsOnlyBlack(const QRectF& viewport, int rollTop) const;

    // One frame from the picture (see ComposeFrame), drawing first what it shows of it.
    void compose(QPainter& painter, const QRectF& frame, const QRectF& viewport, int rollTop);

    // Label n's colour at every coverage, for PlaceInk, and the same in Y'CbCr for
    // PlaceInkYuv420 (made when first asked for: the player and the presentation need
    // none).
    const InkShade& shade(int n, InkOver over);
    const InkShadeYuv& shadeYuv(int n);

private:
    // The rows of the picture are made black in bands of this many.
    static constexpr int BandRows = 64;
    bool allocatePicture();
    // Makes rows [first, last) black, a band at a time; with a clock, false when
    // `budgetMs` ran out after a band (`drewAny` says whether any was filled).
    bool fillBands(int first, int last, const QElapsedTimer* clock = nullptr, int budgetMs = -1,
                   bool* drewAny = nullptr);
    // Draws what is left of the line label n is drawing, part by part within the budget.
    bool drawLineParts(QPainter& painter, int n, const QElapsedTimer& clock, int budgetMs,
                       bool& drewAny);
    // Rows [first, last) of label n's slot (and a row around it) in the picture.
    std::pair<int, int> slotRows(int n) const;
    bool labelDone(int n) const;

    RollLayout layout_;
    QImage picture_;
    std::vector<bool> filledBands_;
    // Lines of each label drawn so far (a label is drawn in order, line by line), and of
    // the next line the parts drawn so far (of `lineParts_`, its parts, when it is drawn
    // in parts).
    std::array<int, MaxAreas> linesDrawn_{};
    std::array<std::size_t, MaxAreas> partsDrawn_{};
    std::array<std::vector<RollLayout::LinePart>, MaxAreas> lineParts_;
    bool allocationFailed_ = false;
    std::vector<InkShade> overBlack_;
    std::vector<InkShade> overNothing_;
    std::vector<InkShadeYuv> yuv_;
};

} // namespace rollvane
