#pragma once
// The presentation's two windows, one drawn through OpenGL and one with raster drawing,
// and what they share: how they reach the presenter and how they handle its events.

#include "present/presenter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QWindow>

#include <memory>

namespace rollvane {

// How the windows reach the presenter's private side.
class PresentWindowHooks {
public:
    static bool prepareFrame(Presenter* p) { return p->prepareFrame(); }
    static void frameDrawn(Presenter* p) { p->frameDrawn(); }
    static QRect changed(Presenter* p) { return p->changed_; }
    static void paintRaster(Presenter* p, QPainter& painter, const QRect& deviceRect) {
        p->paintRaster(painter, deviceRect);
    }
    static void keyPressed(Presenter* p, int key) { p->keyPressed(key); }
    static void pointerMoved(Presenter* p) { p->pointerMoved(); }
    static void closed(Presenter* p) { p->finish(); }
    static const RollFrame& frame(Presenter* p) { return p->presentation_->frame(); }
    static int top(Presenter* p) { return p->drawnTop_; }
    static const QImage& overlay(Presenter* p) { return p->overlay_; }
    static const QString& overlayText(Presenter* p) { return p->drawnOverlay_; }
    static const QImage& roll(Presenter* p) { return p->rollImage(); }
    static void releaseRoll(Presenter* p) { p->releaseRollImage(); }
    static int rollGeneration(Presenter* p) { return p->rollGeneration_; }
    static void resized(Presenter* p, QSize deviceSize) { p->windowResized(deviceSize); }
    static void moved(Presenter* p) { p->windowMoved(); }
};

// The window that draws through OpenGL, paced by the display's vertical sync.
std::unique_ptr<QWindow> MakeGlPresentWindow(Presenter* presenter);
// The window that draws with raster drawing, paced by the window system.
std::unique_ptr<QWindow> MakeRasterPresentWindow(Presenter* presenter);

namespace presentwindow {

using Hooks = PresentWindowHooks;

// The event handling both windows share. A new frame is drawn only for a display refresh
// not drawn yet: the update requests only poll for it.
template <typename Window> bool HandleEvent(Window* window, Presenter* presenter, QEvent* e) {
    switch (e->type()) {
    case QEvent::UpdateRequest:
        if (!Hooks::prepareFrame(presenter))
            return true;
        // Marks the window for painting (and asks for the next poll): the part that
        // changed, or all of it.
        if (const QRect changed = Hooks::changed(presenter); changed.isEmpty())
            window->update();
        else
            window->update(QRectF(QRectF(changed).topLeft() / window->devicePixelRatio(),
                                  QRectF(changed).size() / window->devicePixelRatio())
                               .toAlignedRect());
        return false;
    case QEvent::KeyPress:
        Hooks::keyPressed(presenter, static_cast<QKeyEvent*>(e)->key());
        return true;
    case QEvent::MouseMove:
        Hooks::pointerMoved(presenter);
        return false;
    case QEvent::Close:
        Hooks::closed(presenter);
        return false;
    case QEvent::Resize:
        // Laid out for the size the window got, which the window manager may have chosen.
        Hooks::resized(
            presenter,
            (QSizeF(static_cast<QResizeEvent*>(e)->size()) * window->devicePixelRatio()).toSize());
        Hooks::moved(presenter);
        return false;
    case QEvent::Move:
        Hooks::moved(presenter);
        return false;
    default:
        return false;
    }
}

} // namespace presentwindow
} // namespace rollvane
