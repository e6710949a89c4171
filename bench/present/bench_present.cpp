// Presentation benchmark: for each way of drawing (OpenGL where the display has it, and
// raster) and speeds 0, +5 and +10, a full-screen presentation of a fifteen-area roll
// runs for SECONDS (20 by default) while every drawn frame's time, display refresh and
// roll row is recorded from inside the program. Reported: frames, missed refreshes, the
// spread of frame intervals, the step per refresh (must be one whole number), and the
// CPU time per second of presentation against the player's at the same speed, and
// against the yardstick: a bare Qt raster window of the same size that, at every refresh,
// draws one picture made beforehand, shifted by the presentation's step.
// Then the time from starting `rollvane --present FILE` to its first drawn frame, for
// the fifteen-area credits and for the largest script, in interleaved pairs (the
// program itself as built, timed by the library bench/startup preloads into it).
//   bench_present [SECONDS] [--strict] [--first-frame PAIRS] [--raster] [--speed N]
//                 [--underline]
//   (--strict: exit 1 when a goal is missed; --first-frame: only the time to the first
//   frame, in PAIRS interleaved pairs; --raster: no OpenGL runs; --speed: that speed
//   alone; with both, no first frames either; --underline: the presented credits
//   underlined, a line across every glyph)

#include "bench/creditsscript.h"
#include "bench/startup/firstpaint.h"
#include "core/model/script.h"
#include "core/model/scriptloader.h"
#include "core/model/speedtable.h"
#include "platform/picturebox.h"
#include "platform/platform.h"
#include "platform/soundmodule.h"
#include "player/scrollwindow.h"
#include "present/presenter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

using namespace rollvane;

namespace {

bool underlined = false;

Script CreditsScript(int speed) {
    Script script = bench::FifteenAreaCredits(IntervalForSpeed(speed), 0x00FFFFFF);
    if (underlined)
        for (int n = 1; n <= script.AreaCount; ++n)
            script.area(n).Underline = -1;
    return script;
}

double CpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

struct Figures {
    int frames = 0;
    qint64 missed = 0;
    double minMs = 0, medianMs = 0, p99Ms = 0, maxMs = 0;
    std::set<int> steps; // device pixels per refresh between consecutive frames
    int step = 0;
    double cpuPerSecond = 0;
};

Figures Present(Presenter::Drawing drawing, int speed, double seconds) {
    const Script script = CreditsScript(speed);
    Presenter presenter(script, QGuiApplication::primaryScreen(), drawing);
    std::vector<Presenter::FrameRecord> frames;
    frames.reserve(size_t(seconds * 200));
    bool recording = false;
    presenter.setFrameObserver([&](const Presenter::FrameRecord& f) {
        if (recording)
            frames.push_back(f);
    });
    presenter.start();
    if (!QTest::qWaitForWindowExposed(presenter.window()))
        std::fprintf(stderr, "bench_present: the presentation was never shown\n");
    QTest::qWait(300);
    recording = true;
    const double cpu0 = CpuMs();
    QElapsedTimer wall;
    wall.start();
    // The roll starts again from the bottom whenever it has ended, so that every second
    // is spent rolling.
    while (wall.elapsed() < seconds * 1000) {
        QTest::qWait(50);
        if (presenter.presentation().isAtEnd())
            presenter.act(PresentAction::Restart);
    }
    const double cpu = CpuMs() - cpu0;
    const double elapsed = wall.elapsed() / 1000.0;
    recording = false;
    presenter.finish();

    Figures r;
    r.frames = int(frames.size());
    r.step = presenter.presentation().step();
    r.cpuPerSecond = cpu / elapsed;
    std::vector<double> intervals;
    for (size_t i = 1; i < frames.size(); ++i) {
        const qint64 refreshes = frames[i].refresh - frames[i - 1].refresh;
        const int moved = frames[i - 1].top - frames[i].top;
        if (moved < 0)
            continue; // a restart
        intervals.push_back((frames[i].ns - frames[i - 1].ns) / 1e6);
        if (refreshes <= 0)
            continue;
        r.missed += refreshes - 1;
        r.steps.insert(moved % refreshes == 0 ? int(moved / refreshes) : -moved);
    }
    std::sort(intervals.begin(), intervals.end());
    if (!intervals.empty()) {
        r.minMs = intervals.front();
        r.maxMs = intervals.back();
        r.medianMs = intervals[intervals.size() / 2];
        r.p99Ms = intervals[std::min(intervals.size() - 1, size_t(intervals.size() * 0.99))];
    }
    return r;
}

double PlayerCpuPerSecond(int speed, double seconds) {
    const Script script = CreditsScript(speed);
    ScrollWindow window(script, ModuleSoundSystem());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "bench_present: the player was never shown\n");
    window.RenderAreas(script);
    auto* bar = window.findChild<PictureBox*>(QStringLiteral("Picture2"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(20, 20)); // Play
    QTest::qWait(300);
    const double cpu0 = CpuMs();
    QElapsedTimer wall;
    wall.start();
    while (wall.elapsed() < seconds * 1000)
        QTest::qWait(50);
    return (CpuMs() - cpu0) / (wall.elapsed() / 1000.0);
}

constexpr double CpuGoal = 1.2;          // times the bare window's CPU
constexpr double FirstFrameGoalMs = 200; // from the start of the program

// The yardstick: full screen, at every refresh one copy of a picture made beforehand
// (twice the screen's height, so that every frame is covered), `step` device pixels
// further down it than the last.
class ShiftingWindow : public QRasterWindow {
public:
    ShiftingWindow(QSize deviceSize, int step, double refreshRate)
        : step_(std::max(1, step)) {
        period_ = 1e9 / (refreshRate > 0 ? refreshRate : 60);
        clock_.start();
        picture_ = QImage(deviceSize.width(), deviceSize.height() * 2, QImage::Format_RGB32);
        picture_.fill(Qt::black);
        QPainter painter(&picture_);
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setPixelSize(deviceSize.height() / 30);
        painter.setFont(font);
        for (int y = 0; y < picture_.height(); y += deviceSize.height() / 12)
            painter.drawText(QRect(0, y, deviceSize.width(), deviceSize.height() / 12),
                             Qt::AlignCenter, QStringLiteral("Firstname Lastname"));
    }
    int frames() const { return frames_; }

protected:
    // As the presentation does: polls through the window system's update requests and
    // draws once a refresh has passed (Xvfb has no vertical sync; the refreshes are a
    // clock's).
    bool event(QEvent* e) override {
        if (e->type() == QEvent::UpdateRequest) {
            if (const qint64 now = qint64(clock_.nsecsElapsed() / period_); now != refreshes_) {
                refreshes_ = now;
                update();
            }
            requestUpdate();
        }
        return QRasterWindow::event(e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const qreal ratio = devicePixelRatio();
        painter.scale(1 / ratio, 1 / ratio);
        painter.drawImage(0, -offset_, picture_);
        const int range = picture_.height() - int(height() * ratio);
        offset_ = range > 0 ? (offset_ + step_) % range : 0;
        ++frames_;
    }

private:
    QElapsedTimer clock_;
    double period_ = 0;
    qint64 refreshes_ = 0;
    QImage picture_;
    int step_;
    int offset_ = 0;
    int frames_ = 0;
};

struct Yardstick {
    int frames = 0;
    double cpuPerSecond = 0;
};

Yardstick BareWindowCpuPerSecond(int step, double seconds) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ShiftingWindow window(screen->geometry().size() * screen->devicePixelRatio(), step,
                          screen->refreshRate());
    window.setScreen(screen);
    window.setGeometry(screen->geometry());
    window.showFullScreen();
    window.requestUpdate(); // the polling starts
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "bench_present: the bare window was never shown\n");
    QTest::qWait(300);
    const int frames0 = window.frames();
    const double cpu0 = CpuMs();
    QElapsedTimer wall;
    wall.start();
    while (wall.elapsed() < seconds * 1000)
        QTest::qWait(50);
    Yardstick y;
    y.frames = window.frames() - frames0;
    y.cpuPerSecond = (CpuMs() - cpu0) / (wall.elapsed() / 1000.0);
    return y;
}

// `rollvane --present FILE` from its start to its first drawn frame: the time and the
// process's CPU time up to then, in milliseconds (negative when it failed).
bench::FirstPaint FirstFrame(const QString& file) {
    const QByteArray path = QFile::encodeName(file);
    // Its notes about the screen are not the figure.
    bench::FirstPaint paint;
    if (!bench::RunToFirstPaint(ROLLVANE_FIRSTPAINT_BUILT,
                                {ROLLVANE_PROGRAM_BUILT, "--present", path.constData()}, true,
                                paint))
        paint.millis = -1;
    return paint;
}

// The yardstick's first frame: a bare full-screen raster window painted black.
bench::FirstPaint BareFirstFrame() {
    bench::FirstPaint paint;
    if (!bench::RunToFirstPaint(ROLLVANE_FIRSTPAINT_BUILT, {ROLLVANE_BARE_PRESENT_BUILT}, true,
                                paint))
        paint.millis = -1;
    return paint;
}

struct Spread {
    double min = 0, median = 0, max = 0;
};
Spread SpreadOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? Spread{} : Spread{v.front(), v[v.size() / 2], v.back()};
}

// False when a goal is missed or a run failed.
bool MeasureFirstFrames(int pairs) {
    QTemporaryDir dir;
    Script typical = CreditsScript(0);
    Script largest = bench::LargestScript(
        QStringLiteral("Directed by Firstname Lastname\r\nProduced by Another Person\r\n"));
    largest.SoundActive = 0; // the presentation's own cost, without a sound server to reach
    const QString typicalFile = dir.filePath(QStringLiteral("typical.rvs"));
    const QString largestFile = dir.filePath(QStringLiteral("largest.rvs"));
    if (!dir.isValid() || !SaveScript(typicalFile, typical) || !SaveScript(largestFile, largest)) {
        std::fprintf(stderr, "bench_present: the scripts could not be written\n");
        return false;
    }
    FirstFrame(typicalFile); // the file cache, for both
    FirstFrame(largestFile);
    BareFirstFrame();
    std::vector<double> typicalMs, largestMs, typicalCpu, largestCpu, bareMs, bareCpu;
    for (int i = 0; i < pairs; ++i) {
        const bench::FirstPaint t = FirstFrame(typicalFile);
        const bench::FirstPaint l = FirstFrame(largestFile);
        const bench::FirstPaint b = BareFirstFrame();
        if (t.millis < 0 || l.millis < 0 || b.millis < 0) {
            std::fprintf(stderr, "bench_present: rollvane --present or the bare window drew "
                                 "no frame\n");
            return false;
        }
        typicalMs.push_back(t.millis);
        largestMs.push_back(l.millis);
        typicalCpu.push_back(t.cpuMillis);
        largestCpu.push_back(l.cpuMillis);
        bareMs.push_back(b.millis);
        bareCpu.push_back(b.cpuMillis);
    }
    const QSize screen = QGuiApplication::primaryScreen()->size();
    std::printf("\nrollvane --present FILE, start to first drawn frame at %dx%d, %d interleaved "
                "runs of each\n",
                screen.width(), screen.height(), pairs);
    const Spread bare = SpreadOf(bareMs), bareCpuSpread = SpreadOf(bareCpu);
    std::printf("%-22s min/median/max %6.1f / %6.1f / %6.1f ms  (yardstick)             "
                "(CPU to it, all threads: %.1f / %.1f / %.1f ms)\n",
                "bare full-screen window", bare.min, bare.median, bare.max, bareCpuSpread.min,
                bareCpuSpread.median, bareCpuSpread.max);
    bool met = true;
    struct Row {
        const char* name;
        Spread ms, cpu;
    };
    for (const Row& row : {Row{"fifteen-area credits", SpreadOf(typicalMs), SpreadOf(typicalCpu)},
                           Row{"largest script", SpreadOf(largestMs), SpreadOf(largestCpu)}}) {
        const bool ok = row.ms.median <= FirstFrameGoalMs;
        met &= ok;
        std::printf("%-22s min/median/max %6.1f / %6.1f / %6.1f ms  goal %.0f ms: %s  "
                    "(CPU to it, all threads: %.1f / %.1f / %.1f ms)\n",
                    row.name, row.ms.min, row.ms.median, row.ms.max, FirstFrameGoalMs,
                    ok ? "met" : "MISSED", row.cpu.min, row.cpu.median, row.cpu.max);
    }
    return met;
}

QString Steps(const std::set<int>& steps) {
    QStringList list;
    for (int s : steps)
        list << QString::number(s);
    return list.join(QLatin1Char(','));
}

} // namespace

int main(int argc, char** argv) {
    PrepareEnvironment();
    QApplication app(argc, argv);
    PrepareApplication(app);
    double seconds = 20.0;
    bool strict = false;
    int firstFramePairs = 0;
    bool rasterOnly = false;
    std::vector<int> speeds = {0, 5, 10};
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--strict")
            strict = true;
        else if (QByteArray(argv[i]) == "--raster")
            rasterOnly = true;
        else if (QByteArray(argv[i]) == "--underline")
            underlined = true;
        else if (QByteArray(argv[i]) == "--speed" && i + 1 < argc)
            speeds = {QByteArray(argv[++i]).toInt()};
        else if (QByteArray(argv[i]) == "--first-frame" && i + 1 < argc)
            firstFramePairs = std::max(1, QByteArray(argv[++i]).toInt());
        else
            seconds = std::max(1.0, QByteArray(argv[i]).toDouble());
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (firstFramePairs > 0) {
        const bool met = MeasureFirstFrames(firstFramePairs);
        return strict && !met ? 1 : 0;
    }
    std::printf("screen %dx%d at %.1f Hz, %s, %.0f s per run\n", screen->geometry().width(),
                screen->geometry().height(), screen->refreshRate(),
                qPrintable(QGuiApplication::platformName()), seconds);
    std::printf("%-8s %5s %6s %6s %6s  %-22s %5s %-7s %9s %9s %9s %6s\n", "drawing", "speed",
                "frames", "missed", "step", "interval ms min/med/p99/max", "", "steps", "cpu ms/s",
                "player", "bare win", "ratio");
    bool met = true;
    std::vector<Presenter::Drawing> drawings;
    if (!rasterOnly && Presenter::OpenGLAvailable())
        drawings.push_back(Presenter::Drawing::OpenGL);
    drawings.push_back(Presenter::Drawing::Raster);
    for (int speed : speeds) {
        const double player = PlayerCpuPerSecond(speed, seconds);
        for (Presenter::Drawing drawing : drawings) {
            const Figures r = Present(drawing, speed, seconds);
            // The yardstick right after, with the step the presentation took.
            const Yardstick bare = BareWindowCpuPerSecond(r.step, seconds);
            const double ratio = r.cpuPerSecond / std::max(0.1, bare.cpuPerSecond);
            if (drawing == Presenter::Drawing::Raster)
                met &= ratio <= CpuGoal;
            std::printf("%-8s %+5d %6d %6lld %6d  %5.1f/%5.1f/%5.1f/%6.1f %5s %-7s %9.1f %9.1f "
                        "%9.1f %6.2f  (bare window: %d frames)\n",
                        drawing == Presenter::Drawing::OpenGL ? "OpenGL" : "raster", speed,
                        r.frames, static_cast<long long>(r.missed), r.step, r.minMs, r.medianMs,
                        r.p99Ms, r.maxMs, "", qPrintable(Steps(r.steps)), r.cpuPerSecond, player,
                        bare.cpuPerSecond, ratio, bare.frames);
            std::fflush(stdout);
        }
    }
    std::printf("goal: raster CPU at most %.1f times the bare window's\n", CpuGoal);
    if (speeds.size() > 1 || !rasterOnly)
        met &= MeasureFirstFrames(seconds >= 5 ? 11 : 3);
    return strict && !met ? 1 : 0;
}
