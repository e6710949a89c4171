#pragma once
// The layout unit: twips, 15 to a pixel at 96 dots per inch; the rows of the windows'
// layout tables and the colours the windows use.

#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

#include <cmath>
#include <cstddef>

namespace rollvane {

constexpr int TwipsPerPixel = 15;
// 96 dots per inch in the dots per metre an image stores (96 / 0.0254, rounded).
constexpr int DotsPerMetreAt96Dpi = 3780;

// Twips to whole pixels, rounded to the nearest pixel (halves away from zero).
constexpr int Px(int twips) {
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}
constexpr int Twips(int pixels) {
    return pixels * TwipsPerPixel;
}

// A control's place in a layout table: left, top, width, height in twips.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    constexpr QRect toPixels() const { return QRect(Px(left), Px(top), Px(width), Px(height)); }
};

// One row of a window's layout table.
struct LayoutControl {
    const char* name;
    TwipsRect rect;
    int tabIndex = -1; // -1 = takes no part in the focus order
};

constexpr bool SameName(const char* a, const char* b) {
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// The row of `table` with that name, or nullptr.
template <std::size_t N>
constexpr const LayoutControl* FindControl(const LayoutControl (&table)[N], const char* name) {
    for (const LayoutControl& c : table)
        if (SameName(c.name, name))
            return &c;
    return nullptr;
}

inline QSize PxSize(int widthTwips, int heightTwips) {
    return QSize(Px(widthTwips), Px(heightTwips));
}

// A pointer position in pixels of a control, as twips of that control.
inline QPoint ToTwips(QPointF pixels) {
    return QPoint(int(std::floor(pixels.x() * TwipsPerPixel)),
                  int(std::floor(pixels.y() * TwipsPerPixel)));
}

// The 16 colours of the VGA palette, the only colours the windows and their pictures use.
namespace vga {
constexpr QRgb Black = 0xFF000000;
constexpr QRgb DarkRed = 0xFF800000;
constexpr QRgb DarkGreen = 0xFF008000;
constexpr QRgb Olive = 0xFF808000;
constexpr QRgb Navy = 0xFF000080;
constexpr QRgb Purple = 0xFF800080;
constexpr QRgb Teal = 0xFF008080;
constexpr QRgb LightGrey = 0xFFC0C0C0;
constexpr QRgb DarkGrey = 0xFF808080;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Yellow = 0xFFFFFF00;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb Magenta = 0xFFFF00FF;
constexpr QRgb Cyan = 0xFF00FFFF;
constexpr QRgb White = 0xFFFFFFFF;
// In the palette's own order.
inline constexpr QRgb Palette[16] = {Black, DarkRed,   DarkGreen, Olive, Navy,  Purple,
                                     Teal,  LightGrey, DarkGrey,  Red,   Green, Yellow,
                                     Blue,  Magenta,   Cyan,      White};
} // namespace vga

} // namespace rollvane
