#pragma once
// Where every control of the editor window stands, in twips of the client area.

#include "core/style/twips.h"

#include <QPoint>

namespace rollvane::setup {

constexpr int ClientWidth = 4755;
constexpr int ClientHeight = 5610;

// The alignment buttons share one name and are told apart by their index.
inline constexpr LayoutControl Controls[] = {
    {"Label2", {120, 120, 4515, 375}, 4},         {"Text1", {120, 600, 4515, 1995}, 0},
    {"Label1", {120, 2700, 3075, 645}, 12},       {"Label3", {300, 2880, 1155, 255}, 5},
    {"TextJustify0", {1560, 2820, 420, 420}, 11}, {"TextJustify2", {2100, 2820, 420, 420}, 9},
    {"TextJustify1", {2640, 2820, 420, 420}, 10}, {"Picture3", {4080, 2700, 567, 640}, 13},
    {"Picture4", {840, 3480, 2825, 420}, 15},     {"Label5", {120, 3960, 1395, 240}, 17},
    {"Label4", {120, 4200, 4515, 315}, 16},       {"Command4", {105, 4680, 900, 435}, 14},
    {"Command1", {1005, 4680, 900, 435}, 1},      {"Command2", {1905, 4680, 900, 435}, 2},
    {"Command7", {2805, 4680, 900, 435}, 7},      {"Command8", {3705, 4680, 900, 435}, 8},
    {"Command6", {105, 5100, 900, 435}, 6},       {"Command5", {1005, 5100, 900, 435}, 18},
    {"Command3", {3705, 5100, 900, 435}, 3},
};

constexpr const LayoutControl* Find(const char* name) {
    return FindControl(Controls, name);
}

// The grey rule above the command buttons: 3 pixels wide, #808080.
constexpr QPoint Line1From{60, 4620};
constexpr QPoint Line1To{4620, 4620};
constexpr int Line1WidthPx = 3;

// The picture boxes have a one-pixel border; their pictures fill the area inside it.
constexpr int PictureBorderPx = 1;

} // namespace rollvane::setup
