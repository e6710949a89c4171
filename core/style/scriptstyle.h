#pragma once
// How a script's colours and typefaces become what Qt draws with: the same for the editor,
// the player and anything else that shows a script, with or without windows.

#include "core/model/script.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace rollvane {

// The typography of an area's text: what the font dialog edits, the text box shows and
// the roll draws.
struct TextLook {
    QString FontName;
    double PointSize = 0; // exact, fractional sizes allowed
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    int32_t Colour = 0; // 0x00BBGGRR

    bool operator==(const TextLook&) const = default;
};

// The look of a fresh text box and of an area left with Previous or Next.
TextLook DefaultLook();
// The look an area asks for (any non-zero boolean counts as true).
TextLook LookOfArea(const ScriptArea& area);

// The typeface substitutions for faces no Debian package carries. Idempotent; every
// program that draws script text calls it before it makes a font.
void InstallFontSubstitutions();

// A script colour (0x00BBGGRR, red in the low byte) as a colour to draw with, and back.
QColor ScriptColour(qint32 bbggrr);
qint32 ScriptColourValue(const QColor& colour);

// The font of a look; an empty face or a size of 0 or less falls back to the area
// defaults (Arial, 12 points).
QFont ScriptFont(const TextLook& look);

} // namespace rollvane
