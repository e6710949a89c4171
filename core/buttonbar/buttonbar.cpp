#include "core/buttonbar/buttonbar.h"

#include "core/buttonbar/soundoutput.h"
#include "core/model/script.h"
#include "core/roll/rollengine.h"

namespace rollvane {

namespace buttonbar {
int HitButton(QPoint p) {
    if (p.y() < YFrom || p.y() > YTo)
        return NoButton;
    for (const ButtonRange& r : Ranges)
        if (p.x() >= r.xFrom && p.x() <= r.xTo)
            return r.button;
    return NoButton;
}

QRect FeedbackRect(int button) {
    for (const ButtonRange& r : Ranges)
        if (r.button == button)
            return r.feedback;
    return QRect();
}

int ButtonForKey(int key) {
    switch (key) {
    case Qt::Key_MediaPlay:
        return Play;
    case Qt::Key_MediaStop:
        return Stop;
    // Pause runs a halted roll again: the play/pause keys of a keyboard.
    case Qt::Key_MediaPause:
    case Qt::Key_MediaTogglePlayPause:
    case Qt::Key_Pause:
        return Pause;
    case Qt::Key_Home:
        return Restart;
    case Qt::Key_End:
        return GotoEnd;
    case Qt::Key_PageUp:
        return GoBack;
    case Qt::Key_PageDown:
        return GoForward;
    default:
        return NoButton;
    }
}
} // namespace buttonbar

ButtonBar::ButtonBar(RollEngine& engine, SoundOutput& sound, std::function<const Script&()> script,
                     std::function<void()> repaint)
    : engine_(engine)
    , sound_(sound)
    , script_(std::move(script))
    , repaint_(std::move(repaint)) {}

QRect ButtonBar::press(QPoint twips) {
    const int hit = buttonbar::HitButton(twips);
    // A miss leaves the remembered button as it is (it is 0 between interactions).
    if (hit != buttonbar::NoButton)
        playerButton_ = hit;
    return buttonbar::FeedbackRect(hit);
}

void ButtonBar::release() {
    using namespace buttonbar;
    // The roll stands still while the release is handled.
    FrozenRoll frozen(engine_);
    if (repaint_)
        repaint_();
    const Script& script = script_();
    const bool sound = script.soundEnabled();
    const int interval = script.ScrollInterval;
    if (sound)
        sound_.setFileName(script.SoundFile);

    switch (playerButton_) {
    case Play:
        engine_.run(interval);
        if (sound)
            sound_.play();
        break;
    case Stop:
        engine_.halt();
        engine_.setRollTop(roll::StartPosition);
        stopSound(sound);
        break;
    case Pause:
        // A running roll halts whatever its interval: New and Load change the speed
        // while a roll may run on in the hidden player.
        if (engine_.isHalted()) {
            engine_.run(interval);
            if (sound)
                sound_.play();
        } else {
            engine_.halt();
            // The sound holds where it is, so that the second Pause goes on with the roll;
            // a sound switched off meanwhile stops.
            if (sound)
                sound_.pause();
            else
                stopSound(sound);
        }
        break;
    case Restart:
        engine_.run(interval);
        engine_.setRollTop(roll::StartPosition);
        stopSound(sound);
        break;
    case GotoEnd:
        engine_.run(interval);
        stopSound(sound);
        engine_.setRollTop(roll::EndPosition(script.AreaCount, engine_.rollTop()));
        break;
    case GoBack:
        engine_.run(interval);
        engine_.shiftRollTop(roll::AreaStep);
        break;
    case GoForward:
        engine_.run(interval);
        engine_.shiftRollTop(-roll::AreaStep);
        break;
    default:
        break;
    }
    playerButton_ = NoButton;
}

void ButtonBar::stopSound(bool enabled) {
    if (enabled || sound_.isPlaying())
        sound_.stop();
}

void ButtonBar::followSoundSwitch() {
    if (!script_().soundEnabled() && sound_.isPlaying())
        sound_.stop();
}

} // namespace rollvane
