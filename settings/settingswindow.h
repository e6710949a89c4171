#pragma once
// The settings window: scroll speed, screen background and sound of the script.

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace rollvane {

class DialogFolder;
class PictureBox;
class SoundSystem;
struct Script;

class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    // The load step: places the window and shows the script's current settings. Accept
    // writes them into `script` and asks `sound` whether there is a device to play on;
    // the Sounds dialog starts in `folder` when the script has no sound yet.
    SettingsWindow(Script& script, SoundSystem& sound, const DialogFolder& folder,
                   QWidget* parent = nullptr);
    ~SettingsWindow() override;

    // What the speed bar stands at, -10 (slowest) .. +10 (fastest).
    int speedValue() const;
    void setSpeedValue(int speed);

    // The Sounds button's action: asks for a WAV file and stores it in the script at once.
    void chooseSoundFile();

public slots:
    void acceptSettings();
    void cancelSettings();

signals:
    // Accept has written the settings into the script (the window closes next).
    void accepted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The construction steps, in order: the controls made and placed, the keyboard order,
    // the signals connected, and the script's settings shown.
    void buildControls();
    void buildSpeedControls();
    void buildBackgroundControls();
    void buildSoundControls();
    void buildButtons();
    void orderFocus();
    void connectControls();
    void loadSettings();

    void showSpeed();
    void showSoundFile();

    Script& script_;
    SoundSystem& sound_;
    const DialogFolder& folder_;
    QLabel* speedHeading_ = nullptr;
    QLabel* backgroundHeading_ = nullptr;
    QLabel* soundFile_ = nullptr;
    QLabel* soundFileCaption_ = nullptr;
    QLabel* soundHeading_ = nullptr;
    QLabel* speedNumber_ = nullptr;
    QLabel* speedBox_ = nullptr;
    QScrollBar* speedBar_ = nullptr;
    QRadioButton* normalOption_ = nullptr;
    QRadioButton* blackenOption_ = nullptr;
    PictureBox* soundsButton_ = nullptr;
    QCheckBox* soundActive_ = nullptr;
    QPushButton* acceptButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

} // namespace rollvane
