/*
 * Paints one of two pixmaps by a state set from outside, and turns a left press and release into
 * clicked(). A click leaves state_ alone: the picture changes only through setState().
 */
#include "editor/alignmentbutton.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

namespace rollvane {

AlignmentButton::AlignmentButton(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void AlignmentButton::setPictures(const QPixmap& raised, const QPixmap& pressed) {
    raised_ = raised;
    pressed_ = pressed;
    update();
}

void AlignmentButton::setState(AlignmentState state) {
    if (state_ == state)
        return;
    state_ = state;
    update();
    // A screen reader hears which alignment is now chosen.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void AlignmentButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Qt erases nothing beneath an opaque widget, so the fill must cover whatever the picture
    // leaves bare.
    painter.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
    painter.drawPixmap(0, 0, shownPicture());
}

void AlignmentButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        pressedHere_ = true;
}

void AlignmentButton::mouseReleaseEvent(QMouseEvent* e) {
    const bool click =
        pressedHere_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    // Cleared on any button's release, so releasing the right button while the left is held
    // cancels the click.
    pressedHere_ = false;
    if (click)
        emit clicked();
}

} // namespace rollvane
