#pragma once
// The state of the roll: where its top stands and how often it moves. Widget-free and
// driven by a monotonic clock that tests can replace, so every step can be checked.

#include "core/model/script.h"

#include <QtGlobal>

#include <array>
#include <functional>
#include <limits>

namespace rollvane {

// Monotonic time in nanoseconds.
using MonotonicClock = std::function<qint64()>;
constexpr qint64 NanosecondsPerMillisecond = 1000000;
MonotonicClock SystemMonotonicClock();

namespace roll {
constexpr int StartPosition = 3000;
constexpr int TickStep = 25;
constexpr int AreaStep = 1450;

// Roll top for Goto End by area count; areaCount 1 (or anything outside 1..15) keeps
// the roll where it is. Up to 11 areas each one is a label pitch (AreaStep) further up;
// from 12 on the steps grow irregularly (1550, 1650, 2250, 1300). They are not a formula
// but the places where the roll has always stopped, which users have timed their
// credits and sounds to, so they are kept as a table and not computed from the pitch.
constexpr std::array<int, MaxAreas + 1> EndPositions = {
    0,     0,      0,      -1450,  -2900,  -4350,  -5800,  -7250,
    -8700, -10150, -11600, -13050, -14600, -16250, -18500, -19800};
constexpr bool HasEndPosition(int areaCount) {
    return areaCount >= 2 && areaCount <= MaxAreas;
}
constexpr int EndPosition(int areaCount, int current) {
    return HasEndPosition(areaCount) ? EndPositions[std::size_t(areaCount)] : current;
}
} // namespace roll

class RollEngine {
public:
    explicit RollEngine(MonotonicClock clock = SystemMonotonicClock());

    // The roll top with every tick due by now applied.
    int rollTop();
    // 0 = halted.
    int interval() const { return interval_; }
    bool isHalted() const { return interval_ == 0; }

    // Runs at `interval`. The count of the interval goes on through a halt and a run at
    // the same interval (a pause costs the roll no time); another interval starts it again.
    void run(int interval);
    void halt();
    // A jump to a place: the roll starts over there, its count with it.
    void setRollTop(int twips);
    // A jump by an amount: the count goes on.
    void shiftRollTop(int twips);

    // Applies every tick that is due by now (a late or coalesced timer loses none);
    // returns how many were applied.
    int advance();
    // Nanoseconds from now until the next tick is due (0 if it is due already, -1 halted).
    qint64 untilNextTick();

    // Where the roll is to be drawn now, in twips. The picture glides from the tick before
    // the last one to the last one, so it never shows a place the roll has not reached: a
    // halt leaves it where it stands and a restart of the count (run) glides on from there.
    // Only setRollTop and shiftRollTop move it against the motion.
    double drawnRollTop();

    // While frozen every reading of the clock gives the moment of freeze(), so that a
    // handler sees the roll unchanged from its start to its end.
    void freeze();
    void unfreeze();

    qint64 now() const;

private:
    void applyDue(qint64 t);
    double glideAt(qint64 t) const;

    MonotonicClock clock_;
    int rollTop_ = roll::StartPosition;
    int interval_ = 0;
    qint64 anchor_ = 0; // when the last tick was due (or the roll was started)
    // How far below the roll top the picture stood at anchor_, in twips; it closes to 0
    // over one interval.
    double glide_ = 0;
    // While halted: the interval it ran at, how far into its tick it was and the glide
    // at that tick, for a run at the same interval to go on from.
    int heldInterval_ = 0;
    qint64 heldPhase_ = 0;
    double heldGlide_ = 0;
    int frozen_ = 0;
    qint64 frozenAt_ = 0;
};

// Keeps the engine frozen for the lifetime of the guard.
class FrozenRoll {
public:
    explicit FrozenRoll(RollEngine& engine)
        : engine_(engine) {
        engine_.freeze();
    }
    ~FrozenRoll() { engine_.unfreeze(); }
    FrozenRoll(const FrozenRoll&) = delete;
    FrozenRoll& operator=(const FrozenRoll&) = delete;

private:
    RollEngine& engine_;
};

} // namespace rollvane
