#include "present/presenter.h"

#include "present/overlay.h"
#include "present/presentwindow.h"

#include "core/io/programlog.h"
#include "platform/windowsystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QScreen>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace rollvane {

namespace {

void SayRasterOnce(const QByteArray& softwareRenderer) {
    static bool said = false;
    if (said)
        return;
    said = true;
    const QString why =
        softwareRenderer.isEmpty()
            ? QCoreApplication::translate("rollvane::Presenter", "no OpenGL on this display")
            : QCoreApplication::translate("rollvane::Presenter",
                                          "OpenGL on this display is drawn in software (%1)")
                  .arg(QString::fromUtf8(softwareRenderer));
    qCWarning(lcPresent).noquote()
        << why + QCoreApplication::translate(
                     "rollvane::Presenter",
                     "; presenting with raster drawing, paced by the window system "
                     "instead of the display's refresh");
}

} // namespace

namespace {
// How long drawing the roll ahead may hold the event loop at a time.
constexpr int AheadBudgetMs = 4;

// Whether the machine has a graphics device for OpenGL to draw with: a DRM device node
// or the device of NVIDIA's own driver. Without one Mesa can only draw in software, and
// finding that out by making a context loads all of it, LLVM with it: about a tenth of a
// second before the first frame.
bool HasGraphicsDevice() {
    const QStringList dri = QDir(QStringLiteral("/dev/dri"))
                                .entryList({QStringLiteral("card*"), QStringLiteral("renderD*")},
                                           QDir::AllEntries | QDir::System);
    return !dri.isEmpty() || QFileInfo::exists(QStringLiteral("/dev/nvidia0"));
}

// The probe of Automatic drawing. Where it finds Mesa's software renderer, raster drawing
// is chosen and OpenGL never draws; but the renderer starts a pool of drawing threads (one
// a core) when the probe's context is made, and they stay for the rest of the run. So
// the probe asks it for none.
QByteArray ProbeRenderer() {
    static const QByteArray renderer = [] {
        // (Only where a display is drawn on: the offscreen platform has no OpenGL at all.)
        const QString platform = QGuiApplication::platformName();
        if ((platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"))) &&
            !HasGraphicsDevice())
            return QByteArrayLiteral("software rasterizer, no graphics device");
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

void Presenter::ReleaseIdleDrawingThreads(int waitMs) {
    // Qt draws and converts large images on threads of its global pool, one a core, which
    // then wait idle for 30 s: the player and the editor leave them behind, and so does
    // the roll's upload as textures. They go now, unless one is still at work after
    // `waitMs`.
    QThreadPool::globalInstance()->waitForDone(waitMs);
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
        window_ = MakeGlPresentWindow(this);
    else
        window_ = MakeRasterPresentWindow(this);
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
    // Laid out again only for another scale: --hold, another refresh rate or a window as
    // high as before keep the layout and what is drawn of it.
    const qreal scale = FitRollFrame(deviceSize).pixelRatio();
    if (!composer_ || composer_->scale() != scale) {
        composer_ = std::make_unique<FrameComposer>(RollLayout(LabelsOfScript(script_), scale));
        ++rollGeneration_;
    }
    const RollLayout& layout = composer_->layout();
    const int rollEnd = int(std::ceil(RollEnd(layout, script_.AreaCount)));
    std::optional<int> cardTop;
    if (holdCard_)
        cardTop =
            CardCentredTop(layout, script_.AreaCount, FitRollFrame(deviceSize).viewport.height());
    if (presentation_)
        presentation_->refit(deviceSize, refreshRate, rollEnd, cardTop);
    else
        presentation_ = std::make_unique<Presentation>(script_, deviceSize, refreshRate, clock_,
                                                       sound, rollEnd, cardTop);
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
    return composer_->picture();
}

void Presenter::releaseRollImage() {
    composer_->releasePicture();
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
    ReleaseIdleDrawingThreads();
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
    // Only the viewport changes while the roll moves (with raster drawing the black
    // beside it stays in the window's buffer); anything else is drawn whole.
    changed_ = redraw_ || openGL_ || !text.isEmpty() || text != drawnOverlay_
                   ? QRect()
                   : p.frame().viewport.intersected(QRect(QPoint(0, 0), p.frame().size));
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
    prepareAhead();
}

void Presenter::prepareAhead() {
    // The labels the next frames show (down to a screen below the viewport) are drawn
    // after this frame has gone to the screen, not inside the frame that first shows
    // them, a few parts of a line at a time so that no refresh waits for them (a line of
    // large glyphs takes longer than a refresh): the first frame waits for none of the
    // roll.
    if (aheadQueued_ || openGL_ || composer_->rowsReady(-drawnTop_, aheadRows()))
        return;
    aheadQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            aheadQueued_ = false;
            if (!finished_ && !composer_->prepareRows(-drawnTop_, aheadRows(), AheadBudgetMs))
                prepareAhead();
        },
        Qt::QueuedConnection);
}

bool Presenter::rollRowsDrawn(int first, int last) const {
    return composer_->rowsReady(first, last);
}

int Presenter::aheadRows() const {
    return 2 * presentation_->frame().viewport.height() - drawnTop_;
}

void Presenter::paintRaster(QPainter& painter, const QRect& deviceRect) {
    const RollFrame& frame = presentation_->frame();
    const QRect whole(QPoint(0, 0), frame.size);
    // Nothing beyond it: what is not flushed to the screen is not painted either.
    painter.setClipRect(deviceRect);
    // The first frame is one that shows only black (the first slot starts just below the
    // screen): at 3840x2160 drawing the first label for it held it back by a tenth of a
    // second. It is drawn after the first frame has gone out, as the labels to come are.
    if (composer_->showsOnlyBlack(QRectF(frame.viewport), drawnTop_))
        painter.fillRect(deviceRect.intersected(whole), Qt::black);
    else
        composer_->compose(painter, QRectF(deviceRect.intersected(whole)), QRectF(frame.viewport),
                           drawnTop_);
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
