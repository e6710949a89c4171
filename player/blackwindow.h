#pragma once
// The backdrop: a borderless black window over the whole screen, behind the player.

#include <QPointer>
#include <QWidget>

namespace rollvane {

class BlackWindow : public QWidget {
    Q_OBJECT
public:
    // Runs the load step: black, and the player kept above every ordinary window.
    explicit BlackWindow(QWidget* player);
    ~BlackWindow() override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPointer<QWidget> player_;
};

} // namespace rollvane
