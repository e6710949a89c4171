#pragma once
// Ends the program as soon as its first window has been painted, and then reports when
// that was (microseconds on the monotonic clock, on standard output) for the caller to
// compare with the moment it started the process.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <ctime>

inline long long MonotonicMicroseconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000LL + ts.tv_nsec / 1000;
}

// The first paint event of a widget starts the window's first repaint; a queued call
// runs once that repaint has been drawn and flushed to the window system.
class QuitOnFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_ && qobject_cast<QWidget*>(watched)) {
            seen_ = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    std::printf("%lld\n", MonotonicMicroseconds());
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool seen_ = false;
};
