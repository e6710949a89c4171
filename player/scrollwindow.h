#pragma once
// The player window: the stage, the viewport with the rolling credits, the button bar,
// the scroll timer and the WAV player.

#include "core/buttonbar/buttonbar.h"
#include "core/roll/rollengine.h"
#include "core/roll/rollrenderer.h"

#include <QWidget>

#include <memory>

class QTimer;

namespace rollvane {

class PictureBox;
class SoundSystem;
class WavePlayer;

namespace player_detail {
class Stage;
class Viewport;
} // namespace player_detail

class ScrollWindow : public QWidget {
    Q_OBJECT
public:
    // Runs the load step; the window is not shown. The buttons act on `script` (its
    // interval, sound and area count) until RenderAreas is given another.
    ScrollWindow(const Script& script, SoundSystem& sound, QWidget* parent = nullptr,
                 MonotonicClock clock = SystemMonotonicClock());
    ~ScrollWindow() override;

    // Copies areas 1..AreaCount of `script` into the labels (those above show nothing);
    // the buttons act on it from now.
    void RenderAreas(const Script& script);

    RollEngine& engine() { return engine_; }
    const RollRenderer& renderer() const { return renderer_; }
    ButtonBar& buttonBar() { return *bar_; }
    WavePlayer* wave() const { return wave_; }
    // Where the roll's top stood in the last frame painted, in device pixels of the
    // viewport (what the user saw).
    int paintedRollTop() const { return paintedTop_; }
    // Whether frames are being produced (the roll runs and the window is shown).
    bool framesActive() const;

    // Applies the engine's state to the timer, the frames and the screen at once.
    void syncRoll();

    // The settings were accepted: a running roll goes on at the new speed, and a sound
    // that plays while sound is no longer enabled stops.
    void settingsAccepted();

signals:
    // Double-click on the curtain: back to the editor, the player kept.
    void curtainDoubleClicked();
    // A character key or the window system's close: the player is to be destroyed.
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class player_detail::Viewport;
    void loadStep();
    void onTick();
    void onFrame();
    void armTimer();
    void updateFrames();
    int currentDeviceTop();

    const Script* script_;
    RollEngine engine_;
    RollRenderer renderer_;
    WavePlayer* wave_ = nullptr;
    std::unique_ptr<ButtonBar> bar_;
    player_detail::Stage* stage_ = nullptr;
    player_detail::Viewport* viewport_ = nullptr;
    PictureBox* buttons_ = nullptr;
    QTimer* tickTimer_ = nullptr;
    QTimer* frameTimer_ = nullptr;
    bool updateRequests_ = false;
    int paintedTop_ = 0;
};

} // namespace rollvane
