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
    void showSpeed();
    void showSoundFile();

    Script& script_;
    SoundSystem& sound_;
    const DialogFolder& folder_;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* label7_ = nullptr;
    QLabel* label8_ = nullptr;
    QScrollBar* vscroll1_ = nullptr;
    QRadioButton* option1_ = nullptr;
    QRadioButton* option2_ = nullptr;
    PictureBox* picture1_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
};

} // namespace rollvane
