#include "core/roll/framemotion.h"

#include "core/model/script.h"
#include "core/roll/rollengine.h"
#include "core/roll/rollrenderer.h"
#include "core/roll/scrolllayout.h"
#include "core/style/twips.h"

#include <algorithm>
#include <cmath>

namespace rollvane {

double RollFrame::pixelRatio() const {
    return scale * TwipsPerPixel;
}

RollFrame FitRollFrame(QSize frameSize) {
    RollFrame frame;
    frame.size = frameSize;
    const auto& viewport = scrolllayout::Picture100.rect;
    frame.scale = double(frameSize.height()) / viewport.height;
    // A frame narrower than the viewport (a portrait screen) cuts it on both sides.
    const int width = DevicePixelsAtScale(viewport.width, frame.scale);
    frame.viewport = QRect((frameSize.width() - width) / 2, 0, width, frameSize.height());
    return frame;
}

int DevicePixelsAtScale(int twips, double scale) {
    return int(std::lround(twips * scale));
}

int StepPerFrame(int scrollInterval, double scale, double framesPerSecond) {
    if (scrollInterval <= 0 || framesPerSecond <= 0)
        return 1;
    const double perSecond = roll::TickStep * scale * 1000.0 / scrollInterval;
    return std::max(1, int(std::lround(perSecond / framesPerSecond)));
}

double RollEnd(const RollLayout& layout, int areaCount) {
    const int count = std::clamp(areaCount, 1, MaxAreas);
    // What the eye sees: the last pixel of ink, not the line's box (capitals leave the
    // descender's space of the last line empty).
    for (int n = count; n >= 1; --n)
        if (const qreal bottom = layout.inkBottom(n); bottom > layout.slotRect(n).top())
            return bottom;
    return layout.slotRect(count).top();
}

int LastInkedArea(const RollLayout& layout, int areaCount) {
    const int count = std::clamp(areaCount, 1, MaxAreas);
    for (int n = count; n >= 1; --n)
        if (layout.inkBottom(n) > layout.slotRect(n).top())
            return n;
    return count;
}

int CardCentredTop(const RollLayout& layout, int areaCount, double viewportHeight, int shift) {
    const int card = LastInkedArea(layout, areaCount);
    const QRectF slot = layout.slotRect(card);
    // Its lines, cut at the slot; a card with no text is its slot.
    const double bottom =
        layout.label(card).Caption.isEmpty() ? slot.bottom() : layout.textBottom(card);
    return int(std::lround(viewportHeight / 2 - (slot.top() + bottom) / 2)) - shift;
}

} // namespace rollvane
