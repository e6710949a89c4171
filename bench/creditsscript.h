#pragma once
// The fifteen-area credits that the roll and presentation benchmarks play, so that their
// figures stand side by side: three lines an area, in the three alignments and five sizes.

#include "core/model/script.h"

#include <QString>

namespace rollvane::bench {

inline Script FifteenAreaCredits(int scrollInterval, qint32 colour) {
    Script s;
    ResetScript(s);
    s.AreaCount = 15;
    s.ScrollInterval = int16_t(scrollInterval);
    const char* roles[] = {"Directed by", "Produced by", "Written by", "Music",     "Camera",
                           "Editing",     "Sound",       "Costumes",   "Lighting",  "Make-up",
                           "Stunts",      "Catering",    "Thanks to",  "Filmed at", "The End"};
    for (int n = 1; n <= 15; ++n) {
        ScriptArea& a = s.area(n);
        a.Text = QString::fromLatin1(roles[n - 1]) +
                 QStringLiteral("\r\nFirstname Lastname\r\nAnother Person of Note");
        a.Alignment = int16_t(n % 3);
        FillAreaDefaults(a);
        a.FontSize = int16_t(10 + n % 5 * 2);
        a.Colour = colour;
    }
    return s;
}

} // namespace rollvane::bench
