#include "present/presenter.h"

#include "present/overlay.h"

#include "platform/windowsystem.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLTexture>
#include <QOpenGLTextureBlitter>
#include <QOpenGLWindow>
#include <QPainter>
#include <QRasterWindow>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace rollvane {

// How the windows reach the presenter's private side.
class PresentWindowHooks {
public:
    static bool prepareFrame(Presenter* p) { return p->prepareFrame(); }
    static void frameDrawn(Presenter* p) { p->frameDrawn(); }
    static void paintRaster(Presenter* p, QPainter& painter) { p->paintRaster(painter); }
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

namespace {

using Hooks = PresentWindowHooks;

// The event handling both windows share. A new frame is drawn only for a display refresh
// not drawn yet: the update requests only poll for it.
template <typename Window> bool HandleEvent(Window* window, Presenter* presenter, QEvent* e) {
    switch (e->type()) {
    case QEvent::UpdateRequest:
        if (!Hooks::prepareFrame(presenter))
            return true;
        // Marks the window for painting (and asks for the next poll).
        window->update();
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
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Everything is placed in device pixels.
        const qreal ratio = devicePixelRatio();
        painter.scale(1.0 / ratio, 1.0 / ratio);
        Hooks::paintRaster(presenter_, painter);
        painter.end();
        Hooks::frameDrawn(presenter_);
    }

private:
    Presenter* presenter_;
};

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
        // The textures hold the roll now (at 4K the picture is near 200 MB).
        Hooks::releaseRoll(presenter_);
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
        const QRect shown = vp.intersected(whole);
        f->glEnable(GL_SCISSOR_TEST);
        f->glScissor(shown.x(), size.height() - shown.bottom() - 1, shown.width(), shown.height());
        blitter_.bind();
        const int top = Hooks::top(presenter_);
        for (const Tile& tile : tiles_) {
            const QRect target(QPoint(vp.left(), vp.top() + top + tile.y), tile.size);
            if (!target.intersects(shown))
                continue;
            blitter_.blit(tile.texture->textureId(),
                          QOpenGLTextureBlitter::targetTransform(target, whole),
                          QOpenGLTextureBlitter::OriginTopLeft);
        }
        f->glDisable(GL_SCISSOR_TEST);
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
};

void SayRasterOnce(const QByteArray& softwareRenderer) {
    static bool said = false;
    if (said)
        return;
    said = true;
    if (softwareRenderer.isEmpty())
        std::fprintf(stderr, "rollvane: no OpenGL on this display; ");
    else
        std::fprintf(stderr, "rollvane: OpenGL on this display is drawn in software (%s); ",
                     softwareRenderer.constData());
    std::fprintf(stderr, "presenting with raster drawing, paced by the window system instead "
                         "of the display's refresh\n");
    std::fflush(stderr);
}

} // namespace

QList<ScreenEntry> Presenter::Screens() {
    return DisplayScreens();
}

QScreen* Presenter::ChosenScreen(QScreen* editorScreen, int requested, QString* error) {
    return ChosenDisplayScreen(editorScreen, requested, error);
}

namespace {
// The probe of Automatic drawing. Where it finds Mesa's software renderer, raster drawing
// is chosen and OpenGL never draws; but the renderer starts a pool of drawing threads (one
// a core) when the probe's context is made, and they stay for the rest of the run. So
// the probe asks it for none.
QByteArray ProbeRenderer() {
    static const QByteArray renderer = [] {
        const bool chosen = qEnvironmentVariableIsSet("LP_NUM_THREADS");
        if (!chosen)
            qputenv("LP_NUM_THREADS", "0");
        QByteArray name = Presenter::OpenGLRenderer();
        if (!chosen)
            qunsetenv("LP_NUM_THREADS");
        return name;
    }();
    return renderer;
}
} // namespace

QByteArray Presenter::OpenGLRenderer() {
    static const QByteArray renderer = [] {
        QOpenGLContext context;
        if (!context.create())
            return QByteArray();
        QOffscreenSurface surface;
        surface.create();
        if (!surface.isValid() || !context.makeCurrent(&surface))
            return QByteArray();
        const auto* name =
            reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
        // A context that names no renderer still draws.
        QByteArray result = name && *name ? QByteArray(name) : QByteArrayLiteral("unknown");
        context.doneCurrent();
        return result;
    }();
    return renderer;
}

bool Presenter::OpenGLAvailable() {
    return !OpenGLRenderer().isEmpty();
}

bool Presenter::IsSoftwareRenderer(const QByteArray& renderer) {
    const QByteArray name = renderer.toLower();
    return name.contains("llvmpipe") || name.contains("softpipe") ||
           name.contains("software rasterizer") || name.contains("swrast");
}

Presenter::Presenter(const Script& script, QScreen* screen, Drawing drawing, MonotonicClock clock,
                     SoundOutput* sound)
    : script_(script)
    , screen_(screen)
    , clock_(std::move(clock)) {
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    const QSize size =
        screen ? (QSizeF(screen->geometry().size()) * ratio).toSize() : QSize(640, 480);
    fitTo(size, screen ? screen->refreshRate() : 60.0, sound);

    // Automatic drawing takes OpenGL only where a graphics processor does the work.
    const QByteArray renderer = drawing == Drawing::Automatic ? ProbeRenderer() : QByteArray();
    const bool software = IsSoftwareRenderer(renderer);
    openGL_ = drawing == Drawing::OpenGL ||
              (drawing == Drawing::Automatic && !renderer.isEmpty() && !software);
    if (drawing == Drawing::Automatic && !openGL_)
        SayRasterOnce(software ? renderer : QByteArray());
    if (openGL_)
        window_ = std::make_unique<GlWindow>(this);
    else
        window_ = std::make_unique<RasterWindow>(this);
    window_->setObjectName(QStringLiteral("Present"));
    window_->setTitle(QStringLiteral("Rollvane"));
    // Above the editor's companions, which keep above other windows (a settings or about
    // window left open would otherwise stand over the roll).
    window_->setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // On its screen before it is shown, so that the window manager maps it there.
    if (screen)
        window_->setScreen(screen);
    connect(window_.get(), &QWindow::screenChanged, this, [this](QScreen* now) {
        // Another refresh rate or pixel ratio; the size follows with the resize.
        if (now && presentation_)
            fitTo(presentation_->frame().size, now->refreshRate());
    });

    cursorTimer_ = new QTimer(this);
    cursorTimer_->setSingleShot(true);
    cursorTimer_->setInterval(1500);
    connect(cursorTimer_, &QTimer::timeout, this, [this] {
        if (window_)
            window_->setCursor(Qt::BlankCursor);
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](QScreen* gone) {
        // The projector was unplugged: end cleanly rather than move to another screen.
        if (gone == screen_ || !screen_)
            finish();
    });
}

void Presenter::holdOnLastCard() {
    holdCard_ = true;
    fitTo(presentation_->frame().size, presentation_->refreshRate());
}

void Presenter::fitTo(QSize deviceSize, double refreshRate, SoundOutput* sound) {
    // The roll laid out and drawn once at the frame's scale; every frame is a copy of
    // part of it at a whole number of pixels.
    const qreal scale = FitRollFrame(deviceSize).pixelRatio();
    layout_ = std::make_unique<RollLayout>(LabelsOfScript(script_), scale);
    const int rollEnd = int(std::ceil(RollEnd(*layout_, script_.AreaCount)));
    std::optional<int> cardTop;
    if (holdCard_)
        cardTop =
            CardCentredTop(*layout_, script_.AreaCount, FitRollFrame(deviceSize).viewport.height());
    if (presentation_)
        presentation_->refit(deviceSize, refreshRate, rollEnd, cardTop);
    else
        presentation_ = std::make_unique<Presentation>(script_, deviceSize, refreshRate, clock_,
                                                       sound, rollEnd, cardTop);
    rollImage_ = QImage();
    ++rollGeneration_;
    redraw_ = true;
    drawnTop_ = presentation_->rollTop();
}

void Presenter::windowResized(QSize deviceSize) {
    if (deviceSize.isEmpty() || deviceSize == presentation_->frame().size)
        return;
    const QScreen* now = window_ ? window_->screen() : nullptr;
    fitTo(deviceSize, now ? now->refreshRate() : presentation_->refreshRate());
    requestFrames();
}

void Presenter::windowMoved() {
    if (!started_ || finished_ || bypassed_ || !window_ || !screen_ || !OnX11())
        return;
    // A window manager that maps every window on the output it has the focus on (sway's
    // XWayland, which also ignores the position of a full-screen window) put it on
    // another screen: place it ourselves, past the window manager, where it was asked for.
    const QRect target = screen_->geometry();
    const QRect got = window_->geometry();
    if (got.isEmpty() || target.contains(got.center()))
        return;
    bypassed_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!window_ || finished_ || !screen_)
                return;
            window_->hide();
            window_->setFlags(window_->flags() | Qt::BypassWindowManagerHint);
            window_->setScreen(screen_);
            window_->setGeometry(screen_->geometry());
            window_->show();
            window_->raise();
            window_->requestActivate();
            requestFrames();
        },
        Qt::QueuedConnection);
}

Presenter::~Presenter() {
    if (presentation_)
        presentation_->leave();
}

const QImage& Presenter::rollImage() {
    if (rollImage_.isNull()) {
        const QSizeF roll = layout_->rollSize();
        rollImage_ = QImage(int(std::ceil(roll.width())), int(std::ceil(roll.height())),
                            QImage::Format_RGB32);
        rollImage_.fill(Qt::black);
        QPainter painter(&rollImage_);
        layout_->drawRoll(painter, QPointF(0, 0), QRectF(rollImage_.rect()));
    }
    return rollImage_;
}

void Presenter::releaseRollImage() {
    rollImage_ = QImage();
}

QWindow* Presenter::window() const {
    return window_.get();
}

void Presenter::setFrameObserver(std::function<void(const FrameRecord&)> observer) {
    observer_ = std::move(observer);
}

void Presenter::start() {
    if (started_ || finished_)
        return;
    started_ = true;
    if (screen_)
        window_->setGeometry(screen_->geometry());
    window_->setCursor(Qt::BlankCursor);
    window_->showFullScreen();
    window_->raise();
    window_->requestActivate();
    presentation_->begin();
    drawnTop_ = presentation_->rollTop();
    requestFrames();
}

void Presenter::finish() {
    if (finished_)
        return;
    finished_ = true;
    presentation_->leave();
    cursorTimer_->stop();
    if (window_)
        window_->hide();
    emit finished();
}

void Presenter::requestFrames() {
    if (window_ && !finished_)
        window_->requestUpdate();
}

bool Presenter::prepareFrame() {
    if (finished_)
        return false;
    Presentation& p = *presentation_;
    p.rollTopAt(p.refreshNow());
    // Polls for the next refresh through the window system's update requests, which
    // follow the display's frames where it has them. (A timer aimed at the next refresh
    // woke later than these and missed more refreshes under X11.)
    if (p.wantsFrames())
        requestFrames();
    const QString text = p.overlayText();
    const bool changed = redraw_ || p.rollTop() != drawnTop_ || text != drawnOverlay_;
    redraw_ = false;
    if (!changed)
        return false;
    drawnTop_ = p.rollTop();
    if (text != drawnOverlay_) {
        drawnOverlay_ = text;
        overlay_ = text.isEmpty() ? QImage() : OverlayImage(text, p.frame().size.height());
    }
    return true;
}

void Presenter::frameDrawn() {
    ++framesDrawn_;
    last_.ns = clock_();
    last_.refresh = presentation_->refresh();
    last_.top = drawnTop_;
    if (observer_)
        observer_(last_);
}

void Presenter::paintRaster(QPainter& painter) {
    const RollFrame& frame = presentation_->frame();
    painter.fillRect(QRect(QPoint(0, 0), frame.size), Qt::black);
    const QRect vp = frame.viewport;
    const int top = drawnTop_;
    const QImage& roll = rollImage();
    const int first = std::max(0, -top);
    const int last = std::min(roll.height(), vp.height() - top);
    if (last > first) {
        const int width = std::min(roll.width(), vp.width());
        painter.drawImage(QPoint(vp.left(), vp.top() + top + first), roll,
                          QRect(0, first, width, last - first));
    }
    if (!overlay_.isNull())
        painter.drawImage(OverlayPlace(overlay_.size(), frame.size).topLeft(), overlay_);
}

void Presenter::keyPressed(int key) {
    act(ActionForKey(key));
}

void Presenter::act(PresentAction action) {
    if (action == PresentAction::None || finished_)
        return;
    if (!presentation_->act(action)) {
        finish();
        return;
    }
    // Show the change at once, also when the roll stands.
    redraw_ = true;
    requestFrames();
}

void Presenter::pointerMoved() {
    if (!window_)
        return;
    window_->unsetCursor();
    cursorTimer_->start();
}

} // namespace rollvane
