// Draws the program icon and the pictures of the editor window, pixel by pixel, in the
// 16-colour VGA palette. Usage: draw_editor_pictures <assets folder>
// Writes icon/rollvane.png and editor/*.png below that folder.

#include "tools/pictures/pixelart.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <functional>

namespace {

using namespace pixelart;

// Snaps every opaque pixel to its nearest palette colour (text drawn by a font may carry
// in-between shades even without antialiasing on some rasterisers).
void Quantise(QImage& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            int best = 0, bestDist = 1 << 30;
            for (int k = 0; k < 16; ++k) {
                const int dr = qRed(p) - qRed(Palette[k]), dg = qGreen(p) - qGreen(Palette[k]),
                          db = qBlue(p) - qBlue(Palette[k]);
                const int d = dr * dr + dg * dg + db * db;
                if (d < bestDist) {
                    bestDist = d;
                    best = k;
                }
            }
            img.setPixel(x, y, Palette[best]);
        }
}

bool Save(const QImage& img, const QString& path) {
    QImage out = img;
    Quantise(out);
    if (!SavePng(out, path))
        return false;
    std::printf("%s %dx%d\n", qPrintable(path), out.width(), out.height());
    return true;
}

// The program icon: a vertical strip of cine film, olive-yellow edges with black
// sprocket holes along both sides, three dark-red frames separated by olive bars.
QImage DrawIcon() {
    QImage img = Blank(32, 32, qRgba(0, 0, 0, 0), QImage::Format_ARGB32);
    const int left = 4, right = 27; // outline columns of the strip
    // Edge bands: yellow stock shaded olive towards the picture area.
    for (int y = 0; y < 32; ++y) {
        img.setPixel(left, y, Black);
        img.setPixel(right, y, Black);
        HLine(img, left + 1, left + 4, y, Yellow);
        HLine(img, right - 4, right - 1, y, Yellow);
        img.setPixel(left + 4, y, Olive);
        img.setPixel(right - 1, y, Olive);
    }
    // Sprocket holes, 2 x 2 on a 4-pixel pitch, with an olive shadow under each.
    for (int y = 1; y < 32; y += 4) {
        Fill(img, left + 2, y, 2, 2, Black);
        Fill(img, right - 3, y, 2, 2, Black);
        HLine(img, left + 2, left + 3, y + 2, Olive);
        HLine(img, right - 3, right - 2, y + 2, Olive);
    }
    // Picture area: olive bars between three frames.
    const int px0 = left + 5, px1 = right - 5; // 9..22
    Fill(img, px0, 0, px1 - px0 + 1, 32, Olive);
    const int frameTops[3] = {2, 12, 22};
    for (int top : frameTops) {
        const int h = 8;
        Fill(img, px0 + 1, top, px1 - px0 - 1, h, DarkRed);
        // Rounded corners of the exposed frame.
        img.setPixel(px0 + 1, top, Olive);
        img.setPixel(px1 - 1, top, Olive);
        img.setPixel(px0 + 1, top + h - 1, Olive);
        img.setPixel(px1 - 1, top + h - 1, Olive);
        // A dim highlight so the frames read as exposed film, not flat paint.
        HLine(img, px0 + 3, px0 + 5, top + 2, Red);
        img.setPixel(px0 + 3, top + 3, Red);
        // Black line under each frame: the frame line of the film.
        HLine(img, px0 + 2, px1 - 2, top + h, Black);
    }
    return img;
}

// A 28 x 28 alignment button face. align 0 = left, 1 = right, 2 = centre.
QImage DrawAlignment(int align, bool pressed) {
    QImage img = Blank(28, 28, LightGrey, QImage::Format_ARGB32);
    const int n = 28;
    Frame(img, 0, 0, n, n, Black);
    if (pressed) {
        // Checkered face, bevel reversed: dark grey top and left.
        for (int y = 2; y < n - 1; ++y)
            for (int x = 2; x < n - 1; ++x)
                img.setPixel(x, y, ((x + y) & 1) ? White : LightGrey);
        HLine(img, 1, n - 2, 1, DarkGrey);
        VLine(img, 1, 1, n - 2, DarkGrey);
    } else {
        // White top and left, dark grey bottom and right, two pixels deep.
        Bevel(img, 1, 1, n - 2, n - 2, White, DarkGrey);
        Bevel(img, 2, 2, n - 4, n - 4, White, DarkGrey);
    }
    // Five lines, long and short in turn; a pressed face shifts them one pixel down-right.
    const int shift = pressed ? 1 : 0;
    const int longLen = 16, shortLen = 10;
    const int areaLeft = 6, areaRight = 21; // the lines stay inside these columns
    for (int i = 0; i < 5; ++i) {
        const int len = (i % 2 == 0) ? longLen : shortLen;
        int x0 = areaLeft;
        if (align == 1)
            x0 = areaRight - len + 1;
        else if (align == 2)
            x0 = areaLeft + (longLen - len) / 2;
        const int y = 7 + 3 * i + shift;
        HLine(img, x0 + shift, x0 + shift + len - 1, y, Black);
        HLine(img, x0 + shift, x0 + shift + len - 1, y + 1, Black);
    }
    return img;
}

// Draws a glyph with no antialiasing in one colour.
void Letter(QImage& img, const QString& text, int pixelSize, bool bold, int x, int baseline,
            QRgb colour) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    QFont f = Sans(pixelSize, bold);
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    p.setPen(QColor(colour));
    p.drawText(x, baseline, text);
}

// The Fonts picture: a red A, a blue B above and right of it, a green C to its right,
// and the word Fonts along the bottom.
QImage DrawFonts() {
    QImage img = Blank(36, 41, White, QImage::Format_ARGB32);
    Letter(img, QStringLiteral("B"), 13, true, 17, 11, Blue);
    Letter(img, QStringLiteral("C"), 17, true, 22, 28, Green);
    // The A last so it stands in front of its neighbours, with a black shadow.
    Letter(img, QStringLiteral("A"), 26, true, 2, 29, Black);
    Letter(img, QStringLiteral("A"), 26, true, 1, 28, Red);
    Letter(img, QStringLiteral("Fonts"), 11, true, 2, 39, Black);
    return img;
}

// Outline-filled symbols of the navigation strip. A symbol is a set of pixels given by
// a predicate; it is filled with the magenta-and-red dither and outlined in black.
// The predicate takes coordinates relative to (x0, y0).
void Symbol(QImage& img, int x0, int y0, int w, int h, const std::function<bool(int, int)>& in) {
    OutlinedShape(
        img, x0, y0, x0 + w - 1, y0 + h - 1,
        [&](int x, int y) {
            x -= x0;
            y -= y0;
            return x >= 0 && y >= 0 && x < w && y < h && in(x, y);
        },
        [](int x, int y) { return Checker(x, y, Red, Magenta); });
}

// A triangle of height 15 (rows 0..14) pointing left or right, width 8.
bool Triangle(int x, int y, bool pointsLeft) {
    const int dy = y <= 7 ? y : 14 - y; // 0 at the tips, 7 in the middle
    const int reach = dy + 1;           // columns covered in this row
    return pointsLeft ? x >= 8 - reach && x < 8 : x < reach;
}

void NavButton(QImage& img, int left, int width, int kind) {
    const int height = 26;
    Fill(img, left, 0, width, height, LightGrey);
    Frame(img, left, 0, width, height, Black);
    // White top and left one pixel deep, dark grey bottom and right two.
    Bevel(img, left + 1, 1, width - 2, height - 2, White, DarkGrey);
    Bevel(img, left + 2, 2, width - 4, height - 4, LightGrey, DarkGrey);
    const int top = 5, h = 15;
    const int cx = left + width / 2;
    switch (kind) {
    case 0: // |<
        Symbol(img, cx - 8, top, 5, h, [](int, int) { return true; });
        Symbol(img, cx - 2, top, 10, h, [](int x, int y) { return Triangle(x - 1, y, true); });
        break;
    case 1: // <
        Symbol(img, cx - 5, top, 10, h, [](int x, int y) { return Triangle(x - 1, y, true); });
        break;
    case 2: // >
        Symbol(img, cx - 4, top, 10, h, [](int x, int y) { return Triangle(x, y, false); });
        break;
    case 3: // >|
        Symbol(img, cx - 7, top, 10, h, [](int x, int y) { return Triangle(x, y, false); });
        Symbol(img, cx + 3, top, 5, h, [](int, int) { return true; });
        break;
    }
}

QImage DrawStrip() {
    QImage img = Blank(186, 26, LightGrey, QImage::Format_ARGB32);
    const int lefts[4] = {0, 47, 94, 141};
    for (int k = 0; k < 4; ++k)
        NavButton(img, lefts[k], 45, k);
    return img;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_editor_pictures <assets folder>\n");
        return 2;
    }
    const QDir assets(QString::fromLocal8Bit(argv[1]));
    assets.mkpath(QStringLiteral("icon"));
    assets.mkpath(QStringLiteral("editor"));
    bool ok = Save(DrawIcon(), assets.filePath(QStringLiteral("icon/rollvane.png")));
    const struct {
        int align;
        const char* name;
    } faces[3] = {{0, "left"}, {2, "centre"}, {1, "right"}};
    for (const auto& f : faces) {
        const QString base = QStringLiteral("editor/align_%1_").arg(QLatin1String(f.name));
        ok &= Save(DrawAlignment(f.align, false),
                   assets.filePath(base + QStringLiteral("raised.png")));
        ok &= Save(DrawAlignment(f.align, true),
                   assets.filePath(base + QStringLiteral("pressed.png")));
    }
    ok &= Save(DrawFonts(), assets.filePath(QStringLiteral("editor/fonts.png")));
    ok &= Save(DrawStrip(), assets.filePath(QStringLiteral("editor/navigation.png")));
    return ok ? 0 : 1;
}
