#pragma once
// The player's seven buttons: which one a press hits, the rectangle shown pressed, and
// what the release does to the roll and the sound. Widget-free.

#include <QPoint>
#include <QRect>

#include <array>
#include <functional>

namespace rollvane {

class RollEngine;
class SoundOutput;
struct Script;

namespace buttonbar {
enum Button : int {
    NoButton = 0,
    Play = 1,
    Stop = 2,
    Pause = 3,
    Restart = 4,
    GotoEnd = 5,
    GoBack = 6,
    GoForward = 7
};

struct ButtonRange {
    int button;
    int xFrom, xTo; // twips of the button bar, both bounds count
    QRect feedback; // pixels of the button bar's picture
};
constexpr int YFrom = 135;
constexpr int YTo = 465;
inline const std::array<ButtonRange, 7> Ranges = {{
    {Play, 135, 735, QRect(8, 7, 45, 26)},
    {Stop, 870, 1470, QRect(57, 7, 45, 26)},
    {Pause, 1620, 2205, QRect(106, 7, 45, 26)},
    {Restart, 2325, 2910, QRect(155, 7, 45, 26)},
    {GotoEnd, 3045, 3630, QRect(204, 7, 43, 26)},
    {GoBack, 3780, 4455, QRect(251, 7, 50, 26)},
    {GoForward, 4605, 5295, QRect(304, 7, 53, 26)},
}};

// The button under a pointer position in twips, or NoButton.
int HitButton(QPoint twips);
// Its feedback rectangle; empty for NoButton.
QRect FeedbackRect(int button);
// The button a key presses (a Qt::Key), or NoButton. Only keys that type no character:
// every character key closes the player.
int ButtonForKey(int key);
} // namespace buttonbar

class ButtonBar {
public:
    // `repaint` repaints the bar from its picture (removing the inversion).
    ButtonBar(RollEngine& engine, SoundOutput& sound, std::function<const Script&()> script,
              std::function<void()> repaint);

    // A press at `twips`: remembers the button and returns the rectangle to invert
    // (empty when no button was hit).
    QRect press(QPoint twips);
    // The release: repaint, give the sound file if sound is enabled, the remembered
    // button's action, forget the button.
    void release();

    int playerButton() const { return playerButton_; }

    // After the settings were accepted: a sound that plays while sound is no longer
    // enabled stops at once.
    void followSoundSwitch();

private:
    // Stop, Restart and Goto End stop the sound when it is enabled (Pause holds it), and
    // also a sound still playing from before it was switched off; otherwise Wave1 is
    // untouched.
    void stopSound(bool enabled);

    RollEngine& engine_;
    SoundOutput& sound_;
    std::function<const Script&()> script_;
    std::function<void()> repaint_;
    int playerButton_ = buttonbar::NoButton;
};

} // namespace rollvane
