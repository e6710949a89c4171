#include "present/presentwindow.h"

#include "present/overlay.h"

#include "core/roll/framecomposer.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLTexture>
#include <QOpenGLTextureBlitter>
#include <QOpenGLWindow>

#include <algorithm>
#include <vector>

namespace rollvane {

namespace {

using presentwindow::HandleEvent;
using presentwindow::Hooks;

class GlWindow : public QOpenGLWindow {
public:
    explicit GlWindow(Presenter* presenter)
        : presenter_(presenter) {
        QSurfaceFormat format = QSurfaceFormat::defaultFormat();
        // One buffer swap per display refresh.
        format.setSwapInterval(1);
        format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
        setFormat(format);
        connect(this, &QOpenGLWindow::frameSwapped, this,
                [this] { Hooks::frameDrawn(presenter_); });
    }
    ~GlWindow() override {
        makeCurrent();
        tiles_.clear();
        overlay_.reset();
        blitter_.destroy();
        // Left current: the base class makes it current again to free its own buffers.
    }

protected:
    bool event(QEvent* e) override {
        if (HandleEvent(this, presenter_, e))
            return true;
        return QOpenGLWindow::event(e);
    }

    void initializeGL() override {
        blitter_.create();
        uploadRoll();
    }

    // The roll goes up once for each layout, in strips no taller than every driver takes.
    void uploadRoll() {
        tiles_.clear();
        uploaded_ = Hooks::rollGeneration(presenter_);
        const QImage& roll = Hooks::roll(presenter_);
        rollSize_ = roll.size();
        GLint maxSize = 2048;
        context()->functions()->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
        const int strip = std::clamp(int(maxSize), 256, 4096);
        for (int y = 0; y < roll.height(); y += strip) {
            const QImage part = roll.copy(0, y, std::min(roll.width(), int(maxSize)),
                                          std::min(strip, roll.height() - y));
            auto texture =
                std::make_unique<QOpenGLTexture>(part, QOpenGLTexture::DontGenerateMipMaps);
            texture->setMinMagFilters(QOpenGLTexture::Nearest, QOpenGLTexture::Nearest);
            texture->setWrapMode(QOpenGLTexture::ClampToEdge);
            tiles_.push_back({y, part.size(), std::move(texture)});
        }
        // The textures hold the roll now (at 4K the picture is near 200 MB), and the
        // threads that converted it for them have nothing more to do (they count as at
        // work for a moment after the conversion has returned).
        Hooks::releaseRoll(presenter_);
        Presenter::ReleaseIdleDrawingThreads(50);
    }

    void paintGL() override {
        if (uploaded_ != Hooks::rollGeneration(presenter_))
            uploadRoll();
        QOpenGLFunctions* f = context()->functions();
        const RollFrame& frame = Hooks::frame(presenter_);
        const QSize size = frame.size;
        const QRect whole(QPoint(0, 0), size);
        f->glViewport(0, 0, size.width(), size.height());
        f->glDisable(GL_SCISSOR_TEST);
        f->glClearColor(0, 0, 0, 1);
        f->glClear(GL_COLOR_BUFFER_BIT);
        const QRect vp = frame.viewport;
        const int top = Hooks::top(presenter_);
        // The part of the roll the frame composer places in the viewport, cut out of the
        // tiles by the scissor.
        const RollPlacement place = PlaceRoll(rollSize_, vp.size(), top);
        const QRect shown =
            QRect(vp.topLeft() + place.target, place.source.size()).intersected(whole);
        blitter_.bind();
        if (!place.isEmpty() && !shown.isEmpty()) {
            f->glEnable(GL_SCISSOR_TEST);
            f->glScissor(shown.x(), size.height() - shown.bottom() - 1, shown.width(),
                         shown.height());
            for (const Tile& tile : tiles_) {
                const QRect target(QPoint(vp.left(), vp.top() + top + tile.y), tile.size);
                if (!target.intersects(shown))
                    continue;
                blitter_.blit(tile.texture->textureId(),
                              QOpenGLTextureBlitter::targetTransform(target, whole),
                              QOpenGLTextureBlitter::OriginTopLeft);
            }
            f->glDisable(GL_SCISSOR_TEST);
        }
        const QString& text = Hooks::overlayText(presenter_);
        if (!text.isEmpty()) {
            if (!overlay_ || overlayText_ != text) {
                overlay_ = std::make_unique<QOpenGLTexture>(Hooks::overlay(presenter_),
                                                            QOpenGLTexture::DontGenerateMipMaps);
                overlay_->setMinMagFilters(QOpenGLTexture::Nearest, QOpenGLTexture::Nearest);
                overlayText_ = text;
            }
            f->glEnable(GL_BLEND);
            f->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            const QRect place = OverlayPlace(Hooks::overlay(presenter_).size(), size);
            blitter_.blit(overlay_->textureId(),
                          QOpenGLTextureBlitter::targetTransform(place, whole),
                          QOpenGLTextureBlitter::OriginTopLeft);
            f->glDisable(GL_BLEND);
        }
        blitter_.release();
    }

private:
    struct Tile {
        int y;
        QSize size;
        std::unique_ptr<QOpenGLTexture> texture;
    };
    Presenter* presenter_;
    QOpenGLTextureBlitter blitter_;
    std::vector<Tile> tiles_;
    std::unique_ptr<QOpenGLTexture> overlay_;
    QString overlayText_;
    int uploaded_ = -1;
    QSize rollSize_; // of the roll's picture, let go once it is uploaded
};

} // namespace

std::unique_ptr<QWindow> MakeGlPresentWindow(Presenter* presenter) {
    return std::make_unique<GlWindow>(presenter);
}

} // namespace rollvane
