/*
 * Draws the tall roll picture piece by piece and shows the part of it that a viewport uncovers, on
 * black. FrameComposer keeps one picture for the whole roll; compose() prepares the rows in view,
 * then ComposeFrame() copies them. Progress is kept per black band, per label line and per part of
 * a line, so preparation can stop when its time budget runs out and resume at the next call.
 * LabelInk takes another path: it holds each label as a coverage mask, which PlaceInk() turns into
 * pixels through a 256-entry colour table.
 */
#include "core/roll/framecomposer.h"

#include "core/roll/scrolllayout.h"
#include "core/style/scriptstyle.h"
#include "core/style/twips.h"

#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace rollvane {

// `rollTop` is the viewport row at which the picture's first row lies, negative once the roll has
// moved up past the top edge. With a picture 1000 rows high, a viewport of 400 and a rollTop of
// -700, first is 700 and last is min(1000, 1100) = 1000: rows 700 to 999 go to viewport row 0.
// With a rollTop of 300, rows 0 to 99 go to row 300.
RollPlacement PlaceRoll(QSize picture, QSize viewport, int rollTop) {
    const int first = std::max(0, -rollTop);
    const int last = std::min(picture.height(), viewport.height() - rollTop);
    const int width = std::min(picture.width(), viewport.width());
    // Roll wholly above or below the viewport, or a null picture, whose size is 0 x 0: the empty
    // placement tells callers to paint black alone.
    if (last <= first || width <= 0)
        return {};
    return {QRect(0, first, width, last - first), QPoint(0, rollTop + first)};
}

namespace {
bool IsWholePixels(const QRectF& r) {
    return QRectF(r.toRect()) == r;
}

// `frame` made black but for `covered`, which the roll's picture is about to cover: a
// frame is filled once, not filled and then copied over (at full screen the fill under
// the roll was as much work again as the copy).
void FillAround(QPainter& painter, const QRect& frame, const QRect& covered) {
    const QRect hole = covered.intersected(frame);
    if (hole.isEmpty()) {
        painter.fillRect(frame, Qt::black);
        return;
    }
    // Full-width bands above and below the hole, then the pieces left and right of it, so no pixel
    // is filled twice. QRect's corners are inclusive, so where the hole touches an edge of the
    // frame the band ends one pixel before it starts, is empty and is skipped.
    const QRect bands[] = {
        QRect(QPoint(frame.left(), frame.top()), QPoint(frame.right(), hole.top() - 1)),
        QRect(QPoint(frame.left(), hole.bottom() + 1), QPoint(frame.right(), frame.bottom())),
        QRect(QPoint(frame.left(), hole.top()), QPoint(hole.left() - 1, hole.bottom())),
        QRect(QPoint(hole.right() + 1, hole.top()), QPoint(frame.right(), hole.bottom())),
    };
    for (const QRect& band : bands)
        if (!band.isEmpty())
            painter.fillRect(band, Qt::black);
}
} // namespace

void ComposeFrame(QPainter& painter, const QImage& picture, const QRectF& frame,
                  const QRectF& viewport, int rollTop) {
    // `frame` and `viewport` are in device pixels. The world transform set here is the inverse of
    // whatever else the painter applies, so that the two cancel out; restore() gives the caller's
    // transform back.
    painter.save();
    // Device pixels of the target, with the painter's own transform undone.
    painter.setWorldTransform(
        (painter.worldTransform().inverted() * painter.deviceTransform()).inverted());
    const QSize shown(int(std::lround(viewport.width())), int(std::lround(viewport.height())));
    const RollPlacement place = PlaceRoll(picture.size(), shown, rollTop);
    // Leaving out the fill under the roll is right only if the copy replaces every pixel there: a
    // picture with alpha needs black beneath it, and fractional edges would cover their border
    // pixels only in part. Those cases fill the whole frame first.
    const bool opaque = !picture.hasAlphaChannel();
    if (!place.isEmpty() && opaque && IsWholePixels(frame) && IsWholePixels(viewport))
        FillAround(painter, frame.toRect(),
                   QRect(viewport.toRect().topLeft() + place.target, place.source.size()));
    else
        painter.fillRect(frame, Qt::black);
    // Whole device pixels: the roll is never resampled between pixels.
    if (!place.isEmpty())
        painter.drawImage(viewport.topLeft() + QPointF(place.target), picture,
                          QRectF(place.source));
    painter.restore();
}

// The area's lock is held while drawing, so a second caller for the same area waits and gets the
// same ink, while other areas go on in parallel. A failed result is stored as well and is not
// tried again until release(). The shared pointer keeps an ink alive for its holder after a
// release.
std::shared_ptr<const LabelInk::Ink> LabelInk::ink(int n, const RollLayout& layout) {
    const std::size_t i = AreaIndex(n);
    std::lock_guard lock(mutexes_[i]);
    if (!inks_[i])
        inks_[i] = Draw(n, layout);
    return inks_[i];
}

void LabelInk::prepare(int n, const RollLayout& layout) {
    const std::size_t i = AreaIndex(n);
    // Work done ahead must not hold anyone up: if another thread has this area locked, it is left
    // alone. A released area is not drawn again from here, though ink() still draws it on demand.
    std::unique_lock lock(mutexes_[i], std::try_to_lock);
    if (lock && !inks_[i] && !released_[i])
        inks_[i] = Draw(n, layout);
}

void LabelInk::release(int n) {
    const std::size_t i = AreaIndex(n);
    std::lock_guard lock(mutexes_[i]);
    inks_[i].reset();
    released_[i] = true;
}

std::shared_ptr<const LabelInk::Ink> LabelInk::Draw(int n, const RollLayout& layout) {
    auto made = std::make_shared<Ink>();
    // The lambda lets the failing and the blank cases leave early while `made` is returned in each
    // of them.
    [&] {
        Ink& ink = *made;
        const QRectF slot = layout.slotRect(n);
        ink.origin = QPoint(int(std::floor(slot.left())), int(std::floor(slot.top())));
        // Rounded outwards with a spare pixel: a slot from 10.4 to 50.2 has origin 10 and width 51
        // - 10 + 1 = 42, which covers pixels 10 to 51.
        QImage image(int(std::ceil(slot.right())) - ink.origin.x() + 1,
                     int(std::ceil(slot.bottom())) - ink.origin.y() + 1,
                     QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) {
            ink.failed = true;
            return;
        }
        image.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the pixels are read below.
            QPainter painter(&image);
            layout.drawRoll(painter, -QPointF(ink.origin), QRectF(image.rect()));
        }
        // Only the pixels that ink, with a margin of two clear pixels on every side, so
        // that every 2x2 block of the ink lies inside the picture.
        QRect bounds;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            int first = -1, last = -1;
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(line[x])) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
            if (first >= 0)
                bounds |= QRect(first, y, last - first + 1, 1);
        }
        // A label without ink gets one clear pixel rather than a null image, which tells it apart
        // from a failure; its `inner` is empty.
        if (bounds.isEmpty()) {
            ink.coverage = QImage(1, 1, QImage::Format_Alpha8);
            ink.coverage.fill(0);
            ink.inner = QRect();
            return;
        }
        const QRect padded = bounds.adjusted(-2, -2, 2, 2);
        QImage coverage(padded.size(), QImage::Format_Alpha8);
        if (coverage.isNull()) {
            ink.failed = true;
            return;
        }
        coverage.fill(0);
        for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            uchar* out = coverage.scanLine(y - padded.top());
            for (int x = bounds.left(); x <= bounds.right(); ++x)
                out[x - padded.left()] = uchar(qAlpha(line[x]));
        }
        ink.coverage = std::move(coverage);
        // From here `origin` is the roll position of the mask's top left corner, margin included.
        // With an origin of 10 and the first ink in column 5, padded.left() is 3 and the origin
        // becomes 13; the ink lies at mask column 2, and 13 + 2 = 10 + 5.
        ink.origin += padded.topLeft();
        ink.inner = QRect(QPoint(2, 2), bounds.size());
    }();
    return made;
}

// The table is indexed by coverage. Over nothing, an entry keeps the full colour and carries the
// coverage as alpha, not premultiplied; otherwise it is opaque, with the colour already mixed with
// black. For a channel of 200 at coverage 128 that is (25600 + 127) / 255 = 100.
InkShade ShadeOf(QColor colour, InkOver over) {
    const QRgb c = colour.rgb() & 0x00FFFFFF;
    InkShade shade{};
    for (int a = 0; a < 256; ++a) {
        if (over == InkOver::Nothing) {
            shade[std::size_t(a)] = (quint32(a) << 24) | c;
        } else {
            // The colour at its coverage.
            const auto part = [a](int v) { return quint32((v * a + 127) / 255); };
            shade[std::size_t(a)] =
                0xFF000000u | (part(qRed(c)) << 16) | (part(qGreen(c)) << 8) | part(qBlue(c));
        }
    }
    return shade;
}

void PlaceInk(QImage& frame, const LabelInk::Ink& ink, const InkShade& shade, QPoint at,
              const QRect& clip) {
    // Clipped to the mask, to `clip` and to the frame, so the indexes below stay in range. The
    // null mask of a failed ink gives an empty area and nothing is written.
    const QRect area = QRect(at, ink.coverage.size()).intersected(clip).intersected(frame.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* cover = ink.coverage.constScanLine(y - at.y());
        auto* line = reinterpret_cast<quint32*>(frame.scanLine(y));
        // Pixels are replaced, not blended: where coverage is 0, entry 0 overwrites what the frame
        // held. The frame must have 32 bits per pixel in the layout the table was made for.
        for (int x = area.left(); x <= area.right(); ++x)
            line[x] = shade[cover[x - at.x()]];
    }
}

// BT.709 in limited range: luma runs from 16 to 235, chroma 112 either side of 128. Pure red at
// full coverage gives Y 63, Cb 102 and Cr 240.
InkShadeYuv ShadeOfYuv(QColor colour) {
    const double r = colour.red(), g = colour.green(), b = colour.blue();
    const double luma = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double y = luma * 219 / 255, cb = (b - luma) / 1.8556 * 224 / 255,
                 cr = (r - luma) / 1.5748 * 224 / 255;
    InkShadeYuv shade{};
    for (int a = 0; a < 256; ++a)
        shade.y[std::size_t(a)] = quint8(std::lround(16 + y * a / 255));
    // Chroma is indexed by the sum of four coverages, 4 * 255 = 1020 at most, so a 2x2 block needs
    // no division to find its average.
    for (int sum = 0; sum <= 1020; ++sum) {
        shade.cb[std::size_t(sum)] = quint8(std::lround(128 + cb * sum / 1020));
        shade.cr[std::size_t(sum)] = quint8(std::lround(128 + cr * sum / 1020));
    }
    return shade;
}

FrameComposer::FrameComposer(RollLayout layout)
    : layout_(std::move(layout)) {}

FrameComposer::~FrameComposer() = default;

// Computed from the layout alone, so that a placement can be worked out before the picture is
// allocated.
QSize FrameComposer::pictureSize() const {
    return QSize(Px(scrolllayout::RollWidth), Px(scrolllayout::RollHeight)) * layout_.scale();
}

bool FrameComposer::allocatePicture() {
    if (!picture_.isNull())
        return true;
    // A failure is remembered, so that a large allocation is not attempted again for every frame.
    if (allocationFailed_)
        return false;
    // Not filled: each band is made black when it is first drawn, so that the rows never
    // shown (or not yet) cost nothing.
    QImage image(pictureSize(), QImage::Format_RGB32);
    if (image.isNull()) {
        allocationFailed_ = true;
        return false;
    }
    // 96 dots per inch, as the layout's fonts.
    image.setDotsPerMeterX(DotsPerMetreAt96Dpi);
    image.setDotsPerMeterY(DotsPerMetreAt96Dpi);
    picture_ = std::move(image);
    // Rounded up, so that a shorter last band has its own flag.
    filledBands_.assign(std::size_t((picture_.height() + BandRows - 1) / BandRows), false);
    linesDrawn_.fill(0);
    partsDrawn_.fill(0);
    for (auto& parts : lineParts_)
        parts.clear();
    return true;
}

// Fills every band that touches rows first to last - 1, whole, and returns false if time ran out.
// The budget counts only once something was drawn in this call, so each call makes progress. A
// band is never filled twice: that would wipe out labels already drawn on it.
bool FrameComposer::fillBands(int first, int last, const QElapsedTimer* clock, int budgetMs,
                              bool* drewAny) {
    first = std::max(first, 0);
    last = std::min(last, picture_.height());
    const auto width = std::size_t(picture_.width());
    for (int band = first / BandRows; band * BandRows < last; ++band) {
        if (filledBands_[std::size_t(band)])
            continue;
        if (clock && budgetMs >= 0 && drewAny && *drewAny && clock->elapsed() >= budgetMs)
            return false;
        const int end = std::min(picture_.height(), (band + 1) * BandRows);
        for (int y = band * BandRows; y < end; ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
            std::fill(line, line + width, QRgb(0xFF000000)); // opaque black
        }
        filledBands_[std::size_t(band)] = true;
        if (drewAny)
            *drewAny = true;
    }
    return true;
}

// First row and one past the last, widened by a row each way for what drawing may touch: a slot
// from 99.5 to 140.25 gives 98 and 142. The first may be negative; users clamp it or only compare
// it.
std::pair<int, int> FrameComposer::slotRows(int n) const {
    const QRectF slot = layout_.slotRect(n);
    return {int(std::floor(slot.top())) - 1, int(std::ceil(slot.bottom())) + 1};
}

bool FrameComposer::labelDone(int n) const {
    return linesDrawn_[AreaIndex(n)] >= layout_.lineCount(n);
}

bool FrameComposer::rowsReady(int first, int last) const {
    // After a failed allocation nothing more can be prepared, so the rows count as ready and a
    // caller does not wait for them in vain.
    if (picture_.isNull())
        return allocationFailed_;
    first = std::max(first, 0);
    last = std::min(last, picture_.height());
    if (first >= last)
        return true;
    for (int band = first / BandRows; band * BandRows < last; ++band)
        if (!filledBands_[std::size_t(band)])
            return false;
    for (int n = 1; n <= MaxAreas; ++n) {
        const auto [top, bottom] = slotRows(n);
        if (top < last && bottom > first && !labelDone(n))
            return false;
    }
    return true;
}

// Returns true when the rows are finished or can never be, false when another call is needed. A
// negative budget means no limit; 0 stops after the first piece of work.
bool FrameComposer::prepareRows(int first, int last, int budgetMs) {
    if (rowsReady(first, last) || !allocatePicture())
        return true;
    first = std::max(first, 0);
    last = std::min(last, picture_.height());
    QElapsedTimer clock;
    clock.start();
    std::optional<QPainter> painter;
    bool drewAny = false;
    // Counts only after something was drawn, so that even a budget already spent lets one step
    // through.
    const auto outOfTime = [&] { return budgetMs >= 0 && drewAny && clock.elapsed() >= budgetMs; };
    for (int n = 1; n <= MaxAreas; ++n) {
        const auto [top, bottom] = slotRows(n);
        if (top >= last || bottom <= first || labelDone(n))
            continue;
        int& drawn = linesDrawn_[AreaIndex(n)];
        // Black under all of the label before its first line.
        if (drawn == 0 && partsDrawn_[AreaIndex(n)] == 0) {
            if (!fillBands(top, bottom, &clock, budgetMs, &drewAny))
                return false;
        }
        if (!painter)
            painter.emplace(&picture_);
        // Whole, or within the budget a line at a time, a line of large glyphs in parts (a
        // line at 4K takes longer than a refresh); at least one part a call.
        for (const int lines = layout_.lineCount(n); drawn < lines;) {
            if (outOfTime())
                return false;
            // Without a budget the remaining lines are drawn in one go, but a line left half drawn
            // is first finished by parts: drawing it again from the start would lay its soft edges
            // over themselves and thicken them.
            if (budgetMs >= 0 || partsDrawn_[AreaIndex(n)] > 0) {
                if (!drawLineParts(*painter, n, clock, budgetMs, drewAny))
                    return false;
                continue;
            }
            layout_.drawLabel(*painter, n, QPointF(0, 0), QRectF(picture_.rect()), drawn, lines);
            drawn = lines;
            drewAny = true;
        }
    }
    // Labels filled only the bands beneath them; this blackens the rest of the range.
    return fillBands(first, last, &clock, budgetMs, &drewAny);
}

// Finishes line `drawn` of the label and returns true, or returns false when time runs out between
// two parts. The list of parts and the count drawn stay in the members, so the next call goes on
// at the same part.
bool FrameComposer::drawLineParts(QPainter& painter, int n, const QElapsedTimer& clock,
                                  int budgetMs, bool& drewAny) {
    const std::size_t i = AreaIndex(n);
    int& drawn = linesDrawn_[i];
    std::size_t& partsDrawn = partsDrawn_[i];
    std::vector<RollLayout::LinePart>& parts = lineParts_[i];
    if (parts.empty()) {
        parts = layout_.lineParts(n, drawn);
        // Drawn whole: it has one part, or none that can be told apart.
        if (parts.size() <= 1) {
            parts.clear();
            layout_.drawLabel(painter, n, QPointF(0, 0), QRectF(picture_.rect()), drawn, drawn + 1);
            ++drawn;
            drewAny = true;
            return true;
        }
    }
    while (partsDrawn < parts.size()) {
        if (budgetMs >= 0 && drewAny && clock.elapsed() >= budgetMs)
            return false;
        layout_.drawLinePart(painter, n, QPointF(0, 0), QRectF(picture_.rect()), parts[partsDrawn]);
        ++partsDrawn;
        drewAny = true;
    }
    // Both are reset together with the step to the next line; a list left over would be taken for
    // that line's parts.
    parts.clear();
    partsDrawn = 0;
    ++drawn;
    return true;
}

// The picture returned is null if it could not be allocated.
const QImage& FrameComposer::picture() {
    if (allocatePicture())
        prepareRows(0, picture_.height());
    return picture_;
}

// The progress goes with the pixels: otherwise labels would count as drawn on a new picture that
// lacks them.
void FrameComposer::releasePicture() {
    picture_ = QImage();
    filledBands_.clear();
    linesDrawn_.fill(0);
    partsDrawn_.fill(0);
    for (auto& parts : lineParts_)
        parts.clear();
}

namespace {
QSize ShownSize(const QRectF& viewport) {
    return {int(std::lround(viewport.width())), int(std::lround(viewport.height()))};
}
} // namespace

// Decided from the layout without drawing anything. A slot in view counts as not black even if its
// label has no ink, so true can be relied on, while false only means there may be something to
// see.
bool FrameComposer::showsOnlyBlack(const QRectF& viewport, int rollTop) const {
    const RollPlacement place = PlaceRoll(pictureSize(), ShownSize(viewport), rollTop);
    if (place.isEmpty())
        return true;
    // The slot's own rows, from the first it covers in part: not slotRows(), whose extra
    // row either side is what drawing a label may touch, not what it inks.
    const int first = place.source.top();
    // QRect::bottom() is the last row itself, hence the + 1 for an exclusive end.
    const int last = place.source.bottom() + 1;
    for (int n = 1; n <= MaxAreas; ++n) {
        const QRectF slot = layout_.slotRect(n);
        if (int(std::floor(slot.top())) < last && int(std::ceil(slot.bottom())) > first)
            return false;
    }
    return true;
}

void FrameComposer::compose(QPainter& painter, const QRectF& frame, const QRectF& viewport,
                            int rollTop) {
    // The same size and rounding as in ComposeFrame(), so the rows prepared are the rows copied.
    // With no roll in view, no picture is allocated; if allocation fails, the null picture makes
    // the frame plain black.
    const RollPlacement place = PlaceRoll(pictureSize(), ShownSize(viewport), rollTop);
    if (!place.isEmpty())
        prepareRows(place.source.top(), place.source.bottom() + 1);
    ComposeFrame(painter, picture_, frame, viewport, rollTop);
}

const InkShade& FrameComposer::shade(int n, InkOver over) {
    std::vector<InkShade>& shades = over == InkOver::Nothing ? overNothing_ : overBlack_;
    // The first request builds the tables of all areas, in the order AreaIndex() looks them up.
    // The vector does not change after that, so references handed out stay valid. Building takes
    // no lock, unlike LabelInk.
    if (shades.empty()) {
        shades.reserve(MaxAreas);
        for (int k = 1; k <= MaxAreas; ++k)
            shades.push_back(ShadeOf(ScriptColour(layout_.label(k).Look.Colour), over));
    }
    return shades[AreaIndex(n)];
}

const InkShadeYuv& FrameComposer::shadeYuv(int n) {
    if (yuv_.empty()) {
        yuv_.reserve(MaxAreas);
        for (int k = 1; k <= MaxAreas; ++k)
            yuv_.push_back(ShadeOfYuv(ScriptColour(layout_.label(k).Look.Colour)));
    }
    return yuv_[AreaIndex(n)];
}

} // namespace rollvane
