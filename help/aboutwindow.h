#pragma once
// The about panel: the emblem with the program's name and version, and an OK button.

#include <QWidget>

class QLabel;

namespace rollvane {

class PictureBox;

class AboutWindow : public QWidget {
    Q_OBJECT
public:
    // The load step: placement and the panel's colours.
    explicit AboutWindow(QWidget* parent = nullptr);

    PictureBox* okButton() const { return okButton_; }

    // The emblem as shown: the emblem picture with this build's version written on it.
    static QPixmap EmblemPicture();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* panel_ = nullptr;
    QLabel* emblem_ = nullptr;
    PictureBox* okButton_ = nullptr;
};

} // namespace rollvane
