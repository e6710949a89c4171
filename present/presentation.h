#pragma once
// The state of a presentation: where the roll stands at each display refresh, its speed,
// pause and end, the speed overlay and the sound. Widget-free: the window only asks it
// what to draw and hands it the keys.

#include "core/model/script.h"
#include "core/roll/framemotion.h"
#include "core/roll/rollengine.h"
#include "present/presentkeys.h"

#include <QString>

#include <optional>

namespace rollvane {

class SoundOutput;

class Presentation {
public:
    // `frameSize` in device pixels; `refreshRate` in frames per second (outside 24..500,
    // 60 is assumed). `sound` may be null. `rollEnd`: where the roll ends (RollEnd), in
    // device pixels below its top; by default the bottom of the last area's slot.
    // `cardTop`, when given, is the roll's top with the end card centred (CardCentredTop):
    // the roll then holds there, having started that much lower that its travel to it is a
    // whole number of steps.
    Presentation(const Script& script, QSize frameSize, double refreshRate,
                 MonotonicClock clock = SystemMonotonicClock(), SoundOutput* sound = nullptr,
                 int rollEnd = -1, std::optional<int> cardTop = std::nullopt);

    const RollFrame& frame() const { return frame_; }
    double refreshRate() const { return hz_; }
    int speed() const { return speed_; }
    int scrollInterval() const { return interval_; }
    // Device pixels the roll moves on every refresh while it runs.
    int step() const { return step_; }
    bool isPaused() const { return paused_; }
    bool isAtEnd() const { return atEnd_; }

    // The roll's top (device pixels below the viewport's top) at the start, with the first
    // area about to enter from below.
    int startTop() const { return startTop_; }
    // The roll's top at or above which the last area's text has left the screen, or
    // where the end card holds.
    int endTop() const { return endTop_; }
    bool holdsCard() const { return holdsCard_; }

    // Fits the roll to a frame of another size or refresh rate (the window got another
    // size than it asked for, or moved to another screen), keeping where it stands, its
    // speed and pause. `rollEnd` as in the constructor, at the new scale.
    void refit(QSize frameSize, double refreshRate, int rollEnd = -1,
               std::optional<int> cardTop = std::nullopt);

    // Starts the clock at refresh 0 and the sound.
    void begin();
    // The display refresh due now, counted from begin().
    qint64 refreshNow() const;
    // Brings the roll to refresh `n` (never backwards) and returns its top there.
    int rollTopAt(qint64 n);
    // The top at the last refresh brought to.
    int rollTop() const { return top_; }
    qint64 refresh() const { return refresh_; }

    // Carries out a key's action now. Returns false once the user has left (the sound is
    // then stopped).
    bool act(PresentAction action);
    // Stops the sound; nothing moves any more.
    void leave();
    bool hasLeft() const { return left_; }

    // "Speed 5" for a second after Up or Down, else empty.
    QString overlayText() const;
    // Whether frames change: the roll runs or the overlay is still to go away.
    bool wantsFrames() const;

private:
    void reanchor();
    void placeStartForCard();
    void fit(QSize frameSize, double refreshRate, int rollEnd, std::optional<int> cardTop);
    void startSound();
    void stopSound();
    void pauseSound();
    bool soundEnabled() const;

    RollFrame frame_;
    double hz_ = 60.0;
    MonotonicClock clock_;
    SoundOutput* sound_ = nullptr;
    QString soundFile_;
    int soundActive_ = 0;

    int speed_ = 0;
    int interval_ = 100;
    int areaCount_ = 1;
    int step_ = 1;
    int startTop_ = 0;
    int baseStartTop_ = 0; // the start before it is moved down for the card
    int endTop_ = 0;

    qint64 begunAt_ = 0;
    qint64 refreshBase_ = 0; // refreshes counted before the last refit
    qint64 refresh_ = 0;
    qint64 anchorRefresh_ = 0;
    int anchorTop_ = 0;
    int top_ = 0;
    bool paused_ = false;
    bool atEnd_ = false;
    bool holdsCard_ = false;
    bool left_ = false;
    qint64 overlayUntil_ = -1; // first refresh without the overlay
};

} // namespace rollvane
