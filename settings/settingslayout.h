#pragma once
// Where everything of the settings window lies, in twips of its client area.

#include "core/style/twips.h"

namespace rollvane::settingslayout {

constexpr int ClientWidth = 6270;
constexpr int ClientHeight = 4545;
inline constexpr LayoutControl Controls[] = {
    {"Label1", {240, 120, 2295, 375}, 1},     // "Set Scroll Speed"
    {"Label8", {660, 660, 1395, 1395}, 8},    // the square around the speed controls
    {"Label7", {780, 1020, 855, 615}, 7},     // the speed number
    {"VScroll1", {1740, 720, 255, 1275}, 0},  // the speed bar
    {"Label2", {2880, 120, 3135, 375}, 2},    // "Set Screen Background"
    {"Option1", {3660, 720, 1815, 255}, 4},   // "Normal"
    {"Option2", {3660, 1020, 1815, 255}, 3},  // "Blacken"
    {"Label5", {240, 2400, 5775, 375}, 5},    // "Sound Set-Up"
    {"Picture1", {2640, 2880, 630, 660}, 10}, // the Sounds button
    {"Check1", {3420, 3060, 2055, 255}, 12},  // "Activate Sounds"
    {"Label4", {240, 3300, 2055, 255}, 13},   // "Current Sound File:"
    {"Label3", {240, 3600, 5775, 315}, 11},   // the sound file name
    {"Command1", {120, 4140, 915, 375}, 9},   // "Accept"
    {"Command2", {1200, 4140, 915, 375}, 6},  // "Cancel"
};

constexpr const LayoutControl& control(const char* name) {
    const LayoutControl* c = FindControl(Controls, name);
    return c ? *c : Controls[0];
}

struct Line {
    const char* name;
    int x1, y1, x2, y2; // twips
    QRgb colour;
    int widthPx;
};

inline constexpr Line Lines[] = {
    {"Line2", 2700, 60, 2700, 2100, vga::Blue, 3},      // between speed and background
    {"Line3", 6120, 2220, 60, 2220, vga::Blue, 3},      // above the sound set-up
    {"Line1", 120, 4080, 6120, 4080, vga::DarkGrey, 3}, // above the two buttons
};

// The labels that get a raised 3-D frame, in drawing order.
inline constexpr const char* FramedLabels[] = {"Label1", "Label2", "Label5", "Label8"};

// The Sounds picture and the part of it a press shows inverted (pixels of the box).
constexpr int SoundsPictureWidth = 40;
constexpr int SoundsPictureHeight = 42;
constexpr int SoundsBorder = 1;

} // namespace rollvane::settingslayout
