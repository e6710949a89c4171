#include "platform/procedures.h"

#include "platform/windowsystem.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace rollvane {

QPoint CenteredFramePosition(const QRect& screen, const QSize& client, const QMargins& frame) {
    const int outerWidth = client.width() + frame.left() + frame.right();
    const int outerHeight = client.height() + frame.top() + frame.bottom();
    return {screen.x() + screen.width() / 2 - outerWidth / 2,
            screen.y() + screen.height() / 2 - outerHeight / 2};
}

namespace {
void PlaceCentred(QWidget* window, QScreen* screen, QMargins frame) {
    const QPoint outerTopLeft = CenteredFramePosition(screen->geometry(), window->size(), frame);
    if (window->testAttribute(Qt::WA_WState_Created)) {
        // Placed by its client area, which the window manager keeps where it is asked.
        window->setGeometry(
            QRect(outerTopLeft + QPoint(frame.left(), frame.top()), window->size()));
    } else {
        window->move(outerTopLeft);
    }
}
} // namespace

void CenterWindow(QWidget* window) {
    if (!window)
        return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The outer size includes the frame. A shown window knows it; before the first show
    // only the window manager does, so it is asked (the client area alone is centred when
    // there is no window manager to answer).
    QMargins frame;
    if (window->isVisible()) {
        const QRect outer = window->frameGeometry();
        const QRect inner = window->geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    } else if (const std::optional<QMargins> extents = RequestFrameExtents(window)) {
        frame = *extents;
    } else {
        // A window manager that does not answer beforehand (fluxbox) still says what
        // frame it drew once the window is mapped: centred again by that.
        QPointer<QScreen> on(screen);
        WhenFrameKnown(window, [window, on](QMargins drawn) {
            if (on && !drawn.isNull())
                PlaceCentred(window, on, drawn);
        });
    }
    PlaceCentred(window, screen, frame);
}

void MakeTopmost(QWidget* window) {
    if (!window)
        return;
    const Qt::WindowFlags flags = window->windowFlags() | Qt::WindowStaysOnTopHint;
    QWindow* handle = window->windowHandle();
    if (!handle || !window->testAttribute(Qt::WA_WState_Created)) {
        window->setWindowFlags(flags);
        return;
    }
    // Straight to the native window: QWidget::setWindowFlags would hide and show it again,
    // which moves, redraws and activates it. The window manager gets the keep-above state
    // at once when the window is shown, else when it is next mapped.
    window->overrideWindowFlags(flags);
    handle->setFlags(flags);
    // Qt rewrites the caption and frame hints with the flags.
    ApplyWindowSystemHints(window);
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
