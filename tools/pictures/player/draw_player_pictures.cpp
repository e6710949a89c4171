// Draws the player's pictures pixel by pixel in the 16-colour VGA palette:
// the theatre stage (366 x 275) and the button bar (366 x 40).
// Usage: draw_player_pictures OUTPUT_FOLDER [PREVIEW_FOLDER]
// With a preview folder, 4x enlargements are written there too, for looking at.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QVector>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

enum Vga : int {
    Black,
    DarkRed,
    DarkGreen,
    Olive,
    Navy,
    Purple,
    Teal,
    LightGrey,
    DarkGrey,
    Red,
    Green,
    Yellow,
    Blue,
    Magenta,
    Cyan,
    White
};
const QRgb Palette[16] = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
                          0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
                          0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

class Canvas {
public:
    Canvas(int w, int h)
        : image_(w, h, QImage::Format_Indexed8) {
        QVector<QRgb> table(Palette, Palette + 16);
        image_.setColorTable(table);
        image_.fill(Black);
    }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    void set(int x, int y, int c) {
        if (x >= 0 && y >= 0 && x < width() && y < height())
            image_.setPixel(x, y, uint(c));
    }
    int at(int x, int y) const { return image_.pixelIndex(x, y); }
    void fill(int x0, int y0, int x1, int y1, int c) { // inclusive corners
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                set(x, y, c);
    }
    void hline(int x0, int x1, int y, int c) { fill(x0, y, x1, y, c); }
    void vline(int x, int y0, int y1, int c) { fill(x, y0, x, y1, c); }
    // Two colours in a checkerboard: the period way to get a colour between them.
    void dither(int x, int y, int a, int b) { set(x, y, ((x + y) & 1) ? b : a); }

    // A shape given by a membership test, filled by `paint` and outlined in black on its
    // own edge pixels.
    void shape(int x0, int y0, int x1, int y1, const std::function<bool(int, int)>& inside,
               const std::function<int(int, int)>& paint) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                if (!inside(x, y))
                    continue;
                const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) ||
                                  !inside(x, y + 1);
                set(x, y, edge ? Black : paint(x, y));
            }
    }
    bool save(const QString& path) const { return image_.save(path, "PNG"); }
    bool savePreview(const QString& path, int factor) const {
        return image_.convertToFormat(QImage::Format_RGB32)
            .scaled(width() * factor, height() * factor, Qt::IgnoreAspectRatio,
                    Qt::FastTransformation)
            .save(path, "PNG");
    }

private:
    QImage image_;
};

// ---- the stage ----------------------------------------------------------------------

constexpr int ScreenLeft = 42, ScreenRight = 321, ScreenTop = 50, ScreenBottom = 259;

// Shade of a pleated cloth at column x: 0 (deep fold) to 5 (lit crest).
int PleatShade(int x, int pleat, int phase) {
    const int p = ((x + phase) % pleat + pleat) % pleat;
    const double s = std::sin(M_PI * (p + 0.5) / pleat); // 0 at the folds, 1 on the crest
    // The crest sits a little left of centre: light from the upper left.
    const double lit = s * (1.0 - 0.35 * double(p) / pleat);
    return std::clamp(int(std::floor(lit * 6.0)), 0, 5);
}

// Blue-violet cloth colour for a shade.
void Cloth(Canvas& c, int x, int y, int shade) {
    switch (shade) {
    case 0:
        c.set(x, y, Black);
        break;
    case 1:
        c.dither(x, y, Black, Navy);
        break;
    case 2:
        c.set(x, y, Navy);
        break;
    case 3:
        c.dither(x, y, Navy, Purple);
        break;
    case 4:
        c.dither(x, y, Purple, Blue);
        break;
    default:
        c.dither(x, y, Blue, Magenta);
        break;
    }
}

void DrawCurtain(Canvas& c, int x0, int x1, bool left) {
    for (int y = 0; y < c.height(); ++y) {
        for (int x = x0; x <= x1; ++x) {
            // The pleats widen slightly towards the floor, as heavy cloth hangs.
            int shade = PleatShade(x, 10, left ? 0 : 3);
            // Darker towards the screen edge, where the cloth turns away from the light.
            const int fromScreen = left ? (x1 - x) : (x - x0);
            if (fromScreen < 3 && shade > 1)
                shade -= 1;
            Cloth(c, x, y, shade);
        }
    }
    // Gold tie-back rope with a tassel, a third of the way up.
    const int ty = 178;
    for (int x = x0; x <= x1; ++x) {
        const int dy = int(std::lround(2.0 * std::sin(M_PI * (x - x0) / double(x1 - x0))));
        c.set(x, ty - 1 + dy, Black);
        c.set(x, ty + dy, ((x / 2) & 1) ? Yellow : Olive);
        c.set(x, ty + 1 + dy, ((x / 2) & 1) ? Olive : Yellow);
        c.set(x, ty + 2 + dy, Black);
    }
    const int tx = left ? x1 - 6 : x0 + 6;
    c.shape(
        tx - 4, ty + 2, tx + 4, ty + 16,
        [&](int x, int y) {
            if (y < ty + 2 || y > ty + 16)
                return false;
            const int half = y < ty + 6 ? 2 : std::min(4, 2 + (y - ty - 6) / 2);
            return std::abs(x - tx) <= half;
        },
        [&](int x, int y) { return ((x + y) & 1) ? Yellow : Olive; });
}

void DrawValance(Canvas& c) {
    const int swags = 6;
    const double w = double(c.width()) / swags;
    auto hem = [&](int x) {
        const double u = std::fmod(x, w) / w;
        return 41 + int(std::lround(8.0 * std::sin(M_PI * u))); // dips to row 49
    };
    for (int x = 0; x < c.width(); ++x) {
        const int bottom = hem(x);
        for (int y = 0; y <= bottom; ++y) {
            // Gathered pleats, plus the swag's horizontal folds following its curve.
            int shade = PleatShade(x, 6, 1);
            const int fold = (bottom - y) % 9;
            if (fold == 0)
                shade = std::max(0, shade - 2);
            else if (fold == 1 || fold == 2)
                shade = std::min(5, shade + 1);
            Cloth(c, x, y, std::clamp(shade, 1, 4));
        }
        // Gold fringe on the hem.
        c.set(x, bottom - 2, Black);
        c.set(x, bottom - 1, Yellow);
        c.set(x, bottom, (x & 1) ? Olive : Yellow);
        if (bottom + 1 < ScreenTop || x < ScreenLeft || x > ScreenRight)
            c.set(x, bottom + 1, (x % 3 == 0) ? Olive : Black);
    }
    // A gold rail across the very top.
    c.hline(0, c.width() - 1, 0, Black);
    for (int x = 0; x < c.width(); ++x) {
        c.set(x, 1, Olive);
        c.set(x, 2, (x & 1) ? Yellow : Olive);
    }
    c.hline(0, c.width() - 1, 3, Black);
    // Tassels where two swags meet.
    for (int k = 1; k < swags; ++k) {
        const int tx = int(std::lround(k * w));
        c.shape(
            tx - 3, 40, tx + 3, 49,
            [&](int x, int y) {
                if (y < 40 || y > 49)
                    return false;
                const int half = y < 44 ? 1 : 3;
                return std::abs(x - tx) <= half;
            },
            [&](int x, int y) { return ((x + y) & 1) ? Yellow : Olive; });
    }
}

void DrawApron(Canvas& c) {
    // The front edge of the stage floor under the screen, with footlights.
    for (int x = 0; x < c.width(); ++x) {
        c.set(x, ScreenBottom + 1, Purple);
        c.set(x, ScreenBottom + 2, Black);
        for (int y = ScreenBottom + 3; y < c.height(); ++y)
            c.set(x, y, ((x % 48) == 0 || y == ScreenBottom + 9) ? Black : DarkRed);
    }
    for (int x = ScreenLeft + 8; x <= ScreenRight - 8; x += 20) {
        c.shape(
            x - 3, ScreenBottom + 3, x + 3, ScreenBottom + 7,
            [&](int px, int py) {
                return py >= ScreenBottom + 3 && py <= ScreenBottom + 7 && std::abs(px - x) <= 3;
            },
            [&](int px, int py) { return (py == ScreenBottom + 4 && px != x) ? White : Yellow; });
    }
}

void DrawStage(Canvas& c) {
    c.fill(0, 0, c.width() - 1, c.height() - 1, Black);
    DrawCurtain(c, 0, ScreenLeft - 1, true);
    DrawCurtain(c, ScreenRight + 1, c.width() - 1, false);
    DrawApron(c);
    // The apron runs under the curtains' feet only between them.
    for (int y = ScreenBottom + 1; y < c.height(); ++y) {
        for (int x = 0; x < ScreenLeft; ++x)
            Cloth(c, x, y, PleatShade(x, 10, 0));
        for (int x = ScreenRight + 1; x < c.width(); ++x)
            Cloth(c, x, y, PleatShade(x, 10, 3));
    }
    DrawValance(c);
    // The screen itself stays black.
    c.fill(ScreenLeft, ScreenTop, ScreenRight, ScreenBottom, Black);
}

// ---- the button bar -----------------------------------------------------------------

struct Face {
    int x0, x1;
};
constexpr Face Faces[7] = {{8, 53},    {56, 102},  {106, 150}, {154, 198},
                           {202, 246}, {250, 301}, {304, 358}};
constexpr int FaceTop = 7, FaceBottom = 32;

bool InTriangle(int x, int y, int tipX, int baseX, int cy, int half) {
    // Triangle with its tip at (tipX, cy) and its base on column baseX from cy-half to cy+half.
    const int len = std::abs(baseX - tipX);
    const int d = std::abs(x - baseX);
    if ((tipX > baseX && (x < baseX || x > tipX)) || (tipX < baseX && (x > baseX || x < tipX)))
        return false;
    const double allowed = half * (1.0 - double(d) / (len + 0.5));
    return std::abs(y - cy) <= allowed + 0.5;
}

void DrawButton(Canvas& c, const Face& f) {
    c.hline(f.x0 - 1, f.x1 + 1, FaceTop - 1, Black);
    c.hline(f.x0 - 1, f.x1 + 1, FaceBottom + 1, Black);
    c.vline(f.x0 - 1, FaceTop - 1, FaceBottom + 1, Black);
    c.vline(f.x1 + 1, FaceTop - 1, FaceBottom + 1, Black);
    c.fill(f.x0, FaceTop, f.x1, FaceBottom, LightGrey);
    c.hline(f.x0, f.x1 - 1, FaceTop, White);
    c.vline(f.x0, FaceTop, FaceBottom - 1, White);
    c.hline(f.x0, f.x1, FaceBottom, DarkGrey);
    c.hline(f.x0 + 1, f.x1, FaceBottom - 1, DarkGrey);
    c.vline(f.x1, FaceTop, FaceBottom, DarkGrey);
    c.vline(f.x1 - 1, FaceTop + 1, FaceBottom, DarkGrey);
}

auto Solid(int colour) {
    return [colour](int, int) { return colour; };
}
auto MagentaDither() {
    return [](int x, int y) { return ((x + y) & 1) ? Red : Magenta; };
}

void DrawSymbols(Canvas& c) {
    const int cy = 19; // the faces' middle row
    const int half = 7;
    auto centre = [](const Face& f) { return (f.x0 + f.x1 - 1) / 2; };
    auto rect = [&](int x0, int x1, int colour) {
        return [=, &c](auto paint) {
            c.shape(
                x0, cy - half, x1, cy + half,
                [=](int x, int y) { return x >= x0 && x <= x1 && std::abs(y - cy) <= half; },
                paint);
            (void)colour;
        };
    };
    auto tri = [&](int tipX, int baseX, auto paint) {
        const int lo = std::min(tipX, baseX), hi = std::max(tipX, baseX);
        c.shape(
            lo, cy - half, hi, cy + half,
            [=](int x, int y) { return InTriangle(x, y, tipX, baseX, cy, half); }, paint);
    };

    // Play: a green triangle pointing right.
    {
        const int m = centre(Faces[0]);
        tri(m + 7, m - 6, Solid(Green));
    }
    // Stop: a red square.
    {
        const int m = centre(Faces[1]);
        rect(m - 7, m + 7, Red)(Solid(Red));
    }
    // Pause: two upright blue bars.
    {
        const int m = centre(Faces[2]);
        rect(m - 7, m - 2, Blue)(Solid(Blue));
        rect(m + 2, m + 7, Blue)(Solid(Blue));
    }
    // Restart: a bar, then a triangle pointing left.
    {
        const int m = centre(Faces[3]);
        rect(m - 9, m - 6, Magenta)(MagentaDither());
        tri(m - 6, m + 8, MagentaDither());
    }
    // Goto End: a triangle pointing right, then a bar.
    {
        const int m = centre(Faces[4]);
        tri(m + 6, m - 8, MagentaDither());
        rect(m + 6, m + 9, Magenta)(MagentaDither());
    }
    // Go Back 1 area: two yellow triangles pointing left.
    {
        const int m = centre(Faces[5]);
        tri(m - 12, m + 1, Solid(Yellow));
        tri(m - 1, m + 12, Solid(Yellow));
    }
    // Go Forward 1 area: two yellow triangles pointing right.
    {
        const int m = centre(Faces[6]);
        tri(m + 1, m - 12, Solid(Yellow));
        tri(m + 12, m - 1, Solid(Yellow));
    }
}

void DrawButtonBar(Canvas& c) {
    const int w = c.width(), h = c.height();
    c.fill(0, 0, w - 1, h - 1, LightGrey);
    // Black outer line, white top and left, dark grey bottom and right.
    c.hline(0, w - 1, 0, Black);
    c.hline(0, w - 1, h - 1, Black);
    c.vline(0, 0, h - 1, Black);
    c.vline(w - 1, 0, h - 1, Black);
    c.hline(1, w - 2, 1, White);
    c.vline(1, 1, h - 2, White);
    c.hline(1, w - 2, h - 2, DarkGrey);
    c.vline(w - 2, 1, h - 2, DarkGrey);
    c.hline(2, w - 3, h - 3, DarkGrey);
    c.vline(w - 3, 2, h - 2, DarkGrey);
    for (const Face& f : Faces)
        DrawButton(c, f);
    DrawSymbols(c);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_player_pictures OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    Canvas stage(366, 275);
    DrawStage(stage);
    Canvas bar(366, 40);
    DrawButtonBar(bar);
    if (!stage.save(out + QStringLiteral("/stage.png")) ||
        !bar.save(out + QStringLiteral("/buttonbar.png"))) {
        std::fprintf(stderr, "draw_player_pictures: cannot write into %s\n", argv[1]);
        return 1;
    }
    if (argc > 2) {
        const QString preview = QString::fromLocal8Bit(argv[2]);
        QDir().mkpath(preview);
        stage.savePreview(preview + QStringLiteral("/stage-4x.png"), 4);
        bar.savePreview(preview + QStringLiteral("/buttonbar-4x.png"), 4);
    }
    return 0;
}
