#pragma once
// How a script's colours and typefaces become what Qt draws with: the same for the editor,
// the player and anything else that shows a script, with or without windows.

#include <QColor>
#include <QFont>
#include <QString>

namespace rollvane {

// The typeface substitutions for faces no Debian package carries. Idempotent; every
// program that draws script text calls it before it makes a font.
void InstallFontSubstitutions();

// A script colour (0x00BBGGRR, red in the low byte) as a colour to draw with, and back.
QColor ScriptColour(qint32 bbggrr);
qint32 ScriptColourValue(const QColor& colour);

// The font of a script area's text; an empty face or a size of 0 or less falls back to
// the area defaults (Arial, 12 points).
QFont ScriptFont(const QString& face, double points, bool bold, bool italic, bool underline,
                 bool strikethrough);

} // namespace rollvane
