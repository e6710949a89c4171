#include "core/roll/rollengine.h"

#include <QElapsedTimer>

namespace rollvane {

MonotonicClock SystemMonotonicClock() {
    return [] {
        static QElapsedTimer timer = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return timer.nsecsElapsed();
    };
}

RollEngine::RollEngine(MonotonicClock clock)
    : clock_(std::move(clock)) {
    anchor_ = now();
}

qint64 RollEngine::now() const {
    return frozen_ > 0 ? frozenAt_ : clock_();
}

void RollEngine::freeze() {
    if (frozen_++ == 0)
        frozenAt_ = clock_();
}

void RollEngine::unfreeze() {
    if (frozen_ > 0)
        --frozen_;
}

void RollEngine::applyDue(qint64 t) {
    if (interval_ <= 0)
        return;
    const qint64 period = qint64(interval_) * 1000000;
    if (t <= anchor_)
        return;
    const qint64 due = (t - anchor_) / period;
    if (due == 0)
        return;
    // The roll has no bounds; keep the arithmetic wide and the top within int.
    const qint64 moved = qint64(rollTop_) - due * roll::TickStep;
    rollTop_ = int(qBound(qint64(std::numeric_limits<int>::min() / 2), moved,
                          qint64(std::numeric_limits<int>::max() / 2)));
    anchor_ += due * period;
    glide_ = roll::TickStep;
}

double RollEngine::glideAt(qint64 t) const {
    if (interval_ <= 0)
        return glide_;
    const double phase = double(t - anchor_) / (double(interval_) * 1e6);
    return glide_ * (1.0 - qBound(0.0, phase, 1.0));
}

int RollEngine::advance() {
    const int before = rollTop_;
    applyDue(now());
    return (before - rollTop_) / roll::TickStep;
}

int RollEngine::rollTop() {
    applyDue(now());
    return rollTop_;
}

void RollEngine::run(int interval) {
    const qint64 t = now();
    applyDue(t);
    // The picture glides on from where it stands now.
    glide_ = glideAt(t);
    interval_ = interval > 0 ? interval : 0;
    // Setting the interval restarts the timer's count.
    anchor_ = t;
}

void RollEngine::halt() {
    const qint64 t = now();
    applyDue(t);
    // The picture stays where it stands; the next run glides on from there.
    glide_ = glideAt(t);
    interval_ = 0;
    anchor_ = t;
}

void RollEngine::setRollTop(int twips) {
    applyDue(now());
    rollTop_ = twips;
    glide_ = 0;
}

void RollEngine::shiftRollTop(int twips) {
    applyDue(now());
    rollTop_ += twips;
    glide_ = 0;
}

qint64 RollEngine::untilNextTick() {
    if (interval_ <= 0)
        return -1;
    const qint64 t = now();
    applyDue(t);
    const qint64 next = anchor_ + qint64(interval_) * 1000000;
    return next > t ? next - t : 0;
}

double RollEngine::drawnRollTop() {
    const qint64 t = now();
    applyDue(t);
    return double(rollTop_) + glideAt(t);
}

} // namespace rollvane
