#pragma once
// How the roll fills a frame of any size and how far it moves from one frame to the next:
// the player's viewport scaled so its height fills the frame and centred across it, and
// a whole number of device pixels per frame, the same on every frame. Whatever shows the
// roll in frames (a presentation, an exported video) goes by these.

#include <QRect>
#include <QSize>

namespace rollvane {

class RollLayout;

struct RollFrame {
    QSize size;         // the whole frame, device pixels
    double scale = 1.0; // device pixels per twip
    // The viewport centred in the frame, device pixels; wider than the frame (cut on both
    // sides) when the frame is narrower than the viewport.
    QRect viewport;
    // Device pixels per logical (96 dpi) pixel of the player.
    double pixelRatio() const;
};

RollFrame FitRollFrame(QSize frameSize);

// A roll position in twips as whole device pixels at `scale` (halves away from zero).
int DevicePixelsAtScale(int twips, double scale);

// The player's speed for `scrollInterval` (25 twips every scrollInterval ms) at `scale`
// and `framesPerSecond`, rounded to a whole step of at least one device pixel: frame k
// shows the roll's top at top(0) - step * k.
int StepPerFrame(int scrollInterval, double scale, double framesPerSecond);

// Where the roll ends, in pixels below the roll's top at the layout's scale: the bottom
// of the ink of the last area in 1..areaCount that shows any (the top of area
// areaCount's slot when none does). The roll is over once its top stands that far above
// the viewport's top.
double RollEnd(const RollLayout& layout, int areaCount);

// The last area in 1..areaCount that inks (areaCount when none does): the end card.
int LastInkedArea(const RollLayout& layout, int areaCount);
// The roll's top, in whole pixels below the viewport's top, at which the end card's shown
// text stands centred in a viewport `viewportHeight` pixels high; `shift` moves the card
// that far down the roll (wider gaps between the slots).
int CardCentredTop(const RollLayout& layout, int areaCount, double viewportHeight, int shift = 0);

} // namespace rollvane
