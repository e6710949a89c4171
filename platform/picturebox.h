#pragma once
// A picture that acts as a button: it reports presses and releases with the pointer
// position in twips, and can show a rectangle of its picture inverted until the next
// repaint (the pressed look of every picture button of the program).

#include "platform/accessibility.h"

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QWidget>

namespace rollvane {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    void setBackground(const QColor& colour);
    // Where the picture's top-left corner lies in the box, in pixels.
    void setPictureOffset(QPoint offset);

    // Shows `pixels` (in pixels of the box) inverted until repaintPicture().
    void invertRect(const QRect& pixels);
    // Repaints from the picture: the inversion disappears.
    void repaintPicture();
    QRect invertedRect() const { return inverted_; }

    // The buttons drawn in the picture, as assistive technology lists them; without
    // parts the whole box is one button.
    void setAccessibleParts(const QList<AccessiblePart>& parts) { parts_ = parts; }
    const QList<AccessiblePart>& accessibleParts() const { return parts_; }
    // A left-button press and release at `pixels`, as the pointer makes them (the Press
    // action of assistive technology).
    void clickAt(QPoint pixels);

signals:
    void pressed(QPoint twips);
    void released(QPoint twips);
    // A left-button press and release both on the box.
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QPixmap picture_;
    QColor background_{0xC0, 0xC0, 0xC0};
    QPoint offset_;
    QRect inverted_;
    bool pressedHere_ = false;
    QList<AccessiblePart> parts_;
};

} // namespace rollvane
