// Draws the help's and the about window's pictures into assets/help/ (run by hand,
// output committed):   draw_help_pictures <repository root>

#include "tools/pictures/pixelart.h"

#include <QDir>
#include <QGuiApplication>

namespace {

using namespace pixelart;

// The fifteen areas of a script as they lie in the roll, one black bar each.
QImage AreaColumn() {
    QImage img = Blank(150, 421, LightGrey);
    const int bar = 26, gap = 2, top = 1;
    for (int n = 0; n < 15; ++n) {
        const int y = top + n * (bar + gap);
        Fill(img, 6, y, 138, bar, Black);
        // A sunken edge, as the bars of a period help picture have.
        Fill(img, 5, y - 1 < 0 ? 0 : y - 1, 140, 1, DarkGrey);
        Fill(img, 5, y, 1, bar, DarkGrey);
        Fill(img, 144, y, 1, bar, White);
        Fill(img, 5, y + bar, 140, 1, White);
        PixelText(img, QRect(6, y, 138, bar), Qt::AlignCenter, QStringLiteral("Area %1").arg(n + 1),
                  Sans(13), Green);
    }
    return img;
}

// A short strip of film beside the program's name; the version goes under the name.
QImage Emblem() {
    QImage img = Blank(252, 117, LightGrey);

    // The strip, slightly shadowed on the panel.
    const int sx = 10, sy = 6, sw = 66, sh = 105;
    Fill(img, sx + 3, sy + 3, sw, sh, DarkGrey);
    Fill(img, sx, sy, sw, sh, Black);
    // Sprocket holes down both edges.
    for (int y = sy + 4; y + 5 <= sy + sh - 2; y += 9) {
        Fill(img, sx + 3, y, 6, 5, LightGrey);
        Fill(img, sx + sw - 9, y, 6, 5, LightGrey);
        Dot(img, sx + 3, y, White);
        Dot(img, sx + sw - 9, y, White);
    }
    // Three frames, each a moment of a credits roll.
    const int fx = sx + 13, fw = sw - 26, fh = 29;
    const QRgb frameSky[3] = {Navy, Navy, Navy};
    for (int i = 0; i < 3; ++i) {
        const int fy = sy + 5 + i * (fh + 4);
        Fill(img, fx, fy, fw, fh, frameSky[i]);
        Frame(img, fx, fy, fw, fh, DarkGrey);
        // Lines of credits rising through the frames: title, then names.
        const int shift = i * 4;
        for (int l = 0; l < 4; ++l) {
            const int ly = fy + 4 + l * 6 - shift;
            if (ly <= fy + 1 || ly + 2 >= fy + fh - 1)
                continue;
            const int lw = (l == 0) ? fw - 10 : fw - 16 - (l % 2) * 6;
            const QRgb ink = (l == 0) ? Yellow : White;
            Fill(img, fx + (fw - lw) / 2, ly, lw, 2, ink);
        }
    }

    // The name, large, with a shadow; a red rule under it.
    PixelText(img, QRect(84, 14, 166, 50), Qt::AlignHCenter | Qt::AlignVCenter,
              QStringLiteral("Rollvane"), Sans(36), Navy, QPoint(2, 2), DarkGrey);
    Fill(img, 100, 66, 134, 2, Red);
    Fill(img, 100, 68, 134, 1, DarkRed);
    // Room for the version (rows 78-95), then the tag line.
    PixelText(img, QRect(84, 96, 166, 16), Qt::AlignHCenter | Qt::AlignVCenter,
              QStringLiteral("credits roll player"), Sans(11, false), Black);
    return img;
}

// The OK button: a raised grey face with a green tick and the word.
QImage Ok() {
    QImage img = Blank(64, 40, LightGrey);
    Frame(img, 0, 0, 64, 40, Black);
    Bevel(img, 1, 1, 62, 38, White, DarkGrey);
    Bevel(img, 2, 2, 60, 36, White, DarkGrey);
    // The tick: a short stroke down to the right, then a long one up.
    for (int i = 0; i <= 6; ++i)
        Fill(img, 8 + i, 18 + i, 3, 3, DarkGreen);
    for (int i = 0; i <= 13; ++i)
        Fill(img, 14 + i, 24 - i, 3, 3, DarkGreen);
    for (int i = 0; i <= 6; ++i)
        Fill(img, 8 + i, 18 + i, 2, 2, Green);
    for (int i = 0; i <= 13; ++i)
        Fill(img, 14 + i, 24 - i, 2, 2, Green);
    PixelText(img, QRect(30, 4, 30, 32), Qt::AlignCenter, QStringLiteral("OK"), Sans(16), Black);
    return img;
}

bool Save(const QImage& img, const QString& path) {
    return SavePng(img.convertToFormat(QImage::Format_Indexed8), path);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QString dir = root + QStringLiteral("/assets/help");
    QDir().mkpath(dir);
    bool ok = Save(AreaColumn(), dir + QStringLiteral("/areas.png"));
    ok = Save(Emblem(), dir + QStringLiteral("/emblem.png")) && ok;
    ok = Save(Ok(), dir + QStringLiteral("/ok.png")) && ok;
    return ok ? 0 : 1;
}
