// Draws the settings window's pictures into assets/settings/ (run by hand, output committed):
//   draw_settings_pictures <repository root>

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

const QColor Black(0x00, 0x00, 0x00);
const QColor Grey(0xC0, 0xC0, 0xC0);
const QColor DarkGrey(0x80, 0x80, 0x80);
const QColor White(0xFF, 0xFF, 0xFF);
const QColor Blue(0x00, 0x00, 0xFF);

void Dot(QImage& img, int x, int y, const QColor& c) {
    if (img.rect().contains(x, y))
        img.setPixelColor(x, y, c);
}

void Fill(QImage& img, int x, int y, int w, int h, const QColor& c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Dot(img, i, j, c);
}

// Text drawn without smoothing: the glyphs are rendered as a mask and every covered
// pixel takes the one colour, so the picture keeps to the palette.
void PixelText(QImage& img, const QRect& box, const QString& text, const QFont& font,
               const QColor& colour) {
    QImage mask(img.size(), QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter p(&mask);
    QFont f = font;
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter, text);
    p.end();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(mask.pixel(x, y)) < 128)
                img.setPixelColor(x, y, colour);
}

QImage Sounds() {
    QImage img(40, 42, QImage::Format_RGB32);
    img.fill(Grey);
    // A raised face.
    Fill(img, 0, 0, 40, 1, White);
    Fill(img, 0, 0, 1, 42, White);
    Fill(img, 0, 41, 40, 1, DarkGrey);
    Fill(img, 39, 0, 1, 42, DarkGrey);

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

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(10);
    font.setBold(true);
    PixelText(img, QRect(1, 29, 38, 11), QStringLiteral("Sounds"), font, Blue);
    return img;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QString dir = root + QStringLiteral("/assets/settings");
    QDir().mkpath(dir);
    const QImage sounds = Sounds().convertToFormat(QImage::Format_Indexed8);
    if (!sounds.save(dir + QStringLiteral("/sounds.png"))) {
        std::fprintf(stderr, "cannot write %s/sounds.png\n", qPrintable(dir));
        return 1;
    }
    return 0;
}
