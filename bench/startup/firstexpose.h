#pragma once
// Ends the program as soon as its first window is on screen, and then reports how long
// that took since the process started (in microseconds, on standard output).

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWindow>

#include <cstdio>
#include <ctime>

inline long long ProcessMicroseconds() {
    // Wall time since the process began is measured by the caller; this reports the
    // moment the window appeared on the monotonic clock for the caller to compare.
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000LL + ts.tv_nsec / 1000;
}

class QuitOnFirstExpose : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && !done_) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                done_ = true;
                std::printf("%lld\n", ProcessMicroseconds());
                std::fflush(stdout);
                QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                          Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    bool done_ = false;
};
