#pragma once
// The procedures the windows share: placement, keep-above and the 3-D frame.

#include "core/style/twips.h"

#include <QColor>
#include <QMargins>
#include <QRect>

class QPainter;
class QWidget;

namespace rollvane {

// Moves the window so that its outer frame is centred on its screen; the size is kept.
// A window larger than the screen gets a negative left or top.
void CenterWindow(QWidget* window);

// Where the outer frame's top-left corner goes for a window of this client size and frame
// to be centred on `screen`.
QPoint CenteredFramePosition(const QRect& screen, const QSize& client, const QMargins& frame);

// The keep-above band: the window stays above ordinary windows. Position, size and
// activation are not changed.
void MakeTopmost(QWidget* window);

// A 3-D frame's style line: raised (light above and left) or sunken; any other value
// draws no style line.
enum class FrameStyle : int { Sunken = 0, Raised = 1, NoStyleLine = 2 };
// The black line round a frame, outside its style line; any value but Black draws none.
enum class FrameOutline : int { None = 0, Black = 1 };

// Paints a 3-D frame around `control` (its rectangle in pixels of the container) on the
// container's painter; `width` is the raised style's line width. The container calls
// this from its paintEvent so the frame survives repaints.
void DrawFrame3D(QPainter& painter, const QRect& control, FrameStyle style, int width,
                 FrameOutline outline);

namespace FrameColours {
inline const QColor DarkGrey{vga::DarkGrey};
inline const QColor Black{vga::Black};
inline const QColor White{vga::White};
} // namespace FrameColours

// One line of a frame, for callers and tests that need the geometry itself.
struct FrameLine {
    QPoint from;
    QPoint to;
    QColor colour;
    int width; // 0 = the painter's current width
};
struct FrameLines {
    FrameLine lines[8];
    int count = 0;
};
FrameLines Frame3DLines(const QRect& control, FrameStyle style, int width, FrameOutline outline);

} // namespace rollvane
