// The presentation window on the screen: under the offscreen platform (raster drawing)
// and, run by xvfb.sh, under a real X server with Mesa's software OpenGL.

#include "tests/core/buttonbar/fakesound.h"
#include "tests/core/roll/fakeclock.h"
#include "tests/present/screens.h"
#include "tests/testsupport.h"

#include "core/model/script.h"
#include "core/roll/rollrenderer.h"
#include "core/style/scriptstyle.h"
#include "present/overlay.h"
#include "present/presenter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QOpenGLWindow>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>
#include <QWindow>

using namespace rollvane;

namespace {

Script Credits() {
    Script s;
    ResetScript(s);
    s.AreaCount = 3;
    s.ScrollInterval = 50;
    const char* texts[] = {"Directed by\r\nAnna Weber", "Music\r\nJonas Brandt", "The End"};
    for (int n = 1; n <= 3; ++n) {
        ScriptArea& a = s.area(n);
        a.Text = QString::fromLatin1(texts[n - 1]);
        a.FontName = QStringLiteral("Arial");
        a.FontSize = 14;
        a.Bold = -1;
        a.Alignment = AlignCentre;
        a.Colour = 0x00FFFFFF;
    }
    return s;
}

bool UnderX() {
    return QGuiApplication::platformName() == QStringLiteral("xcb");
}

// The drawing the tests check: OpenGL under X, raster otherwise.
Presenter::Drawing TestedDrawing() {
    return UnderX() ? Presenter::Drawing::OpenGL : Presenter::Drawing::Raster;
}

QImage Grab(Presenter& p) {
    if (p.usesOpenGL())
        return static_cast<QOpenGLWindow*>(p.window())
            ->grabFramebuffer()
            .convertToFormat(QImage::Format_RGB32);
    return p.screen()
        ->grabWindow(p.window()->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The frame that the one renderer draws for that roll position (what an export at this
// size shows): the same pixels, though it cannot see a fault of the renderer itself,
// which PlainDrawing below can.
QImage Expected(const Script& script, const RollFrame& frame, int top) {
    const RollLayout layout(LabelsOfScript(script), frame.pixelRatio());
    QImage out(frame.size, QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter painter(&out);
    DrawRollFrame(painter, layout, QRectF(frame.viewport), top);
    return out;
}

// The same frame drawn without the roll's renderer: each area's text drawn by Qt's own
// QPainter text drawing, in the area's font, centred in its slot (slot n: 60 twips from
// the roll's left, 180 + 1620 (n - 1) from its top, 3975 x 1455) at the frame's scale.
QImage PlainDrawing(const Script& script, const RollFrame& frame, int top) {
    QImage out(frame.size, QImage::Format_RGB32);
    out.setDotsPerMeterX(3780); // 96 dots per inch: point sizes as on the player's screen
    out.setDotsPerMeterY(3780);
    out.fill(Qt::black);
    QPainter painter(&out);
    painter.setClipRect(frame.viewport);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double ratio = frame.pixelRatio();
    painter.translate(frame.viewport.left(), frame.viewport.top() + top);
    painter.scale(ratio, ratio);
    for (int n = 1; n <= script.AreaCount; ++n) {
        const ScriptArea& area = script.area(n);
        QFont font = ScriptFont(LookOfArea(area));
        font.setHintingPreference(QFont::PreferNoHinting);
        painter.setFont(font);
        painter.setPen(ScriptColour(area.Colour));
        // Qt's own text drawing lays the lines out, each centred in the slot.
        const QRectF slot(60 / 15.0, (180 + 1620 * (n - 1)) / 15.0, 3975 / 15.0, 1455 / 15.0);
        painter.drawText(slot, Qt::AlignHCenter | Qt::AlignTop,
                         QString(area.Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    return out;
}

// Where each area's ink stands in the frame (its slot's rows, inside the viewport).
QList<QRect> AreaInk(const QImage& image, const RollFrame& frame, int top, int areas) {
    QList<QRect> boxes;
    const double ratio = frame.pixelRatio();
    for (int n = 1; n <= areas; ++n) {
        const int slotTop = frame.viewport.top() + top + int((180 + 1620 * (n - 1)) / 15.0 * ratio);
        const QRect band =
            QRect(frame.viewport.left(), slotTop, frame.viewport.width(), int(1455 / 15.0 * ratio))
                .intersected(frame.viewport)
                .intersected(image.rect());
        QRect box;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                if (qGray(image.pixel(x, y)) > 100)
                    box |= QRect(x, y, 1, 1);
        boxes << box;
    }
    return boxes;
}

// Empty when every area's ink stands within a pixel of where the plain drawing puts it;
// the bottom within one pixel of the player (the roll's lines are spaced by the fonts'
// design metrics, the plain draw's by their rounded ones).
QString InkPlacesDiffer(const QImage& shown, const Script& script, const RollFrame& frame,
                        int top) {
    const QList<QRect> got = AreaInk(shown, frame, top, script.AreaCount);
    const QList<QRect> want =
        AreaInk(PlainDrawing(script, frame, top), frame, top, script.AreaCount);
    const int below = int(std::ceil(frame.pixelRatio()));
    const auto near = [below](const QRect& a, const QRect& b) {
        return a.isEmpty() == b.isEmpty() &&
               (a.isEmpty() ||
                (std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
                 std::abs(a.right() - b.right()) <= 1 &&
                 std::abs(a.bottom() - b.bottom()) <= below));
    };
    for (int i = 0; i < got.size(); ++i)
        if (!near(got[i], want[i]))
            return QStringLiteral("area %1: ink at %2,%3 %4x%5, a QPainter draw at %6,%7 %8x%9")
                .arg(i + 1)
                .arg(got[i].x())
                .arg(got[i].y())
                .arg(got[i].width())
                .arg(got[i].height())
                .arg(want[i].x())
                .arg(want[i].y())
                .arg(want[i].width())
                .arg(want[i].height());
    return {};
}

// Pixels that differ by more than `tolerance` in any channel.
int Differences(const QImage& a, const QImage& b, int tolerance = 0) {
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qRed(ra[x]) - qRed(rb[x])) > tolerance ||
                std::abs(qGreen(ra[x]) - qGreen(rb[x])) > tolerance ||
                std::abs(qBlue(ra[x]) - qBlue(rb[x])) > tolerance)
                ++count;
    }
    return count;
}

int InkInside(const QImage& image, const QRect& rect) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                ++count;
    return count;
}

// Counts the window's update requests: each is one poll of the presenter for a frame,
// which draws the frame then and there when there is one to draw.
struct PollCounter : QObject {
    int polls = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::UpdateRequest)
            ++polls;
        return false;
    }
};

struct Rig {
    FakeClock clock;
    FakeSound sound;
    Script script = Credits();
    std::unique_ptr<Presenter> p;
    explicit Rig(QScreen* screen, Presenter::Drawing drawing = TestedDrawing()) {
        p = std::make_unique<Presenter>(script, screen, drawing, clock.clock(), &sound);
    }
    bool start() {
        p->start();
        return QTest::qWaitForWindowExposed(p->window()) &&
               QTest::qWaitFor([this] { return p->framesDrawn() > 0; });
    }
    // Moves the clock to display refresh n and waits until the window has drawn it.
    bool drawRefresh(qint64 n) {
        const double hz = p->presentation().refreshRate();
        *clock.ns = 1'000'000'000 + qint64(std::ceil(double(n) * 1e9 / hz));
        return QTest::qWaitFor([&] { return p->lastFrame().refresh == n; }, 5000);
    }
    // Has the window poll once at the clock's time and waits until it has: a frame that
    // should not be drawn has been drawn by then.
    bool pollOnce() {
        PollCounter counter;
        p->window()->installEventFilter(&counter);
        p->window()->requestUpdate();
        const bool polled = QTest::qWaitFor([&] { return counter.polls > 0; }, 5000);
        p->window()->removeEventFilter(&counter);
        return polled;
    }
};

// The process's threads that Qt's thread pools run (their name, as the system shows it).
int PooledThreads() {
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "Thread (pooled)")
            ++count;
    }
    return count;
}

QScreen* LastScreen() {
    return QGuiApplication::screens().constLast();
}

} // namespace

class TestPresenter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (UnderX())
            ROLLVANE_REQUIRE(Presenter::OpenGLAvailable(),
                             QStringLiteral("OpenGL under the X server (Mesa's libgl1-mesa-dri)"));
    }

    void softwareRenderers_data() {
        QTest::addColumn<QByteArray>("renderer");
        QTest::addColumn<bool>("software");
        QTest::newRow("llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
        QTest::newRow("softpipe") << QByteArray("softpipe") << true;
        QTest::newRow("swrast") << QByteArray("Mesa swrast") << true;
        QTest::newRow("old Mesa") << QByteArray("Software Rasterizer") << true;
        QTest::newRow("Intel") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
        QTest::newRow("AMD") << QByteArray("AMD Radeon RX 6600 (navi23, LLVM 15.0.6)") << false;
        QTest::newRow("NVIDIA") << QByteArray("NVIDIA GeForce GTX 1650/PCIe/SSE2") << false;
    }
    void softwareRenderers() {
        QFETCH(QByteArray, renderer);
        QFETCH(bool, software);
        QCOMPARE(Presenter::IsSoftwareRenderer(renderer), software);
    }

    // Where OpenGL is drawn on the processor (Mesa's llvmpipe under Xvfb) or missing
    // (offscreen), automatic drawing takes the cheaper raster path.
    void automaticDrawingAvoidsSoftwareOpenGL() {
        if (UnderX())
            QVERIFY2(Presenter::IsSoftwareRenderer(Presenter::OpenGLRenderer()),
                     Presenter::OpenGLRenderer().constData());
        const Script s = Credits();
        Presenter p(s, QGuiApplication::primaryScreen(), Presenter::Drawing::Automatic);
        QVERIFY(!p.usesOpenGL());
    }

    // Threads that other drawing left idle in Qt's global pool (the player's large image
    // draws start one a core, which then wait 30 s for more) go when the presentation
    // starts. While one is still at work (an export beside), the start waits for none.
    void idleDrawingThreadsGoWhenItStarts_data() {
        QTest::addColumn<bool>("oneAtWork");
        QTest::newRow("all idle") << false;
        QTest::newRow("one at work") << true;
    }
    void idleDrawingThreadsGoWhenItStarts() {
        QFETCH(bool, oneAtWork);
        QThreadPool* pool = QThreadPool::globalInstance();
        pool->setMaxThreadCount(std::max(pool->maxThreadCount(), 4));
        QSemaphore started, release, done;
        // Let go whatever the test's outcome, and wait for all of it.
        const auto releaseAtEnd = qScopeGuard([&] {
            release.release();
            pool->waitForDone();
        });
        if (oneAtWork) {
            pool->start([&] {
                started.release();
                release.acquire();
            });
            QVERIFY(started.tryAcquire(1, 5000));
        }
        for (int i = 0; i < 3; ++i)
            pool->start([&] { done.release(); });
        QVERIFY(done.tryAcquire(3, 5000));
        QTRY_COMPARE(pool->activeThreadCount(), oneAtWork ? 1 : 0);
        const int before = PooledThreads();
        QVERIFY(before >= (oneAtWork ? 2 : 1));
        Rig rig(LastScreen());
        QVERIFY(rig.start());
        // (With one at work, the presentation started without waiting for it.)
        if (!oneAtWork)
            QCOMPARE(PooledThreads(), 0);
    }

    void coversTheChosenScreen_data() {
        QTest::addColumn<int>("screen");
        for (int i = 0; i < QGuiApplication::screens().size(); ++i)
            QTest::newRow(qPrintable(QGuiApplication::screens().at(i)->name())) << i;
    }
    void coversTheChosenScreen() {
        QFETCH(int, screen);
        QScreen* s = QGuiApplication::screens().at(screen);
        Rig rig(s);
        QVERIFY(rig.start());
        QWindow* w = rig.p->window();
        QVERIFY(w->isVisible());
        QCOMPARE(w->screen(), s);
        QTRY_COMPARE(w->geometry(), s->geometry());
        QVERIFY(w->flags() & Qt::FramelessWindowHint);
        QVERIFY(w->flags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(rig.p->presentation().frame().size, s->geometry().size() * s->devicePixelRatio());
        QCOMPARE(Grab(*rig.p).size(), rig.p->presentation().frame().size);
    }

    // The window manager gives the window another size than it asked for (one head of a
    // wide screen): the roll is laid out and drawn for the size the window has.
    void followsTheSizeTheWindowGets() {
        Rig rig(LastScreen());
        QVERIFY(rig.start());
        QVERIFY(rig.drawRefresh(100));
        QWindow* w = rig.p->window();
        const QSize got(800, 600);
        // (The offscreen platform keeps a full-screen window at its screen's size.)
        w->showNormal();
        w->resize(got);
        QTRY_COMPARE(rig.p->presentation().frame().size, got * w->devicePixelRatio());
        const RollFrame frame = rig.p->presentation().frame();
        // 4155 x 3180 twips at 600/3180 pixels per twip, centred.
        QCOMPARE(frame.viewport, QRect(8, 0, 784, 600));
        QCOMPARE(rig.p->layout().scale(), 600.0 / 212);
        QVERIFY(rig.drawRefresh(140));
        const int top = rig.p->lastFrame().top;
        const QImage shown = Grab(*rig.p);
        QCOMPARE(shown.size(), got);
        QVERIFY(InkInside(shown, frame.viewport) > 500);
        QCOMPARE(Differences(shown, Expected(rig.script, frame, top)), 0);
        const QString placed = InkPlacesDiffer(shown, rig.script, frame, top);
        QVERIFY2(placed.isEmpty(), qPrintable(placed));
    }

    void usesTheDrawingItWasGiven() {
        Rig rig(LastScreen());
        QCOMPARE(rig.p->usesOpenGL(), UnderX());
        QCOMPARE(rig.p->usesOpenGL(), bool(qobject_cast<QOpenGLWindow*>(rig.p->window())));
    }

    void framesShowTheRollAtItsPosition() {
        Rig rig(LastScreen());
        QVERIFY(rig.start());
        const RollFrame frame = rig.p->presentation().frame();
        const int step = rig.p->presentation().step();
        // The first frame: the first area about to enter from below, the screen black.
        QCOMPARE(rig.p->lastFrame().top, rig.p->presentation().startTop());
        QImage first = Grab(*rig.p);
        QCOMPARE(InkInside(first, first.rect()), 0);
        // Far enough for all three areas to be on the screen.
        for (qint64 n : {qint64(150), qint64(260)}) {
            QVERIFY(rig.drawRefresh(n));
            const int top = rig.p->lastFrame().top;
            QCOMPARE(top, rig.p->presentation().startTop() - int(n) * step);
            const QImage shown = Grab(*rig.p);
            QVERIFY(InkInside(shown, frame.viewport) > 500);
            QCOMPARE(Differences(shown, Expected(rig.script, frame, top)), 0);
            const QString placed = InkPlacesDiffer(shown, rig.script, frame, top);
            QVERIFY2(placed.isEmpty(), qPrintable(placed));
            // Nothing is drawn beside the viewport.
            QCOMPARE(InkInside(shown, QRect(0, 0, frame.viewport.left(), frame.size.height())), 0);
        }
    }

    // The first frame shows only the black above the first slot: it is filled without
    // drawing any of the roll (at 3840x2160 the first label took a tenth of a second),
    // and the frames that follow it show the roll as the renderer draws it.
    void theFirstFrameDrawsNoneOfTheRoll() {
        // On the 1024x768 screen the first frame ends 43 rows below the roll's top, the
        // first slot starts at 43.5: none of the first label is drawn for it. On 1280x720
        // (the X server's screen) the slot starts at 40.75, in the first frame's last row,
        // so the first label is drawn for the first frame there.
        QScreen* screen = QGuiApplication::screens().constFirst();
        bool expectDrawnAtFirst = false;
        if (screen->size() == QSize(1280, 720))
            expectDrawnAtFirst = true;
        else if (screen->size() != QSize(1024, 768))
            QFAIL(qPrintable(QStringLiteral("no expectation for a %1x%2 screen")
                                 .arg(screen->size().width())
                                 .arg(screen->size().height())));
        Rig rig(screen, Presenter::Drawing::Raster);
        const QRectF slot = rig.p->layout().slotRect(1);
        const int slotTop = int(std::floor(slot.top())), slotBottom = int(std::ceil(slot.bottom()));
        int frames = 0;
        bool drawnAtFirst = true;
        rig.p->setFrameObserver([&](const Presenter::FrameRecord&) {
            if (frames++ == 0)
                drawnAtFirst = rig.p->rollRowsDrawn(slotTop, slotBottom);
        });
        QVERIFY(rig.start());
        QCOMPARE(rig.p->lastFrame().top, rig.p->presentation().startTop());
        QCOMPARE(drawnAtFirst, expectDrawnAtFirst);
        QImage first = Grab(*rig.p);
        QCOMPARE(InkInside(first, first.rect()), 0);
        const RollFrame frame = rig.p->presentation().frame();
        for (qint64 n : {1, 2, 60}) {
            QVERIFY(rig.drawRefresh(n));
            QVERIFY2(
                Differences(Grab(*rig.p), Expected(rig.script, frame, rig.p->lastFrame().top)) == 0,
                qPrintable(QStringLiteral("refresh %1").arg(n)));
        }
        QVERIFY(rig.p->rollRowsDrawn(slotTop, slotBottom));
    }

    // Frame after frame as the first areas come in (the roll's picture is drawn a label
    // at a time between the frames): each is the frame the renderer draws for its place.
    void framesOneAfterAnotherShowTheRoll() {
        Rig rig(LastScreen());
        QVERIFY(rig.start());
        const RollFrame frame = rig.p->presentation().frame();
        int inked = 0;
        for (qint64 n : {1, 2, 3, 40, 41, 100, 101, 102}) {
            QVERIFY(rig.drawRefresh(n));
            const int top = rig.p->lastFrame().top;
            const QImage shown = Grab(*rig.p);
            inked += InkInside(shown, frame.viewport) > 0;
            QVERIFY2(Differences(shown, Expected(rig.script, frame, top)) == 0,
                     qPrintable(QStringLiteral("refresh %1").arg(n)));
        }
        QVERIFY(inked >= 4);
    }

    void holdsOnTheFirstFrameWithoutText() {
        Rig rig(LastScreen());
        QVERIFY(rig.start());
        const Presentation& p = rig.p->presentation();
        // 1280 x 720 at 60 Hz: the roll starts 3000 twips (200 pixels at 96 dots per inch)
        // below the viewport's top, at 720 / 212 pixels a pixel row 679; 25 twips each 50 ms
        // at 720 / 3180 pixels a twip is 113.2 pixels a second, 2 a refresh.
        QCOMPARE(p.frame().viewport.height(), 720);
        QCOMPARE(p.refreshRate(), 60.0);
        QCOMPARE(p.startTop(), 679);
        QCOMPARE(p.step(), 2);
        // Where the end is, the frames say: the refresh before it still shows the last
        // area's ink, and only in the top two rows (what the last step moves out).
        const qint64 last = (p.startTop() - p.endTop() + p.step() - 1) / p.step();
        QVERIFY(rig.drawRefresh(last - 1));
        QVERIFY(!p.isAtEnd());
        const QRect vp = p.frame().viewport;
        const QImage before = Grab(*rig.p);
        QVERIFY(InkInside(before, QRect(vp.left(), 0, vp.width(), 2)) > 0);
        QCOMPARE(InkInside(before, QRect(vp.left(), 2, vp.width(), vp.height() - 2)), 0);
        QVERIFY(rig.drawRefresh(last));
        QVERIFY(p.isAtEnd());
        QCOMPARE(InkInside(Grab(*rig.p),
                           p.frame().viewport.intersected(QRect(QPoint(0, 0), p.frame().size))),
                 0);
        // And there it holds.
        const int framesAtEnd = rig.p->framesDrawn();
        *rig.clock.ns += 2'000'000'000;
        QVERIFY(rig.pollOnce());
        QCOMPARE(rig.p->framesDrawn(), framesAtEnd);
        QCOMPARE(rig.p->lastFrame().top, p.rollTop());
        QCOMPARE(p.rollTop(), 679 - int(last) * 2);
    }

    void theStepIsTheSameOnEveryFrame() {
        Rig rig(LastScreen());
        QList<Presenter::FrameRecord> frames;
        rig.p->setFrameObserver([&](const Presenter::FrameRecord& f) { frames << f; });
        QVERIFY(rig.start());
        for (qint64 n = 1; n <= 30; ++n)
            QVERIFY(rig.drawRefresh(n));
        const int step = rig.p->presentation().step();
        QVERIFY(step >= 1);
        QVERIFY(frames.size() >= 31);
        for (qsizetype i = 1; i < frames.size(); ++i) {
            const qint64 refreshes = frames[i].refresh - frames[i - 1].refresh;
            if (refreshes == 0)
                continue; // the same frame drawn again (an expose)
            QCOMPARE(refreshes, qint64(1));
            QCOMPARE(frames[i - 1].top - frames[i].top, step);
        }
    }

    void noFrameIsDrawnBetweenRefreshes() {
        Rig rig(LastScreen());
        QVERIFY(rig.start());
        QVERIFY(rig.drawRefresh(1));
        const int drawn = rig.p->framesDrawn();
        for (int poll = 0; poll < 3; ++poll)
            QVERIFY(rig.pollOnce());
        QCOMPARE(rig.p->framesDrawn(), drawn);
    }

    void spacePausesAndResumes() {
        Rig rig(LastScreen());
        rig.script.SoundFile = QStringLiteral("/music/credits.wav");
        rig.script.SoundActive = 1;
        rig.p = std::make_unique<Presenter>(rig.script, LastScreen(), TestedDrawing(),
                                            rig.clock.clock(), &rig.sound);
        QVERIFY(rig.start());
        QVERIFY(rig.drawRefresh(5));
        QTest::keyClick(rig.p->window(), Qt::Key_Space);
        QVERIFY(rig.p->presentation().isPaused());
        const int top = rig.p->lastFrame().top;
        *rig.clock.ns += 1'000'000'000;
        QVERIFY(rig.pollOnce());
        QCOMPARE(rig.p->lastFrame().top, top);
        QTest::keyClick(rig.p->window(), Qt::Key_Space);
        QVERIFY(!rig.p->presentation().isPaused());
        QCOMPARE(rig.sound.calls,
                 QStringList({QStringLiteral("file:/music/credits.wav"), QStringLiteral("play"),
                              QStringLiteral("pause"), QStringLiteral("file:/music/credits.wav"),
                              QStringLiteral("play")}));
    }

    void upShowsTheSpeedAndGoesFaster() {
        Rig rig(LastScreen());
        QVERIFY(rig.start());
        const int step = rig.p->presentation().step();
        QTest::keyClick(rig.p->window(), Qt::Key_Up);
        QCOMPARE(rig.p->presentation().speed(), 6);
        QCOMPARE(rig.p->presentation().scrollInterval(), 40);
        QVERIFY(rig.p->presentation().step() >= step);
        QTRY_COMPARE(rig.p->presentation().overlayText(), QStringLiteral("Speed 6"));
        QVERIFY(QTest::qWaitFor([&] { return rig.p->framesDrawn() > 1; }));
        const QSize size = rig.p->presentation().frame().size;
        const QRect place =
            OverlayPlace(OverlayImage(QStringLiteral("Speed 6"), size.height()).size(), size);
        QImage shown = Grab(*rig.p);
        QVERIFY(InkInside(shown, place) > place.width() * place.height() / 2);
        // A second later it is gone.
        QVERIFY(rig.drawRefresh(qint64(rig.p->presentation().refreshRate()) + 1));
        QCOMPARE(rig.p->presentation().overlayText(), QString());
        QCOMPARE(Differences(Grab(*rig.p), Expected(rig.script, rig.p->presentation().frame(),
                                                    rig.p->lastFrame().top)),
                 0);
    }

    void downGoesSlower() {
        Rig rig(LastScreen());
        QVERIFY(rig.start());
        QTest::keyClick(rig.p->window(), Qt::Key_Down);
        QCOMPARE(rig.p->presentation().speed(), 4);
        QCOMPARE(rig.p->presentation().scrollInterval(), 60);
    }

    void homeAndEnd() {
        Rig rig(LastScreen());
        QVERIFY(rig.start());
        QVERIFY(rig.drawRefresh(40));
        QTest::keyClick(rig.p->window(), Qt::Key_End);
        QTRY_COMPARE(rig.p->lastFrame().top, rig.p->presentation().endTop());
        QImage shown = Grab(*rig.p);
        QCOMPARE(InkInside(shown, shown.rect()), 0);
        QTest::keyClick(rig.p->window(), Qt::Key_Home);
        QTRY_COMPARE(rig.p->lastFrame().top, rig.p->presentation().startTop());
    }

    // Asked to hold the end card, End shows "The End" standing in the middle of the
    // screen, and there it stays.
    void endGoesToTheHeldCard() {
        Rig rig(LastScreen());
        rig.p->holdOnLastCard();
        QVERIFY(rig.start());
        QVERIFY(rig.drawRefresh(10));
        QTest::keyClick(rig.p->window(), Qt::Key_End);
        const Presentation& p = rig.p->presentation();
        QTRY_COMPARE(rig.p->lastFrame().top, p.endTop());
        const QImage shown = Grab(*rig.p);
        // The band of ink through the screen's middle row: the card's line, its middle in
        // the screen's (capitals and an "h" on a baseline: ascent and descent about even).
        const auto inks = [&](int y) {
            return InkInside(shown, QRect(0, y, shown.width(), 1)) > 0;
        };
        int first = shown.height() / 2, last = first;
        QVERIFY(inks(first));
        while (first > 0 && inks(first - 1))
            --first;
        while (last + 1 < shown.height() && inks(last + 1))
            ++last;
        QVERIFY2(std::abs((first + last + 1) / 2.0 - shown.height() / 2.0) <= 0.01 * shown.height(),
                 qPrintable(QStringLiteral("ink rows %1 to %2 of %3")
                                .arg(first)
                                .arg(last)
                                .arg(shown.height())));
        *rig.clock.ns += 2'000'000'000;
        QVERIFY(rig.pollOnce());
        QCOMPARE(rig.p->lastFrame().top, p.endTop());
    }

    void escapeLeaves() {
        Rig rig(LastScreen());
        rig.script.SoundFile = QStringLiteral("/music/credits.wav");
        rig.script.SoundActive = 1;
        rig.p = std::make_unique<Presenter>(rig.script, LastScreen(), TestedDrawing(),
                                            rig.clock.clock(), &rig.sound);
        QSignalSpy finished(rig.p.get(), &Presenter::finished);
        QVERIFY(rig.start());
        QTest::keyClick(rig.p->window(), Qt::Key_Escape);
        QCOMPARE(finished.size(), 1);
        QVERIFY(!rig.p->window()->isVisible());
        QCOMPARE(rig.sound.calls.constLast(), QStringLiteral("stop"));
        // Other keys do nothing; a letter does not leave.
        Rig other(LastScreen());
        QSignalSpy otherFinished(other.p.get(), &Presenter::finished);
        QVERIFY(other.start());
        QTest::keyClick(other.p->window(), Qt::Key_A);
        QTest::keyClick(other.p->window(), Qt::Key_Return);
        QCOMPARE(otherFinished.size(), 0);
        QVERIFY(other.p->window()->isVisible());
    }

    void thePointerIsHiddenWhileItDoesNotMove() {
        Rig rig(LastScreen());
        QVERIFY(rig.start());
        QWindow* w = rig.p->window();
        QCOMPARE(w->cursor().shape(), Qt::BlankCursor);
        QTest::mouseMove(w, QPoint(100, 100));
        QTRY_COMPARE(w->cursor().shape(), Qt::ArrowCursor);
        QTRY_COMPARE_WITH_TIMEOUT(w->cursor().shape(), Qt::BlankCursor, 4000);
    }

    void closingTheWindowLeaves() {
        Rig rig(LastScreen());
        QSignalSpy finished(rig.p.get(), &Presenter::finished);
        QVERIFY(rig.start());
        rig.p->window()->close();
        QCOMPARE(finished.size(), 1);
    }
};

int main(int argc, char** argv) {
    rollvane::test::PrepareWidgetTestEnvironment();
    rollvane::test::UseTwoOffscreenScreens();
    QApplication app(argc, argv);
    rollvane::test::PrepareTestApplication(app);
    TestPresenter tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_presenter.moc"
