/*
 * Lays the text of the label slots out once into a black image, then draws each frame by copying
 * rows of that image. renderAreas fills the slots from a script and calls layout, which replaces
 * the cached picture; setDevicePixelRatio does the same when the scale changes. drawFrame reads
 * the picture as it stands, so set the painter's ratio first, or the copied rows will not match
 * the screen's pixels.
 */
#include "player/rollrenderer.h"

#include "app/platform/twips.h"
#include "player/scrolllayout.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace rollvane {

QFont LabelFont(const LabelState& label) {
    return ScriptFont(label.FontName, label.FontSize, label.Bold, label.Italic, label.Underline,
                      label.Strikethrough);
}

int LabelTextFlags(int alignment) {
    int h = Qt::AlignLeft;
    if (alignment == AlignRight)
        h = Qt::AlignRight;
    else if (alignment == AlignCentre)
        h = Qt::AlignHCenter;
    return h | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
}

QString LabelCaption(const QString& text) {
    QString out = text;
    // Pairs go first: were lone CRs replaced before them, each CR LF would turn into two line
    // breaks.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

// Halves round away from zero: ten pixels' worth of twips at ratio 1.25 is 12.5 and gives 13, and
// the same distance above the viewport gives -13.
int RollTopDevicePixels(double rollTopTwips, qreal ratio) {
    return int(std::lround(rollTopTwips / TwipsPerPixel * ratio));
}

// The picture is made by the first RenderAreas: a player created hidden at start-up
// holds no roll picture until it is played (an empty roll draws as plain black).
RollRenderer::RollRenderer() = default;

const QImage& RollRenderer::picture() const {
    if (picture_.isNull())
        const_cast<RollRenderer*>(this)->layout();
    return picture_;
}

const LabelState& RollRenderer::label(int n) const {
    // Out-of-range numbers take the nearest slot: 0 reads label 1, 20 reads label 15.
    return labels_[std::size_t(std::clamp(n, 1, 15) - 1)];
}

void RollRenderer::renderAreas(const Script& script) {
    // Surplus areas are dropped. A zero or negative count copies nothing, and the second loop then
    // empties the slots from 1 on.
    const int count = std::min<int>(script.AreaCount, scrolllayout::LabelCount);
    for (int n = 1; n <= count; ++n) {
        const ScriptArea& area = script.area(n);
        LabelState& label = labels_[std::size_t(n - 1)];
        label.Alignment = area.Alignment;
        label.Caption = area.Text;
        label.FontName = area.FontName;
        label.FontSize = area.FontSize;
        label.Bold = area.Bold != 0;
        label.Italic = area.Italic != 0;
        label.Underline = area.Underline != 0;
        label.Strikethrough = area.Strikethrough != 0;
        label.Colour = ScriptColour(area.Colour);
    }
    // A player only hidden still holds an earlier script's later areas: only the
    // current script rolls.
    for (int n = std::max(count, 0) + 1; n <= scrolllayout::LabelCount; ++n)
        labels_[std::size_t(n - 1)] = LabelState{};
    layout();
}

void RollRenderer::setDevicePixelRatio(qreal ratio) {
    // The viewport calls this at every paint, so an unchanged ratio must not cause a new layout.
    // drawFrame divides by the ratio, hence no zero.
    if (ratio <= 0 || qFuzzyCompare(ratio, ratio_))
        return;
    ratio_ = ratio;
    if (!picture_.isNull())
        layout();
}

QRect RollRenderer::labelRect(int n) {
    return scrolllayout::LabelRect(n).toPixels();
}

void RollRenderer::drawLabel(QPainter& painter, const LabelState& label, const QRect& rect) {
    if (label.Caption.isEmpty())
        return;
    painter.save();
    // Intersecting keeps the caller's own clip; the restore below stops this label's clip from
    // cutting off the next one.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setFont(LabelFont(label));
    painter.setPen(label.Colour);
    painter.drawText(rect, LabelTextFlags(label.Alignment), LabelCaption(label.Caption));
    painter.restore();
}

void RollRenderer::layout() {
    const QSize logical(Px(scrolllayout::RollWidth), Px(scrolllayout::RollHeight));
    QImage image(logical * ratio_, QImage::Format_RGB32);
    // Point sizes are relative to 96 dots per inch, as on the screen.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // Set before painting starts, so labels are placed in logical pixels at any ratio.
    image.setDevicePixelRatio(ratio_);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        for (int n = 1; n <= scrolllayout::LabelCount; ++n)
            drawLabel(painter, labels_[std::size_t(n - 1)], labelRect(n));
    }
    // The inner block has ended the painter by now; an image must not be moved away while it is
    // being painted on.
    picture_ = std::move(image);
    ++layouts_;
}

void RollRenderer::drawFrame(QPainter& painter, const QRect& viewport, double rollTopTwips) const {
    painter.fillRect(viewport, Qt::black);
    // Whole device pixels: the roll is never resampled between pixels.
    const int topDevice = RollTopDevicePixels(rollTopTwips, ratio_);
    const int viewportDeviceHeight = int(std::lround(viewport.height() * ratio_));
    const int viewportDeviceWidth = int(std::lround(viewport.width() * ratio_));
    // Rows of the roll inside the viewport, in device pixels of the picture.
    const int firstRow = std::max(0, -topDevice);
    const int lastRow = std::min(picture_.height(), viewportDeviceHeight - topDevice);
    // With a 100-row viewport and a 1000-row picture, a top of -30 shows rows 30 to 129, and a top
    // of 40 shows rows 0 to 59. A roll wholly outside, or a null picture with height 0, leaves
    // plain black.
    if (lastRow <= firstRow)
        return;
    const int width = std::min(picture_.width(), viewportDeviceWidth);
    const QRect source(0, firstRow, width, lastRow - firstRow);
    const QRectF target(viewport.left(), viewport.top() + (topDevice + firstRow) / ratio_,
                        width / ratio_, (lastRow - firstRow) / ratio_);
    painter.drawImage(target, picture_, source);
}

} // namespace rollvane
