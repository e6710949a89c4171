// Roll benchmark.
//   bench_roll                      motion table at every speed, frame cost in wall time
//   bench_roll -callgrind           the same with the frame cost in instructions
//   ROLLVANE_BENCH_CPU=1 bench_roll cpuOverTenSeconds
//                                   CPU time of ten seconds of playback at speed 0
// "ours" is the player window itself, driven by a fake clock: its tick timer and its frame
// timer fire late, and the rows it paints are recorded; "naive" moves the roll only when
// the tick timer fires and redraws the fifteen labels every frame.

#include "bench/creditsscript.h"
#include "core/model/script.h"
#include "core/model/speedtable.h"
#include "core/roll/rollengine.h"
#include "core/roll/rollrenderer.h"
#include "core/roll/scrolllayout.h"
#include "platform/picturebox.h"
#include "platform/platform.h"
#include "platform/soundmodule.h"
#include "player/scrollwindow.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace rollvane;

namespace {

constexpr double FrameMs = 1000.0 / 60.0;
constexpr double SimulatedSeconds = 20.0;
constexpr double MaxLatenessMs = 2.0;

struct Motion {
    double maxError = 0; // device pixels from the ideal line
    int minStep = 1 << 30, maxStep = -(1 << 30);
    double stepDeviation = 0;
};

Motion Summarise(const std::vector<int>& drawn, const std::vector<double>& ideal) {
    Motion m;
    std::vector<int> steps;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        m.maxError = std::max(m.maxError, std::abs(drawn[i] - ideal[i]));
        if (i > 0)
            steps.push_back(drawn[i - 1] - drawn[i]);
    }
    double mean = 0;
    for (int s : steps) {
        m.minStep = std::min(m.minStep, s);
        m.maxStep = std::max(m.maxStep, s);
        mean += s;
    }
    mean /= double(steps.size());
    for (int s : steps)
        m.stepDeviation += (s - mean) * (s - mean);
    m.stepDeviation = std::sqrt(m.stepDeviation / double(steps.size()));
    return m;
}

Script CreditsScript();

// No sound: the roll is what is measured.
class NoSound final : public SoundSystem {
public:
    int outputCount() override { return 0; }
    std::unique_ptr<SoundBackend> createBackend() override { return nullptr; }
};

// The player window, on a fake clock. Its two timers are fired by hand: the tick timer
// (Timer1) for every tick due by a refresh, up to `tickLateMs` after it was due, then the
// frame timer, up to `frameLateMs` after the refresh, whose repaint the window makes at
// once. What counts is the row the window painted, against where the roll ideally stood
// at the display's refresh.
Motion Ours(int interval, quint32 seed, double tickLateMs, double frameLateMs = 0) {
    QRandomGenerator rng(seed);
    auto now = std::make_shared<qint64>(1'000'000'000);
    auto late = [&rng](double ms) { return ms > 0 ? qint64(rng.bounded(ms) * 1e6) : 0; };
    Script script = CreditsScript();
    script.ScrollInterval = int16_t(interval);
    NoSound sound;
    ScrollWindow window(script, sound, nullptr, [now] { return *now; });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    window.RenderAreas(script);
    QTimer* tick = window.findChild<QTimer*>(QStringLiteral("Timer1"));
    QTimer* frame = nullptr;
    for (QTimer* t : window.findChildren<QTimer*>())
        if (t != tick)
            frame = t;
    auto* bar = window.findChild<PictureBox*>(QStringLiteral("Picture2"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(20, 20)); // Play
    const qint64 start = *now;
    // Each timer fires when it was armed for plus its lateness; the two interleave in
    // time order, as in the event loop.
    qint64 tickAt = start + qint64(tick->interval()) * 1000000 + late(tickLateMs);
    std::vector<int> drawn;
    std::vector<double> ideal;
    const int frames = int(SimulatedSeconds * 1000 / FrameMs);
    for (int f = 1; f <= frames; ++f) {
        const qint64 refresh = start + qint64(f * FrameMs * 1e6);
        const qint64 frameAt = refresh + late(frameLateMs);
        while (tickAt <= frameAt) {
            *now = tickAt;
            QMetaObject::invokeMethod(tick, "timeout");
            tickAt = *now + qint64(tick->interval()) * 1000000 + late(tickLateMs);
        }
        *now = frameAt;
        // The frame timer asks for the repaint it needs; the window paints it.
        QMetaObject::invokeMethod(frame, "timeout");
        QCoreApplication::sendPostedEvents();
        drawn.push_back(window.paintedRollTop());
        // The picture trails the ticks by one interval (it never runs ahead of the roll),
        // so its line is the ticks' line one interval later, at the display's refresh.
        const double ticks = std::max(0.0, double(refresh - start) / (interval * 1e6) - 1.0);
        ideal.push_back((roll::StartPosition - roll::TickStep * ticks) / TwipsPerPixel);
    }
    return Summarise(drawn, ideal);
}

// The naive renderer: a repeating timer that fires late, once per firing, and a roll that
// is drawn where the last firing left it.
Motion Naive(int interval, quint32 seed) {
    QRandomGenerator rng(seed);
    int top = roll::StartPosition;
    int k = 1;
    double nextFire = interval + rng.bounded(MaxLatenessMs);
    std::vector<int> drawn;
    std::vector<double> ideal;
    const int frames = int(SimulatedSeconds * 1000 / FrameMs);
    for (int f = 0; f <= frames; ++f) {
        const double t = f * FrameMs;
        while (nextFire <= t) {
            top -= roll::TickStep;
            ++k;
            nextFire = std::max(nextFire, double(k) * interval) + rng.bounded(MaxLatenessMs);
            nextFire = std::max(nextFire, double(k) * interval);
        }
        drawn.push_back(RollTopDevicePixels(top, 1.0));
        ideal.push_back((roll::StartPosition - roll::TickStep * t / interval) / TwipsPerPixel);
    }
    return Summarise(drawn, ideal);
}

Script CreditsScript() {
    return bench::FifteenAreaCredits(100, AreaDefaults::Colour);
}

} // namespace

class BenchRoll : public QObject {
    Q_OBJECT
private slots:
    void motion() {
        std::printf("\nDrawn position against the ideal line, 60 Hz display, timer up to %.0f ms "
                    "late, %.0f s per speed\n",
                    MaxLatenessMs, SimulatedSeconds);
        std::printf("speed  ms | ours: max err px  steps px (min..max, sd) | naive: max err px  "
                    "steps px (min..max, sd)\n");
        double worstOurs = 0, worstNaive = 0;
        for (int s = MinSpeed; s <= MaxSpeed; ++s) {
            const int interval = IntervalForSpeed(s);
            const Motion o = Ours(interval, quint32(1000 + s), MaxLatenessMs);
            const Motion n = Naive(interval, quint32(1000 + s));
            worstOurs = std::max(worstOurs, o.maxError);
            worstNaive = std::max(worstNaive, n.maxError);
            std::printf("%+4d %4d | %8.3f          %2d..%-2d sd %.3f        | %8.3f           "
                        "%2d..%-2d sd %.3f\n",
                        s, interval, o.maxError, o.minStep, o.maxStep, o.stepDeviation, n.maxError,
                        n.minStep, n.maxStep, n.stepDeviation);
        }
        std::printf("worst: ours %.3f px, naive %.3f px (goal for ours: at most 0.5)\n", worstOurs,
                    worstNaive);
        // Ticks that come very late move nothing; a frame painted late shows where the
        // roll stood when it was painted.
        double veryLateTicks = 0, lateFrames = 0;
        for (int s = MinSpeed; s <= MaxSpeed; ++s) {
            const int interval = IntervalForSpeed(s);
            veryLateTicks =
                std::max(veryLateTicks, Ours(interval, quint32(2000 + s), 500.0).maxError);
            lateFrames =
                std::max(lateFrames,
                         Ours(interval, quint32(3000 + s), MaxLatenessMs, MaxLatenessMs).maxError);
        }
        std::printf("ours, ticks up to 500 ms late: worst %.3f px; frames also up to %.0f ms "
                    "late: worst %.3f px\n\n",
                    veryLateTicks, MaxLatenessMs, lateFrames);
        std::fflush(stdout);
        QVERIFY(worstOurs <= 0.5 + 1e-9);
    }

    void frameCost_data() {
        QTest::addColumn<bool>("naive");
        QTest::newRow("ours: copy from the cached roll") << false;
        QTest::newRow("naive: redraw the fifteen labels") << true;
    }
    void frameCost() {
        QFETCH(bool, naive);
        const Script script = CreditsScript();
        RollRenderer renderer;
        renderer.renderAreas(script);
        const RollLayout layout(renderer.labels());
        const QRect viewport = scrolllayout::Picture100.rect.toPixels();
        QImage target(viewport.size(), QImage::Format_RGB32);
        target.setDotsPerMeterX(3780);
        target.setDotsPerMeterY(3780);
        const QRect local(QPoint(0, 0), viewport.size());
        int frame = 0;
        QBENCHMARK {
            // The roll a little further on at every frame, part way through the credits.
            const double top = -6000.0 - 4.2 * (frame++ % 400);
            QPainter p(&target);
            if (naive) {
                DrawRollFrame(p, layout, local, RollTopDevicePixels(top, 1.0));
            } else {
                renderer.drawFrame(p, local, top);
            }
        }
    }

    // Ten seconds of playback at speed 0 in the real window, CPU time of the process.
    void cpuOverTenSeconds() {
        if (qEnvironmentVariable("ROLLVANE_BENCH_CPU") != u"1")
            QSKIP("set ROLLVANE_BENCH_CPU=1 to measure ten seconds of playback");
        Script script = CreditsScript();
        script.ScrollInterval = IntervalForSpeed(0);
        ScrollWindow window(script, ModuleSoundSystem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.RenderAreas(script);
        auto* bar = window.findChild<PictureBox*>(QStringLiteral("Picture2"));
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(window.framesActive());
        QTest::qWait(200);
        auto cpu = [] {
            rusage u{};
            getrusage(RUSAGE_SELF, &u);
            return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
                   (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
        };
        const int topBefore = window.engine().rollTop();
        const double before = cpu();
        QElapsedTimer wall;
        wall.start();
        QTest::qWait(10000);
        const double used = cpu() - before;
        const double seconds = wall.elapsed() / 1000.0;
        std::printf("\nCPU time over %.2f s of playback at speed 0 (%s): %.1f ms (%.2f %% of one "
                    "core); roll moved %d twips\n\n",
                    seconds, qPrintable(QGuiApplication::platformName()), used,
                    used / (seconds * 10.0), topBefore - window.engine().rollTop());
        std::fflush(stdout);
    }
};

int main(int argc, char** argv) {
    qputenv("QT_FONT_DPI", "96");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrepareApplication(app);
    BenchRoll bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_roll.moc"
