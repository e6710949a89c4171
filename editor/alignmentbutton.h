#pragma once
// A 3-D alignment button: shows its pressed picture while its alignment is selected and
// its raised picture otherwise, and reports clicks.

#include "core/navigation/areanavigator.h"

#include <QPixmap>
#include <QWidget>

namespace rollvane {

class AlignmentButton : public QWidget {
    Q_OBJECT
public:
    explicit AlignmentButton(QWidget* parent = nullptr);

    void setPictures(const QPixmap& raised, const QPixmap& pressed);
    void setState(AlignmentState state);
    AlignmentState state() const { return state_; }
    // The picture shown now.
    const QPixmap& shownPicture() const { return state_ == AlignmentPressed ? pressed_ : raised_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPixmap raised_;
    QPixmap pressed_;
    AlignmentState state_ = AlignmentRaised;
    bool pressedHere_ = false;
};

} // namespace rollvane
