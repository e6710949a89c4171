#pragma once
// Pixel-by-pixel drawing for the picture generators, in the windows' 16-colour palette.
// Every helper clips to the image, so a shape may run over its edge.

#include "core/style/twips.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdio>
#include <functional>

namespace pixelart {

using namespace rollvane::vga;

inline QImage Blank(int w, int h, QRgb fill, QImage::Format format = QImage::Format_RGB32) {
    QImage img(w, h, format);
    img.fill(fill);
    return img;
}

inline void Dot(QImage& img, int x, int y, QRgb c) {
    if (img.rect().contains(x, y))
        img.setPixel(x, y, c);
}

inline void Fill(QImage& img, int x, int y, int w, int h, QRgb c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Dot(img, i, j, c);
}

// Lines with both end points included.
inline void HLine(QImage& img, int x0, int x1, int y, QRgb c) {
    Fill(img, x0, y, x1 - x0 + 1, 1, c);
}
inline void VLine(QImage& img, int x, int y0, int y1, QRgb c) {
    Fill(img, x, y0, 1, y1 - y0 + 1, c);
}

// A one-pixel outline just inside the rectangle.
inline void Frame(QImage& img, int x, int y, int w, int h, QRgb c) {
    Fill(img, x, y, w, 1, c);
    Fill(img, x, y + h - 1, w, 1, c);
    Fill(img, x, y, 1, h, c);
    Fill(img, x + w - 1, y, 1, h, c);
}

// A raised bevel: light top and left, dark bottom and right (the dark corners win).
// A deeper bevel is a second, smaller ring inside the first.
inline void Bevel(QImage& img, int x, int y, int w, int h, QRgb light, QRgb dark) {
    Fill(img, x, y, w, 1, light);
    Fill(img, x, y, 1, h, light);
    Fill(img, x, y + h - 1, w, 1, dark);
    Fill(img, x + w - 1, y, 1, h, dark);
}

// Two colours in a checkerboard: the period way to get a colour between them.
inline QRgb Checker(int x, int y, QRgb a, QRgb b) {
    return ((x + y) & 1) ? b : a;
}

// A shape given by a membership test within the corners (x0, y0)-(x1, y1), filled by
// `paint` and outlined in black on its own edge pixels.
inline void OutlinedShape(QImage& img, int x0, int y0, int x1, int y1,
                          const std::function<bool(int, int)>& inside,
                          const std::function<QRgb(int, int)>& paint) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (!inside(x, y))
                continue;
            const bool edge =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            Dot(img, x, y, edge ? Black : paint(x, y));
        }
}

inline QFont Sans(int pixels, bool bold = true) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Text without smoothing: rendered as a mask, every covered pixel takes the one colour,
// so the picture keeps to the palette. A shadow, if asked for, goes under it.
inline void PixelText(QImage& img, const QRect& box, int flags, const QString& text,
                      const QFont& font, QRgb colour, QPoint shadow = {}, QRgb shadowColour = 0) {
    QImage mask(img.size(), QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter p(&mask);
    QFont f = font;
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(box, flags, text);
    p.end();
    if (!shadow.isNull())
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(mask.pixel(x, y)) < 128)
                    Dot(img, x + shadow.x(), y + shadow.y(), shadowColour);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(mask.pixel(x, y)) < 128)
                img.setPixel(x, y, colour);
}

inline bool SavePng(const QImage& img, const QString& path) {
    if (img.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace pixelart
