#pragma once
// A presentation on the screen: one borderless full-screen window that shows the roll
// and nothing else, drawn through OpenGL where the display has it (paced by its vertical
// sync) and with raster drawing otherwise.

#include "core/model/script.h"
#include "core/roll/framecomposer.h"
#include "core/roll/rollengine.h"
#include "core/roll/rollrenderer.h"
#include "present/presentation.h"
#include "present/screenchoice.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QScreen>

#include <functional>
#include <memory>

class QPainter;
class QTimer;
class QWindow;

namespace rollvane {

class SoundOutput;

class Presenter : public QObject {
    Q_OBJECT
public:
    enum class Drawing { Automatic, OpenGL, Raster };
    // One drawn frame: when (monotonic ns), for which display refresh, the roll's top.
    struct FrameRecord {
        qint64 ns = 0;
        qint64 refresh = 0;
        int top = 0;
    };

    // Nothing is shown until start(). The script's sound plays through `sound` (none when
    // null).
    Presenter(const Script& script, QScreen* screen, Drawing drawing = Drawing::Automatic,
              MonotonicClock clock = SystemMonotonicClock(), SoundOutput* sound = nullptr);
    ~Presenter() override;

    // Holds the last area centred at the end instead of rolling it away (before start()).
    void holdOnLastCard();
    // Shows the window full screen on its screen and starts the roll and the sound.
    void start();
    // Leaves: the sound stops, the window goes, finished() follows. Escape does this.
    void finish();
    // What a key does, shown at once.
    void act(PresentAction action);

    QWindow* window() const;
    QScreen* screen() const { return screen_; }
    bool usesOpenGL() const { return openGL_; }
    Presentation& presentation() { return *presentation_; }
    // The roll laid out at the scale of the window's size (device pixels).
    const RollLayout& layout() const { return composer_->layout(); }
    // The roll drawn once from it, in device pixels of the screen: what the raster
    // drawing copies from and the textures are made of (then it is let go).
    const QImage& rollImage();

    // Whether rows [first, last) of the roll's picture are drawn (for the raster drawing,
    // which draws them as frames first show them and ahead of that).
    bool rollRowsDrawn(int first, int last) const;

    int framesDrawn() const { return framesDrawn_; }
    const FrameRecord& lastFrame() const { return last_; }
    void setFrameObserver(std::function<void(const FrameRecord&)> observer);

    // Lets the threads that Qt's drawing left idle in its global pool go.
    static void ReleaseIdleDrawingThreads(int waitMs = 0);
    // Whether this display can draw through OpenGL (checked once).
    static bool OpenGLAvailable();
    // The OpenGL renderer's name (empty without OpenGL), read once.
    static QByteArray OpenGLRenderer();
    // Whether a renderer of that name draws on the processor (Mesa's llvmpipe, softpipe,
    // swrast): copying the roll there costs several times what raster drawing does.
    static bool IsSoftwareRenderer(const QByteArray& renderer);

signals:
    void finished();

private:
    friend class PresentWindowHooks;
    // Called by the window.
    bool prepareFrame();
    void frameDrawn();
    // Paints the frame's part inside `deviceRect`.
    void paintRaster(QPainter& painter, const QRect& deviceRect);
    void keyPressed(int key);
    void pointerMoved();
    void requestFrames();
    void releaseRollImage();
    void prepareAhead();
    // The picture's rows the frames soon to come show end above this one.
    int aheadRows() const;
    // Lays the roll out for a frame of this size (device pixels) and refresh rate.
    void fitTo(QSize deviceSize, double refreshRate, SoundOutput* sound = nullptr);
    void windowResized(QSize deviceSize);
    void windowMoved();

    Script script_;
    QPointer<QScreen> screen_;
    bool openGL_ = false;
    std::unique_ptr<Presentation> presentation_;
    std::unique_ptr<FrameComposer> composer_;
    QImage overlay_;
    QString overlayText_;
    std::unique_ptr<QWindow> window_;
    QTimer* cursorTimer_ = nullptr;
    bool started_ = false;
    bool finished_ = false;
    bool redraw_ = true;
    bool holdCard_ = false;
    bool bypassed_ = false;
    bool aheadQueued_ = false;
    int rollGeneration_ = 0;
    int framesDrawn_ = 0;
    FrameRecord last_;
    int drawnTop_ = 0;
    // What the frame about to be drawn changes, in device pixels; empty: all of it.
    QRect changed_;
    QString drawnOverlay_;
    std::function<void(const FrameRecord&)> observer_;
    MonotonicClock clock_;
};

} // namespace rollvane
