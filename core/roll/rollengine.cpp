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
    const qint64 period = qint64(interval_) * NanosecondsPerMillisecond;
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
    const double phase = double(t - anchor_) / (double(interval_) * NanosecondsPerMillisecond);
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
    if (interval <= 0) {
        halt();
        return;
    }
    // Running at that interval already: the count goes on, so a Play on a running roll
    // costs it nothing.
    if (interval == interval_)
        return;
    if (interval_ == 0 && interval == heldInterval_) {
        // Resumed after a halt: the tick goes on from the point it had reached, so the roll
        // loses no time to a pause and keeps with a sound held and resumed to the sample.
        anchor_ = t - heldPhase_;
        glide_ = heldGlide_;
    } else {
        // Another speed: the count starts again; the picture glides on from where it stands.
        glide_ = glideAt(t);
        anchor_ = t;
    }
    interval_ = interval;
    heldInterval_ = 0;
}

void RollEngine::halt() {
    const qint64 t = now();
    applyDue(t);
    if (interval_ == 0)
        return;
    heldInterval_ = interval_;
    heldPhase_ = t - anchor_;
    heldGlide_ = glide_;
    // The picture stays where it stands.
    glide_ = glideAt(t);
    interval_ = 0;
    anchor_ = t;
}

void RollEngine::setRollTop(int twips) {
    const qint64 t = now();
    applyDue(t);
    rollTop_ = twips;
    glide_ = 0;
    // The roll starts over from here: its count too.
    anchor_ = t;
    heldPhase_ = 0;
    heldGlide_ = 0;
}

void RollEngine::shiftRollTop(int twips) {
    applyDue(now());
    rollTop_ += twips;
    glide_ = 0;
    heldGlide_ = 0;
}

qint64 RollEngine::untilNextTick() {
    if (interval_ <= 0)
        return -1;
    const qint64 t = now();
    applyDue(t);
    const qint64 next = anchor_ + qint64(interval_) * NanosecondsPerMillisecond;
    return next > t ? next - t : 0;
}

double RollEngine::drawnRollTop() {
    const qint64 t = now();
    applyDue(t);
    return double(rollTop_) + glideAt(t);
}

} // namespace rollvane
