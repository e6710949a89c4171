// The yardstick of the presentation's first frame: a bare Qt program that shows one
// borderless raster window full screen, as the presentation does, and paints it black.

#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>

namespace {
class BlackWindow : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(0, 0), size()), Qt::black);
    }
};
} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    BlackWindow window;
    window.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QScreen* screen = QGuiApplication::primaryScreen();
    window.setScreen(screen);
    window.setGeometry(screen->geometry());
    window.showFullScreen();
    return app.exec();
}
