/*
 * Resets a script, fills an area's unset font fields, and normalises font sizes and line breaks,
 * keeping no state between calls.
 */
#include "core/model/script.h"

#include <cmath>
#include <limits>

namespace rollvane {

void ResetScript(Script& script) {
    script.AreaCount = 1;
    script.ScrollInterval = 100;
    script.BlackBackground = 0;
    script.SoundFile.clear();
    script.SoundActive = 0;
    // All fifteen areas, not only the one in use, so old text cannot reappear when AreaCount
    // grows.
    for (int n = 1; n <= MaxAreas; ++n) {
        ScriptArea& a = script.area(n);
        a = ScriptArea{};
        a.Colour = AreaDefaults::Colour;
    }
}

void FillAreaDefaults(ScriptArea& area) {
    if (area.FontName.isEmpty())
        area.FontName = AreaDefaults::FontName;
    if (area.FontSize == 0)
        area.FontSize = AreaDefaults::FontSize;
    // 0 counts as unset, so bold switched off (False16) turns on here, as black turns red below.
    if (area.Bold == 0)
        area.Bold = AreaDefaults::Bold;
    if (area.Colour == 0)
        area.Colour = AreaDefaults::Colour;
}

int16_t RoundFontSize(double points) {
    // FillAreaDefaults() takes a size of 0 as unset.
    if (!std::isfinite(points))
        return 0;
    const double r = std::nearbyint(points); // default rounding mode: half to even
    // Clamped before the cast, since casting an out-of-range double is undefined: 40000 gives
    // 32767.
    if (r > std::numeric_limits<int16_t>::max())
        return std::numeric_limits<int16_t>::max();
    if (r < std::numeric_limits<int16_t>::min())
        return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(r);
}

QString WithLineBreaks(const QString& text, QStringView lineBreak) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            out += lineBreak;
            // Skips the LF of a pair: CR LF LF gives two breaks, not three.
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += lineBreak;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace rollvane
