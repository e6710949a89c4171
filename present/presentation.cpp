#include "present/presentation.h"

#include "core/buttonbar/soundoutput.h"
#include "core/model/speedtable.h"
#include "core/roll/rollrenderer.h"
#include "core/roll/scrolllayout.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rollvane {

namespace {
// The table speed for an interval; an interval not in the table (only from a file this
// program did not write) counts as the nearest one, so that Up and Down go on from there.
int SpeedNearest(int interval) {
    if (const auto exact = SpeedForInterval(interval))
        return *exact;
    int best = MinSpeed;
    for (int s = MinSpeed; s <= MaxSpeed; ++s)
        if (std::abs(IntervalForSpeed(s) - interval) < std::abs(IntervalForSpeed(best) - interval))
            best = s;
    return best;
}
} // namespace

Presentation::Presentation(const Script& script, QSize frameSize, double refreshRate,
                           MonotonicClock clock, SoundOutput* sound, int rollEnd,
                           std::optional<int> cardTop)
    : clock_(std::move(clock))
    , sound_(sound)
    , soundFile_(script.SoundFile)
    , soundActive_(script.SoundActive)
    , areaCount_(script.AreaCount) {
    interval_ = script.ScrollInterval > 0 ? script.ScrollInterval : 100;
    speed_ = SpeedNearest(interval_);
    fit(frameSize, refreshRate, rollEnd, cardTop);
    top_ = anchorTop_ = startTop_;
    begunAt_ = clock_();
}

void Presentation::fit(QSize frameSize, double refreshRate, int rollEnd,
                       std::optional<int> cardTop) {
    frame_ = FitRollFrame(frameSize);
    hz_ = refreshRate >= 24 && refreshRate <= 500 ? refreshRate : 60.0;
    step_ = StepPerFrame(interval_, frame_.scale, hz_);
    startTop_ = RollTopDevicePixels(roll::StartPosition, frame_.pixelRatio());
    if (rollEnd < 0) {
        // The last area's slot as the renderer draws it, rounded outwards.
        const int last = std::clamp(areaCount_, 1, scrolllayout::LabelCount);
        const QRect slot = RollRenderer::labelRect(last);
        rollEnd = int(std::ceil((slot.top() + slot.height()) * frame_.pixelRatio()));
    }
    endTop_ = -rollEnd;
    holdsCard_ = cardTop.has_value();
    baseStartTop_ = startTop_;
    if (holdsCard_) {
        endTop_ = *cardTop;
        placeStartForCard();
    }
}

void Presentation::placeStartForCard() {
    // Below the frame by as much more as makes the travel to the card whole steps.
    const int travel = std::max(1, baseStartTop_ - endTop_);
    startTop_ = endTop_ + step_ * ((travel + step_ - 1) / step_);
}

void Presentation::refit(QSize frameSize, double refreshRate, int rollEnd,
                         std::optional<int> cardTop) {
    rollTopAt(refreshNow());
    const double oldRatio = frame_.pixelRatio();
    const double oldHz = hz_;
    const bool atStart = top_ == startTop_;
    fit(frameSize, refreshRate, rollEnd, cardTop);
    // The same place on the roll at the new scale.
    if (atEnd_)
        top_ = endTop_;
    else if (atStart)
        top_ = startTop_;
    else
        top_ = int(std::lround(top_ * frame_.pixelRatio() / oldRatio));
    // The refreshes go on counting from here at the new rate.
    if (overlayUntil_ > refresh_)
        overlayUntil_ =
            refresh_ + std::max<qint64>(1, std::llround((overlayUntil_ - refresh_) * hz_ / oldHz));
    refreshBase_ = refresh_;
    begunAt_ = clock_();
    reanchor();
}

bool Presentation::soundEnabled() const {
    return sound_ && !soundFile_.isEmpty() && soundActive_ == 1;
}

void Presentation::startSound() {
    if (!soundEnabled())
        return;
    sound_->setFileName(soundFile_);
    sound_->play();
}

void Presentation::stopSound() {
    if (soundEnabled())
        sound_->stop();
}

void Presentation::pauseSound() {
    if (soundEnabled())
        sound_->pause();
}

void Presentation::begin() {
    begunAt_ = clock_();
    refreshBase_ = 0;
    refresh_ = anchorRefresh_ = 0;
    top_ = anchorTop_ = startTop_;
    paused_ = atEnd_ = left_ = false;
    startSound();
}

qint64 Presentation::refreshNow() const {
    const double elapsed = double(clock_() - begunAt_) / 1e9;
    return refreshBase_ + std::max<qint64>(0, std::llround(elapsed * hz_));
}

int Presentation::rollTopAt(qint64 n) {
    if (n <= refresh_ || left_)
        return top_;
    refresh_ = n;
    if (paused_ || atEnd_)
        return top_;
    const qint64 top = qint64(anchorTop_) - qint64(step_) * (refresh_ - anchorRefresh_);
    if (top > endTop_) {
        top_ = int(top);
        return top_;
    }
    // Held on the first frame of the run at or above the end, so that the last step is a
    // whole step like the others.
    const qint64 steps = (qint64(anchorTop_) - endTop_ + step_ - 1) / step_;
    // The card stands where it is centred (the travel there is whole steps unless the
    // speed was changed on the way).
    top_ = holdsCard_ ? endTop_ : int(anchorTop_ - step_ * steps);
    atEnd_ = true;
    return top_;
}

void Presentation::reanchor() {
    anchorRefresh_ = refresh_;
    anchorTop_ = top_;
}

bool Presentation::act(PresentAction action) {
    if (left_)
        return false;
    rollTopAt(refreshNow());
    switch (action) {
    case PresentAction::None:
        break;
    case PresentAction::TogglePause:
        if (atEnd_)
            break;
        paused_ = !paused_;
        // The sound holds with the roll and goes on with it.
        if (paused_)
            pauseSound();
        else
            startSound();
        break;
    case PresentAction::Faster:
    case PresentAction::Slower:
        speed_ =
            std::clamp(speed_ + (action == PresentAction::Faster ? 1 : -1), MinSpeed, MaxSpeed);
        interval_ = IntervalForSpeed(speed_);
        step_ = StepPerFrame(interval_, frame_.scale, hz_);
        overlayUntil_ = refresh_ + std::max<qint64>(1, std::llround(hz_));
        break;
    case PresentAction::Restart:
        if (holdsCard_)
            placeStartForCard(); // for the speed it now has
        top_ = startTop_;
        paused_ = atEnd_ = false;
        stopSound();
        startSound();
        break;
    case PresentAction::GotoEnd:
        top_ = endTop_;
        atEnd_ = true;
        paused_ = false;
        stopSound();
        break;
    case PresentAction::Leave:
        leave();
        return false;
    }
    reanchor();
    return true;
}

void Presentation::leave() {
    if (left_)
        return;
    stopSound();
    left_ = true;
}

QString Presentation::overlayText() const {
    if (refresh_ >= overlayUntil_)
        return {};
    return QCoreApplication::translate("rollvane::Presentation", "Speed %1").arg(speed_);
}

bool Presentation::wantsFrames() const {
    return !left_ && ((!paused_ && !atEnd_) || refresh_ < overlayUntil_);
}

} // namespace rollvane
