#include "present/presentwindow.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRasterWindow>

namespace rollvane {

namespace {

using presentwindow::HandleEvent;
using presentwindow::Hooks;

class RasterWindow : public QRasterWindow {
public:
    explicit RasterWindow(Presenter* presenter)
        : presenter_(presenter) {}

protected:
    bool event(QEvent* e) override {
        if (HandleEvent(this, presenter_, e))
            return true;
        return QRasterWindow::event(e);
    }
    void paintEvent(QPaintEvent* e) override {
        QPainter painter(this);
        // Everything is placed in device pixels.
        const qreal ratio = devicePixelRatio();
        painter.scale(1.0 / ratio, 1.0 / ratio);
        // Only what is to be painted (the painter is not clipped to it): the rest of the
        // window's buffer holds the last frame's pixels.
        const QRectF rect = e->rect();
        Hooks::paintRaster(presenter_, painter,
                           QRectF(rect.topLeft() * ratio, rect.size() * ratio).toAlignedRect());
        painter.end();
        Hooks::frameDrawn(presenter_);
    }

private:
    Presenter* presenter_;
};

} // namespace

std::unique_ptr<QWindow> MakeRasterPresentWindow(Presenter* presenter) {
    return std::make_unique<RasterWindow>(presenter);
}

} // namespace rollvane
