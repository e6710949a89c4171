// Presentation benchmark: for each way of drawing (OpenGL where the display has it, and
// raster) and speeds 0, +5 and +10, a full-screen presentation of a fifteen-area roll
// runs for SECONDS (20 by default) while every drawn frame's time, display refresh and
// roll row is recorded from inside the program. Reported: frames, missed refreshes, the
// spread of frame intervals, the step per refresh (must be one whole number), and the
// CPU time per second of presentation against the player's at the same speed.
//   bench_present [SECONDS]

#include "bench/creditsscript.h"
#include "core/model/script.h"
#include "core/model/speedtable.h"
#include "platform/picturebox.h"
#include "platform/platform.h"
#include "platform/soundmodule.h"
#include "player/scrollwindow.h"
#include "present/presenter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

using namespace rollvane;

namespace {

Script CreditsScript(int speed) {
    return bench::FifteenAreaCredits(IntervalForSpeed(speed), 0x00FFFFFF);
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
    const double seconds = argc > 1 ? std::max(1.0, QByteArray(argv[1]).toDouble()) : 20.0;
    QScreen* screen = QGuiApplication::primaryScreen();
    std::printf("screen %dx%d at %.1f Hz, %s, %.0f s per run\n", screen->geometry().width(),
                screen->geometry().height(), screen->refreshRate(),
                qPrintable(QGuiApplication::platformName()), seconds);
    std::printf("%-8s %5s %6s %6s %6s  %-22s %5s %-7s %9s %9s\n", "drawing", "speed", "frames",
                "missed", "step", "interval ms min/med/p99/max", "", "steps", "cpu ms/s", "player");
    std::vector<Presenter::Drawing> drawings;
    if (Presenter::OpenGLAvailable())
        drawings.push_back(Presenter::Drawing::OpenGL);
    drawings.push_back(Presenter::Drawing::Raster);
    for (int speed : {0, 5, 10}) {
        const double player = PlayerCpuPerSecond(speed, seconds);
        for (Presenter::Drawing drawing : drawings) {
            const Figures r = Present(drawing, speed, seconds);
            std::printf("%-8s %+5d %6d %6lld %6d  %5.1f/%5.1f/%5.1f/%6.1f %5s %-7s %9.1f %9.1f\n",
                        drawing == Presenter::Drawing::OpenGL ? "OpenGL" : "raster", speed,
                        r.frames, static_cast<long long>(r.missed), r.step, r.minMs, r.medianMs,
                        r.p99Ms, r.maxMs, "", qPrintable(Steps(r.steps)), r.cpuPerSecond, player);
            std::fflush(stdout);
        }
    }
    return 0;
}
