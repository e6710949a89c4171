#pragma once
// A 3-D alignment button: shows its pressed picture while its state is 0 (selected)
// and its raised picture while the state is 1, and reports clicks.

#include <QPixmap>
#include <QWidget>

namespace rollvane {

class AlignmentButton : public QWidget {
    Q_OBJECT
public:
    explicit AlignmentButton(QWidget* parent = nullptr);

    void setPictures(const QPixmap& raised, const QPixmap& pressed);
    void setState(int state);
    int state() const { return state_; }
    // The picture shown now.
    const QPixmap& shownPicture() const { return state_ == 0 ? pressed_ : raised_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPixmap raised_;
    QPixmap pressed_;
    int state_ = 1;
    bool pressedHere_ = false;
};

} // namespace rollvane
