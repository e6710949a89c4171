#include "platform/picturebox.h"

#include "core/style/twips.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace rollvane {

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    InstallAccessibleInterfaces();
}

void PictureBox::clickAt(QPoint pixels) {
    const QPoint twips = ToTwips(QPointF(pixels));
    emit pressed(twips);
    emit released(twips);
    emit clicked();
}

void PictureBox::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PictureBox::setBackground(const QColor& colour) {
    background_ = colour;
    update();
}

void PictureBox::setPictureOffset(QPoint offset) {
    offset_ = offset;
    update();
}

void PictureBox::invertRect(const QRect& pixels) {
    inverted_ = pixels.intersected(rect());
    update();
}

void PictureBox::repaintPicture() {
    inverted_ = QRect();
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.drawPixmap(offset_, picture_);
    if (!inverted_.isEmpty()) {
        // Destination invert: every pixel of the rectangle takes its complement.
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.fillRect(inverted_, Qt::black);
    }
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    // Every button shows the press; only the left one makes a click, as on a push button.
    if (e->button() == Qt::LeftButton)
        pressedHere_ = true;
    emit pressed(ToTwips(e->position()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    const bool left = e->button() == Qt::LeftButton;
    const bool click = left && pressedHere_ && rect().contains(e->position().toPoint());
    if (left)
        pressedHere_ = false;
    emit released(ToTwips(e->position()));
    if (click)
        emit clicked();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double-click is still a press for the buttons.
    mousePressEvent(e);
}

} // namespace rollvane
