#pragma once
// The scripts the benchmarks use, so that their figures stand side by side: the
// fifteen-area credits that the roll and presentation benchmarks play (three lines an
// area, in the three alignments and five sizes), and the largest script the format
// allows.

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

// The largest script: fifteen areas of 32 KiB, `pattern` repeated, in 24-point bold.
constexpr int LargestAreaChars = 32 * 1024;
inline Script LargestScript(const QString& pattern) {
    Script s;
    ResetScript(s);
    s.AreaCount = MaxAreas;
    s.SoundFile = QStringLiteral("/home/user/Sounds/fanfare.wav");
    s.SoundActive = 1;
    for (int n = 1; n <= MaxAreas; ++n) {
        ScriptArea& a = s.area(n);
        QString text;
        text.reserve(LargestAreaChars + pattern.size());
        while (text.size() < LargestAreaChars)
            text += pattern;
        text.truncate(LargestAreaChars);
        if (text.back().isHighSurrogate()) // never cut a character in two
            text.back() = u'.';
        a.Text = text;
        a.FontName = QStringLiteral("Times New Roman");
        a.FontSize = 24;
        a.Bold = True16;
        a.Colour = 0x00FFFFFF;
    }
    return s;
}

} // namespace rollvane::bench
