// Nothing idle costs anything: the CPU time and the context switches (each a wake-up of
// the process) over a few seconds in each state where nothing moves, against a bare Qt
// window shown for the same time in the same run. Each state is measured as a user leaves
// it: once the caret has stopped blinking (10 s after the last input, and at once where
// the focus is on no text box), then half a second to settle; the event loop then runs
// with one timer, the one that ends the state.
//   - the editor idle (its text box has the focus; its caret blinks for the first 10 s);
//   - the player shown with the roll stopped;
//   - a presentation held on black after its end (End).
// Goal: each state no more than the bare window (within 2 ms of CPU over the run, which
// a busy machine adds, and 2 wake-ups). Qt draws large fills on a thread pool of its own
// whose idle threads end 30 s after their last fill: each ending is one switch, once, so
// each state is measured once they have ended; any that end during a state are counted
// apart ("ended") and their switches not held against the goal;
// the threads of each state are shown beside (the presentation: at most the editor's + 2).
//
// Usage: bench_idle [seconds] [--strict] [--no-settle]   (20 s a state by default;
//        --no-settle: measure without waiting for Qt's idle drawing threads to end)

#include "app/windowflow.h"
#include "bench/creditsscript.h"
#include "platform/caretblink.h"
#include "platform/modules.h"
#include "platform/picturebox.h"
#include "platform/platform.h"
#include "platform/soundmodule.h"
#include "player/scrollwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace rollvane;

namespace {

class NoSound final : public SoundSystem {
public:
    int outputCount() override { return 0; }
    std::unique_ptr<SoundBackend> createBackend() override { return nullptr; }
};

struct Cost {
    double cpuMs = 0;
    long switches = 0;
    int threads = 0;
    // Idle threads that ended during the state (a thread pool's, unused for its expiry
    // time): each is a switch, once, not a wake-up that comes again.
    int ended = 0;
};

// The process's threads now.
int Threads() {
    return int(QDir(QStringLiteral("/proc/self/task"))
                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                   .size());
}

Cost Now() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return {(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
                (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0,
            u.ru_nvcsw + u.ru_nivcsw};
}

// The event loop for `ms` with nothing but the timer that ends it.
void Run(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// How long the caret blinked before it stopped, in seconds (-1: it did not stop in time).
double WaitForCaretTimeout() {
    const auto* timeout = qApp->findChild<rollvane::CaretBlinkTimeout*>();
    if (!timeout)
        return -1;
    QElapsedTimer waited;
    waited.start();
    if (!QTest::qWaitFor([timeout] { return !timeout->checkPending(); },
                         rollvane::CaretBlinkTimeout::DefaultTimeoutMs + 5000))
        return -1;
    return waited.elapsed() / 1000.0;
}

// Qt fills large areas on a thread pool of its own whose idle threads end 30 s after their
// last fill, each ending a switch, once. With `settle`, waits until the process is back to
// `floor` threads (up to 45 s); false if it is not.
bool settle = true;
bool WaitForThreadsToEnd(int floor) {
    return !settle || QTest::qWaitFor([floor] { return Threads() <= floor; }, 45000);
}

Cost Idle(int seconds) {
    Run(500);
    const int threadsBefore = Threads();
    const Cost before = Now();
    Run(seconds * 1000);
    const Cost after = Now();
    const int threads = Threads();
    return {after.cpuMs - before.cpuMs, after.switches - before.switches, threads,
            std::max(0, threadsBefore - threads)};
}

QWindow* WindowNamed(const QString& name) {
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_FONT_DPI", "96");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int seconds = 20;
    bool strict = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--strict")
            strict = true;
        else if (QByteArray(argv[i]) == "--no-settle")
            settle = false;
        else if (const int n = std::atoi(argv[i]); n > 0)
            seconds = n;
    }
    PrepareEnvironment();
    QApplication app(argc, argv);
    PrepareApplication(app);
    UsePresentModuleAt(QStringLiteral(ROLLVANE_PRESENT_MODULE_BUILT));

    // The threads that a shown window keeps.
    int floor = 0;
    bool settled = true;
    Cost bare;
    {
        QWidget window;
        window.resize(317, 374);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 1;
        WaitForCaretTimeout();
        Run(500);
        floor = Threads();
        bare = Idle(seconds);
    }

    NoSound sound;
    WindowFlow flow(sound);
    flow.start();
    flow.script() = bench::FifteenAreaCredits(100, AreaDefaults::Colour);
    if (!QTest::qWaitForWindowExposed(flow.editor()))
        return 1;
    const double blinked = WaitForCaretTimeout();
    const bool caretShown = CaretBlinkTimeout::FocusShowsCaret();
    settled = WaitForThreadsToEnd(floor) && settled;
    const Cost editor = Idle(seconds);

    flow.playScript();
    ScrollWindow* player = flow.player();
    if (!QTest::qWaitForWindowExposed(player))
        return 1;
    QTest::mouseClick(player->findChild<PictureBox*>(QStringLiteral("Picture2")), Qt::LeftButton,
                      {}, QPoint(80, 20)); // Stop
    const bool stopped = player->engine().isHalted();
    WaitForCaretTimeout();
    settled = WaitForThreadsToEnd(floor) && settled;
    const Cost player_ = Idle(seconds);
    flow.leavePlayer();

    flow.presentScript(0);
    QWindow* present = WindowNamed(QStringLiteral("Present"));
    if (!present || !QTest::qWaitForWindowExposed(present)) {
        std::fprintf(stderr, "bench_idle: no presentation\n");
        return 1;
    }
    QTest::keyClick(present, Qt::Key_End);
    WaitForCaretTimeout();
    settled = WaitForThreadsToEnd(floor) && settled;
    const Cost held = Idle(seconds);
    flow.leavePresentation();

    std::printf("Idle states, %d s each (%s): CPU time and context switches\n", seconds,
                qPrintable(QGuiApplication::platformName()));
    std::printf("%-36s %10s %10s %8s %8s\n", "state", "CPU ms", "switches", "threads", "ended");
    const auto row = [](const char* name, const Cost& c) {
        std::printf("%-36s %10.1f %10ld %8d %8d\n", name, c.cpuMs, c.switches, c.threads, c.ended);
    };
    row("bare Qt window (yardstick)", bare);
    row("editor idle", editor);
    row(stopped ? "player stopped" : "player (NOT stopped)", player_);
    row("presentation held on black", held);
    const auto within = [&bare](const Cost& c) {
        return c.cpuMs <= bare.cpuMs + 2.0 && c.switches - c.ended <= bare.switches + 2;
    };
    const bool met =
        stopped && caretShown && blinked >= 0 && within(editor) && within(player_) && within(held);
    std::printf("the editor's caret (%s) stopped blinking after %.1f s without input\n",
                caretShown ? "in its text box" : "NOT in a text box", blinked);
    if (settle)
        std::printf("each state measured once Qt's idle drawing threads had ended (back to %d "
                    "threads): %s\n",
                    floor, settled ? "yes" : "NOT ALL");
    std::printf("threads of the presentation: %d, the editor's %d (goal: at most 2 more)\n",
                held.threads, editor.threads);
    std::printf("goal: no more than the bare window (within 2 ms and 2 switches, one switch of "
                "each thread that ended aside): %s\n",
                met ? "met" : "MISSED");
    std::fflush(stdout);
    return strict && !met ? 1 : 0;
}
