// Draws the settings window's pictures into assets/settings/ (run by hand, output committed):
//   draw_settings_pictures <repository root>

#include "tools/pictures/pixelart.h"

#include <QDir>
#include <QGuiApplication>

namespace {

using namespace pixelart;

QImage Sounds() {
    QImage img = Blank(40, 42, LightGrey);
    // A raised face.
    Bevel(img, 0, 0, 40, 42, White, DarkGrey);

    // The note head: a slanted oval, left of the stem.
    static const char* head[] = {
        "....#####.", "..########", ".#########", "##########",
        "#########.", "########..", ".#####....",
    };
    const int hx = 11, hy = 20;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 10; ++c)
            if (head[r][c] == '#')
                Dot(img, hx + c, hy + r, Black);
    // The stem rises from the right of the head.
    Fill(img, 20, 4, 2, 19, Black);
    // Two short beam strokes off the top of the stem.
    Fill(img, 22, 4, 8, 3, Black);
    Fill(img, 22, 9, 8, 3, Black);
    // A touch of shading under the head, like a period icon.
    Dot(img, 13, 27, DarkGrey);
    Dot(img, 14, 27, DarkGrey);
    Dot(img, 15, 27, DarkGrey);

    QFont font = Sans(10);
    font.setHintingPreference(QFont::PreferFullHinting);
    PixelText(img, QRect(1, 29, 38, 11), Qt::AlignCenter, QStringLiteral("Sounds"), font, Blue);
    return img;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QString dir = root + QStringLiteral("/assets/settings");
    QDir().mkpath(dir);
    return SavePng(Sounds().convertToFormat(QImage::Format_Indexed8),
                   dir + QStringLiteral("/sounds.png"))
               ? 0
               : 1;
}
