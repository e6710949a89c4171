#include "platform/procedures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace rollvane {

void CenterWindow(QWidget* window) {
    if (!window)
        return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // The outer size includes the frame; before the window is first shown the window
    // system has not told us the frame yet, so fall back to the client size.
    QSize outer = window->frameGeometry().size();
    if (!window->testAttribute(Qt::WA_WState_Created) || outer.isEmpty())
        outer = window->size();
    const int left = area.x() + area.width() / 2 - outer.width() / 2;
    const int top = area.y() + area.height() / 2 - outer.height() / 2;
    window->move(left, top);
}

void MakeTopmost(QWidget* window, int insertAfter) {
    if (!window || insertAfter != -1)
        return;
    const bool visible = window->isVisible();
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Changing window flags hides a shown window; show it again without activating it.
    if (visible)
        window->show();
    window->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

FrameLines Frame3DLines(const QRect& c, FrameStyle style, int width, FrameOutline outline) {
    const int L = c.left(), T = c.top(), W = c.width(), H = c.height();
    struct Edge {
        QPoint from, to;
        bool lightWhenRaised;
    };
    const Edge edges[4] = {
        {{L - 1, T - 1}, {L + W + 1, T - 1}, true},          // top
        {{L - 1, T - 1}, {L - 1, T + H + 1}, true},          // left
        {{L + W + 1, T + 1}, {L + W + 1, T + H + 1}, false}, // right
        {{L + 1, T + H + 1}, {L + W + 1, T + H + 1}, false}, // bottom
    };
    const Edge outerEdges[4] = {
        {{L - 3, T - 4}, {L + W + 3, T - 4}, false},
        {{L - 4, T - 3}, {L - 4, T + H + 3}, false},
        {{L + W + 3, T - 3}, {L + W + 3, T + H + 3}, false},
        {{L - 3, T + H + 3}, {L + W + 3, T + H + 3}, false},
    };
    FrameLines out;
    for (int e = 0; e < 4; ++e) {
        if (style == FrameStyle::Sunken) {
            const QColor colour =
                edges[e].lightWhenRaised ? FrameColours::DarkGrey : FrameColours::White;
            out.lines[out.count++] = {edges[e].from, edges[e].to, colour, 0};
        } else if (style == FrameStyle::Raised) {
            const QColor colour =
                edges[e].lightWhenRaised ? FrameColours::White : FrameColours::DarkGrey;
            out.lines[out.count++] = {edges[e].from, edges[e].to, colour, width};
        }
        if (outline == FrameOutline::Black)
            out.lines[out.count++] = {outerEdges[e].from, outerEdges[e].to, FrameColours::Black, 1};
    }
    return out;
}

void DrawFrame3D(QPainter& painter, const QRect& control, FrameStyle style, int width,
                 FrameOutline outline) {
    const FrameLines frame = Frame3DLines(control, style, width, outline);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int currentWidth = painter.pen().width();
    for (int i = 0; i < frame.count; ++i) {
        const FrameLine& line = frame.lines[i];
        QPen pen(line.colour);
        pen.setWidth(line.width > 0 ? line.width : currentWidth);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.drawLine(line.from, line.to);
    }
    painter.restore();
}

} // namespace rollvane
