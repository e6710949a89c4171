#pragma once
// The layout unit: twips, 15 to a pixel at 96 dots per inch.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

namespace rollvane {

constexpr int TwipsPerPixel = 15;

// Twips to whole pixels, rounded to the nearest pixel (halves away from zero).
constexpr int Px(int twips) {
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}
constexpr double PxF(int twips) { return double(twips) / TwipsPerPixel; }
constexpr int Twips(int pixels) { return pixels * TwipsPerPixel; }

// A control's place in a layout table: left, top, width, height in twips.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    constexpr QRect toPixels() const { return QRect(Px(left), Px(top), Px(width), Px(height)); }
};

inline QSize PxSize(int widthTwips, int heightTwips) {
    return QSize(Px(widthTwips), Px(heightTwips));
}

// A pointer position in pixels of a control, as twips of that control.
inline QPoint ToTwips(QPoint pixels) { return pixels * TwipsPerPixel; }
inline QPoint ToTwips(QPointF pixels) {
    return QPoint(int(std::floor(pixels.x() * TwipsPerPixel)),
                  int(std::floor(pixels.y() * TwipsPerPixel)));
}

} // namespace rollvane
