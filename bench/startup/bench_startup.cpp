// Start-up time to the first painted window, the CPU time and the peak memory up to that
// paint, of the program itself (build/app/rollvane, as a user starts it) as ratios to a
// bare Qt program that shows one empty window of the editor's size. Both are timed the
// same way, by a small library preloaded into each (firstpaint_preload.cpp), run the same
// number of times in interleaved pairs, under the same platform and Qt; medians are
// compared. First on X11 (xcb) under an Xvfb of its own, the display users have, with a
// session bus of its own as a desktop session has (without one, Qt starts dbus-launch in
// every process that asks for the accessibility bus), bare and then under a window manager
// (openbox) as on a desktop, then under the offscreen platform. For scale, two more
// yardsticks run in the same pairs: the bare window with one label, and Qt's own widgets of
// the kinds the editor shows in its places (bare_widgets.cpp), which no program showing
// those controls can go below.
//
// Usage: bench_startup [runs] [--strict]   (--strict: exit 1 when a goal is missed)
// Xvfb missing: the X11 line is skipped, and under CI=true that is a failure.

#include "bench/startup/firstpaint.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr double TimeGoal = 1.1;
constexpr double MemoryGoal = 1.2;

struct Sample {
    double millis = 0;
    double cpuMillis = 0;
    long peakKiB = 0;
};

// Runs one program to its end; the preloaded library reports its first paint: wall time
// from fork to then, the process's CPU time and peak RSS up to then.
bool runOnce(const char* program, Sample& sample) {
    rollvane::bench::FirstPaint paint;
    if (!rollvane::bench::RunToFirstPaint(ROLLVANE_FIRSTPAINT_BUILT, {program}, false, paint) ||
        !paint.exitedCleanly || paint.peakKiB == 0)
        return false;
    sample.millis = paint.millis;
    sample.cpuMillis = paint.cpuMillis;
    sample.peakKiB = paint.peakKiB;
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A server of our own (an X server, a session bus) for as long as this lives: started
// with the number of a pipe it writes its address to once it is ready, which is read.
class Server {
public:
    // `argv` with "{fd}" replaced by the pipe's number in every argument that holds it.
    explicit Server(std::vector<std::string> argv) {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        for (std::string& arg : argv)
            if (const size_t at = arg.find("{fd}"); at != std::string::npos)
                arg.replace(at, 4, std::to_string(fds[1]));
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            // Its notes (the displays it tries, ...) are not ours to show.
            if (const int null = open("/dev/null", O_WRONLY); null >= 0)
                dup2(null, 2);
            std::vector<char*> args;
            for (std::string& arg : argv)
                args.push_back(arg.data());
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        close(fds[1]);
        char buffer[512] = {};
        const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
        close(fds[0]);
        if (n > 0) {
            address_ = std::string(buffer, size_t(n));
            while (!address_.empty() && address_.back() == '\n')
                address_.pop_back();
        }
    }
    ~Server() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    const std::string& address() const { return address_; }

private:
    pid_t pid_ = -1;
    std::string address_;
};

// An X server on a free display.
class Xvfb : public Server {
public:
    Xvfb()
        : Server(
              {"Xvfb", "-displayfd", "{fd}", "-screen", "0", "1280x720x24", "-nolisten", "tcp"}) {}
    std::string display() const {
        return address().empty() ? std::string()
                                 : ":" + std::to_string(std::atoi(address().c_str()));
    }
};

// A window manager on the X server named by DISPLAY, as a desktop has: openbox, until this
// ends. Ready once it has claimed the screen (its check window is on the root).
class WindowManager {
public:
    WindowManager() {
        pid_ = fork();
        if (pid_ == 0) {
            if (const int null = open("/dev/null", O_WRONLY); null >= 0) {
                dup2(null, 1);
                dup2(null, 2);
            }
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        // xprop answers with the window's id once the manager has set it.
        for (int i = 0; i < 100 && pid_ > 0; ++i) {
            if (std::system("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q '#'") ==
                0) {
                ready_ = true;
                break;
            }
            usleep(50000);
        }
    }
    ~WindowManager() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    bool ready() const { return ready_; }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

// A session bus (dbus-daemon), where one is installed.
class SessionBus : public Server {
public:
    SessionBus()
        : Server({"dbus-daemon", "--session", "--nofork", "--print-address={fd}"}) {}
};

struct Programs {
    QByteArray bare, label, widgets, ours;
};

// One platform's table (`title` names it); false when a goal is missed.
bool measure(const char* platform, const char* title, const Programs& p, int runs, bool& failed) {
    setenv("QT_QPA_PLATFORM", platform, 1);
    std::vector<double> bareTime, ourTime, bareCpu, ourCpu, bareMem, ourMem, labelTime, labelMem,
        widgetsTime, widgetsMem;
    Sample s;
    runOnce(p.bare.constData(), s); // warm the file cache for all three
    runOnce(p.label.constData(), s);
    runOnce(p.widgets.constData(), s);
    runOnce(p.ours.constData(), s);
    for (int i = 0; i < runs; ++i) {
        if (!runOnce(p.bare.constData(), s)) {
            std::fprintf(stderr, "bench_startup: the bare program failed (%s)\n", platform);
            return failed = true, false;
        }
        bareTime.push_back(s.millis);
        bareCpu.push_back(s.cpuMillis);
        bareMem.push_back(double(s.peakKiB));
        if (!runOnce(p.ours.constData(), s)) {
            std::fprintf(stderr, "bench_startup: the program failed to start (%s)\n", platform);
            return failed = true, false;
        }
        ourTime.push_back(s.millis);
        ourCpu.push_back(s.cpuMillis);
        ourMem.push_back(double(s.peakKiB));
        if (!runOnce(p.label.constData(), s)) {
            std::fprintf(stderr, "bench_startup: the label program failed (%s)\n", platform);
            return failed = true, false;
        }
        labelTime.push_back(s.millis);
        labelMem.push_back(double(s.peakKiB));
        if (!runOnce(p.widgets.constData(), s)) {
            std::fprintf(stderr, "bench_startup: the widgets program failed (%s)\n", platform);
            return failed = true, false;
        }
        widgetsTime.push_back(s.millis);
        widgetsMem.push_back(double(s.peakKiB));
    }
    // Each pair's own ratio too: on a busy machine the pairs show the spread.
    std::vector<double> pairTime;
    for (size_t i = 0; i < ourTime.size(); ++i)
        pairTime.push_back(ourTime[i] / bareTime[i]);
    std::sort(pairTime.begin(), pairTime.end());
    const double timeRatio = median(ourTime) / median(bareTime);
    const double cpuRatio = median(ourCpu) / median(bareCpu);
    const double memRatio = median(ourMem) / median(bareMem);
    std::printf("platform %s, %d runs each, medians\n", title, runs);
    std::printf("%-28s %10s %10s %8s %6s %s\n", "measure", "bare Qt", "Rollvane", "ratio", "goal",
                "met");
    std::printf("%-28s %7.1f ms %7.1f ms %8.2f %6.2f %s\n", "start-up to first paint",
                median(bareTime), median(ourTime), timeRatio, TimeGoal,
                timeRatio <= TimeGoal ? "yes" : "NO");
    std::printf("%-28s %21s %8.2f/%.2f/%.2f\n", "  each pair, min/median/max", "", pairTime.front(),
                median(pairTime), pairTime.back());
    std::printf("%-28s %7.1f ms %7.1f ms %8.2f %6s\n", "CPU time to first paint", median(bareCpu),
                median(ourCpu), cpuRatio, "");
    std::printf("%-28s %6.0f KiB %6.0f KiB %8.2f %6.2f %s\n", "peak memory", median(bareMem),
                median(ourMem), memRatio, MemoryGoal, memRatio <= MemoryGoal ? "yes" : "NO");
    std::printf("for scale, a bare window with one text label: %.1f ms (%.2f), %.0f KiB "
                "(%.2f)\n",
                median(labelTime), median(labelTime) / median(bareTime), median(labelMem),
                median(labelMem) / median(bareMem));
    // What Qt alone costs for the controls the editor shows: the floor under the goals.
    std::printf("for scale, Qt's own widgets as the editor shows them: %.1f ms (%.2f), %.0f KiB "
                "(%.2f);\n  Rollvane against them: %.2f in time, %.2f in memory\n\n",
                median(widgetsTime), median(widgetsTime) / median(bareTime), median(widgetsMem),
                median(widgetsMem) / median(bareMem), median(ourTime) / median(widgetsTime),
                median(ourMem) / median(widgetsMem));
    return timeRatio <= TimeGoal && memRatio <= MemoryGoal;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    Programs programs;
    programs.bare = (dir + QStringLiteral("/bench_bare_window")).toLocal8Bit();
    programs.label = (dir + QStringLiteral("/bench_bare_label")).toLocal8Bit();
    programs.widgets = (dir + QStringLiteral("/bench_bare_widgets")).toLocal8Bit();
    programs.ours = QByteArrayLiteral(ROLLVANE_PROGRAM_BUILT);
    int runs = 15;
    bool strict = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--strict")
            strict = true;
        else if (const int n = std::atoi(argv[i]); n > 0)
            runs = std::max(3, n);
    }
    bool failed = false, met = true;
    const QByteArray display = qgetenv("DISPLAY");
    std::printf("start-up benchmark\n");
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        const bool ci = qgetenv("CI") == "true";
        std::printf("platform xcb: skipped, Xvfb is not installed\n\n");
        if (ci) {
            std::fprintf(stderr, "bench_startup: Xvfb is not installed (tools/install-deps.sh "
                                 "installs it)\n");
            failed = true;
        }
    } else {
        const Xvfb server;
        if (server.display().empty()) {
            std::fprintf(stderr, "bench_startup: Xvfb did not start\n");
            failed = true;
        } else {
            setenv("DISPLAY", server.display().c_str(), 1);
            const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
            const SessionBus session;
            if (session.address().empty())
                std::printf("(no dbus-daemon: each program starts its own dbus-launch)\n");
            else
                setenv("DBUS_SESSION_BUS_ADDRESS", session.address().c_str(), 1);
            met &= measure("xcb", "xcb", programs, runs, failed);
            // The same under a window manager, as on a desktop: it answers the editor's
            // question for its frame and reparents every window before it is shown.
            const bool ci = qgetenv("CI") == "true";
            if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty() ||
                QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) {
                std::printf("platform xcb under openbox: skipped, openbox or xprop is not "
                            "installed\n\n");
                if (ci) {
                    std::fprintf(stderr, "bench_startup: openbox or xprop is not installed "
                                         "(tools/install-deps.sh installs them)\n");
                    failed = true;
                }
            } else if (const WindowManager manager; !manager.ready()) {
                std::fprintf(stderr, "bench_startup: openbox did not start\n");
                failed = true;
            } else {
                met &= measure("xcb", "xcb under openbox", programs, runs, failed);
            }
            if (bus.isEmpty())
                unsetenv("DBUS_SESSION_BUS_ADDRESS");
            else
                setenv("DBUS_SESSION_BUS_ADDRESS", bus.constData(), 1);
        }
    }
    // The offscreen run as the program would see it without our X server.
    if (display.isEmpty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", display.constData(), 1);
    met &= measure("offscreen", "offscreen", programs, runs, failed);
    if (failed)
        return 1;
    return strict && !met ? 1 : 0;
}
