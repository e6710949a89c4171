// Preloaded (LD_PRELOAD) into a program that the start-up benchmarks time, so that the
// program itself, unchanged, and its yardstick are measured the same way. Once the first
// window has been painted and handed to the window system, it writes one line to the file
// descriptor named by ROLLVANE_BENCH_PAINT_FD:
//   <monotonic microseconds> <CPU microseconds of the process> <peak RSS in KiB>
// and ends the program through its event loop.
//
// A widget's first paint event starts its window's first repaint; a queued call runs once
// that repaint has been drawn and flushed. A QRasterWindow or QOpenGLWindow (the
// presentation) draws and flushes a frame while it handles an update request or its
// first expose, so the queued call after that marks its first frame.

#include <QCoreApplication>
#include <QEvent>
#include <QPaintDeviceWindow>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace {

long PeakKiB() {
    long kib = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %ld", &kib) == 1)
                break;
        std::fclose(status);
    }
    return kib;
}

void Report() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long long cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                          usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    const int fd = std::atoi(qgetenv("ROLLVANE_BENCH_PAINT_FD").constData());
    char line[96];
    const int n = std::snprintf(line, sizeof line, "%lld %lld %ld\n",
                                now.tv_sec * 1000000LL + now.tv_nsec / 1000, cpu, PeakKiB());
    if (fd > 2 && write(fd, line, size_t(n)) != n)
        std::_Exit(3);
    QCoreApplication::quit();
}

class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && IsFirstFrame(watched, event)) {
            seen_ = true;
            QMetaObject::invokeMethod(QCoreApplication::instance(), &Report, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static bool IsFirstFrame(QObject* watched, QEvent* event) {
        if (event->type() == QEvent::Paint)
            return qobject_cast<QWidget*>(watched) != nullptr;
        auto* window = qobject_cast<QPaintDeviceWindow*>(watched);
        return window && (event->type() == QEvent::UpdateRequest ||
                          (event->type() == QEvent::Expose && window->isExposed()));
    }
    bool seen_ = false;
};

void Install() {
    if (qEnvironmentVariableIsEmpty("ROLLVANE_BENCH_PAINT_FD"))
        return;
    QCoreApplication::instance()->installEventFilter(new FirstPaint);
}

} // namespace

// Runs as the application object is made, before the program's own code goes on.
Q_COREAPP_STARTUP_FUNCTION(Install)
