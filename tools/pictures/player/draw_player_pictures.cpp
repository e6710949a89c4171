// Draws the player's pictures pixel by pixel in the 16-colour VGA palette:
// the theatre stage (366 x 275) and the button bar (366 x 40).
// Usage: draw_player_pictures OUTPUT_FOLDER [PREVIEW_FOLDER]
// With a preview folder, 4x enlargements are written there too, for looking at.

#include "tools/pictures/pixelart.h"

#include <QCoreApplication>
#include <QDir>
#include <QList>

#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

using namespace pixelart;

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
void Cloth(QImage& c, int x, int y, int shade) {
    switch (shade) {
    case 0:
        Dot(c, x, y, Black);
        break;
    case 1:
        Dot(c, x, y, Checker(x, y, Black, Navy));
        break;
    case 2:
        Dot(c, x, y, Navy);
        break;
    case 3:
        Dot(c, x, y, Checker(x, y, Navy, Purple));
        break;
    case 4:
        Dot(c, x, y, Checker(x, y, Purple, Blue));
        break;
    default:
        Dot(c, x, y, Checker(x, y, Blue, Magenta));
        break;
    }
}

void DrawCurtain(QImage& c, int x0, int x1, bool left) {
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
        Dot(c, x, ty - 1 + dy, Black);
        Dot(c, x, ty + dy, ((x / 2) & 1) ? Yellow : Olive);
        Dot(c, x, ty + 1 + dy, ((x / 2) & 1) ? Olive : Yellow);
        Dot(c, x, ty + 2 + dy, Black);
    }
    const int tx = left ? x1 - 6 : x0 + 6;
    OutlinedShape(
        c, tx - 4, ty + 2, tx + 4, ty + 16,
        [&](int x, int y) {
            if (y < ty + 2 || y > ty + 16)
                return false;
            const int half = y < ty + 6 ? 2 : std::min(4, 2 + (y - ty - 6) / 2);
            return std::abs(x - tx) <= half;
        },
        [&](int x, int y) { return ((x + y) & 1) ? Yellow : Olive; });
}

void DrawValance(QImage& c) {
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
        Dot(c, x, bottom - 2, Black);
        Dot(c, x, bottom - 1, Yellow);
        Dot(c, x, bottom, (x & 1) ? Olive : Yellow);
        if (bottom + 1 < ScreenTop || x < ScreenLeft || x > ScreenRight)
            Dot(c, x, bottom + 1, (x % 3 == 0) ? Olive : Black);
    }
    // A gold rail across the very top.
    HLine(c, 0, c.width() - 1, 0, Black);
    for (int x = 0; x < c.width(); ++x) {
        Dot(c, x, 1, Olive);
        Dot(c, x, 2, (x & 1) ? Yellow : Olive);
    }
    HLine(c, 0, c.width() - 1, 3, Black);
    // Tassels where two swags meet.
    for (int k = 1; k < swags; ++k) {
        const int tx = int(std::lround(k * w));
        OutlinedShape(
            c, tx - 3, 40, tx + 3, 49,
            [&](int x, int y) {
                if (y < 40 || y > 49)
                    return false;
                const int half = y < 44 ? 1 : 3;
                return std::abs(x - tx) <= half;
            },
            [&](int x, int y) { return ((x + y) & 1) ? Yellow : Olive; });
    }
}

void DrawApron(QImage& c) {
    // The front edge of the stage floor under the screen, with footlights.
    for (int x = 0; x < c.width(); ++x) {
        Dot(c, x, ScreenBottom + 1, Purple);
        Dot(c, x, ScreenBottom + 2, Black);
        for (int y = ScreenBottom + 3; y < c.height(); ++y)
            Dot(c, x, y, ((x % 48) == 0 || y == ScreenBottom + 9) ? Black : DarkRed);
    }
    for (int x = ScreenLeft + 8; x <= ScreenRight - 8; x += 20) {
        OutlinedShape(
            c, x - 3, ScreenBottom + 3, x + 3, ScreenBottom + 7,
            [&](int px, int py) {
                return py >= ScreenBottom + 3 && py <= ScreenBottom + 7 && std::abs(px - x) <= 3;
            },
            [&](int px, int py) { return (py == ScreenBottom + 4 && px != x) ? White : Yellow; });
    }
}

void DrawStage(QImage& c) {
    c.fill(Black);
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
    Fill(c, ScreenLeft, ScreenTop, ScreenRight - ScreenLeft + 1, ScreenBottom - ScreenTop + 1,
         Black);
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

void DrawButton(QImage& c, const Face& f) {
    const int w = f.x1 - f.x0 + 1, h = FaceBottom - FaceTop + 1;
    Frame(c, f.x0 - 1, FaceTop - 1, w + 2, h + 2, Black);
    Fill(c, f.x0, FaceTop, w, h, LightGrey);
    // White top and left one pixel deep, dark grey bottom and right two.
    Bevel(c, f.x0, FaceTop, w, h, White, DarkGrey);
    Bevel(c, f.x0 + 1, FaceTop + 1, w - 2, h - 2, LightGrey, DarkGrey);
}

auto Solid(QRgb colour) {
    return [colour](int, int) { return colour; };
}
auto MagentaDither() {
    return [](int x, int y) { return Checker(x, y, Magenta, Red); };
}

void DrawSymbols(QImage& c) {
    const int cy = 19; // the faces' middle row
    const int half = 7;
    auto centre = [](const Face& f) { return (f.x0 + f.x1 - 1) / 2; };
    auto rect = [&](int x0, int x1, auto paint) {
        OutlinedShape(
            c, x0, cy - half, x1, cy + half,
            [=](int x, int y) { return x >= x0 && x <= x1 && std::abs(y - cy) <= half; }, paint);
    };
    auto tri = [&](int tipX, int baseX, auto paint) {
        const int lo = std::min(tipX, baseX), hi = std::max(tipX, baseX);
        OutlinedShape(
            c, lo, cy - half, hi, cy + half,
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
        rect(m - 7, m + 7, Solid(Red));
    }
    // Pause: two upright blue bars.
    {
        const int m = centre(Faces[2]);
        rect(m - 7, m - 2, Solid(Blue));
        rect(m + 2, m + 7, Solid(Blue));
    }
    // Restart: a bar, then a triangle pointing left.
    {
        const int m = centre(Faces[3]);
        rect(m - 9, m - 6, MagentaDither());
        tri(m - 6, m + 8, MagentaDither());
    }
    // Goto End: a triangle pointing right, then a bar.
    {
        const int m = centre(Faces[4]);
        tri(m + 6, m - 8, MagentaDither());
        rect(m + 6, m + 9, MagentaDither());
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

void DrawButtonBar(QImage& c) {
    const int w = c.width(), h = c.height();
    c.fill(LightGrey);
    // Black outer line, white top and left, dark grey bottom and right two pixels deep.
    Frame(c, 0, 0, w, h, Black);
    Bevel(c, 1, 1, w - 2, h - 2, White, DarkGrey);
    Bevel(c, 2, 2, w - 4, h - 4, LightGrey, DarkGrey);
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
    QImage stage = Blank(366, 275, Black);
    DrawStage(stage);
    QImage bar = Blank(366, 40, Black);
    DrawButtonBar(bar);
    // Written as indexed pictures with the palette in its own order.
    const QList<QRgb> table(std::begin(Palette), std::end(Palette));
    const auto indexed = [&](const QImage& img) {
        return img.convertToFormat(QImage::Format_Indexed8, table);
    };
    if (!SavePng(indexed(stage), out + QStringLiteral("/stage.png")) ||
        !SavePng(indexed(bar), out + QStringLiteral("/buttonbar.png")))
        return 1;
    if (argc > 2) {
        const QString preview = QString::fromLocal8Bit(argv[2]);
        QDir().mkpath(preview);
        const auto enlarged = [](const QImage& img) {
            return img.scaled(img.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        };
        SavePng(enlarged(stage), preview + QStringLiteral("/stage-4x.png"));
        SavePng(enlarged(bar), preview + QStringLiteral("/buttonbar-4x.png"));
    }
    return 0;
}
