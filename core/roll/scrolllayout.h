#pragma once
// The player window's geometry in twips, the one table the window and its tests share.

#include "core/model/script.h"
#include "core/style/twips.h"

#include <QColor>
#include <QRect>

#include <array>

namespace rollvane::scrolllayout {

// Client area of the window.
constexpr int ClientWidth = 5415;
constexpr int ClientHeight = 4650;

// The stage is drawn at its own size from the top-left corner; its width is the
// window's client width. The button bar overhangs the client area on three sides.
// The rects are as placed by the load step.
constexpr LayoutControl Image1{"Image1", {0, 0, 5415, 4125}};
constexpr LayoutControl Picture100{"Picture100", {600, 720, 4155, 3180}};
constexpr LayoutControl Picture2{"Picture2", {-40, 4050, 5490, 630}};
constexpr std::array<LayoutControl, 3> Controls = {Image1, Picture100, Picture2};

// The roll inside the viewport; its top moves.
constexpr int RollLeft = 0;
constexpr int RollWidth = 4130;
constexpr int RollHeight = 25065;

// Label slot n (1..15) on the roll: one for each area.
constexpr int LabelCount = MaxAreas;
constexpr int LabelLeft = 60;
constexpr int LabelFirstTop = 180;
constexpr int LabelPitch = 1620;
constexpr int LabelWidth = 3975;
constexpr int LabelHeight = 1455;
constexpr TwipsRect LabelRect(int n) {
    return {LabelLeft, LabelFirstTop + LabelPitch * (n - 1), LabelWidth, LabelHeight};
}

// Picture sizes in pixels.
constexpr int StageWidthPx = 366;
constexpr int StageHeightPx = 275;
constexpr int BarWidthPx = 366;
constexpr int BarHeightPx = 40;

// The window's own background, hidden under the pictures.
inline const QColor WindowBackground{0x00, 0x00, 0x40};

} // namespace rollvane::scrolllayout
