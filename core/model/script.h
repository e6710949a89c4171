#pragma once
// The one script of the run: area count, fifteen areas and four playback settings.

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

namespace rollvane {

constexpr int MaxAreas = 15;

// Alignment values shared by the editor, the script and the player.
enum AlignmentValue : int16_t { AlignLeft = 0, AlignRight = 1, AlignCentre = 2 };

// Booleans of an area hold -1 for true, 0 for false.
constexpr int16_t True16 = -1;
constexpr int16_t False16 = 0;

struct ScriptArea {
    int16_t Alignment = 0;
    QString Text; // line breaks are CR LF pairs
    QString FontName;
    int16_t FontSize = 0;
    int16_t Bold = 0;
    int16_t Italic = 0;
    int16_t Underline = 0;
    int16_t Strikethrough = 0;
    int32_t Colour = 0; // 0x00BBGGRR

    bool operator==(const ScriptArea&) const = default;
};

// The values filled into the unset font fields of an area.
namespace AreaDefaults {
inline const QString FontName = QStringLiteral("Arial");
constexpr int16_t FontSize = 12;
constexpr int16_t Bold = True16;
constexpr int16_t Italic = False16;
constexpr int16_t Underline = False16;
constexpr int16_t Strikethrough = False16;
constexpr int32_t Colour = 255; // pure red
} // namespace AreaDefaults

// Areas are numbered 1..15. A number outside that range is never used as an index:
// AreaIndex() (and so area()) reads it as the nearest area, and isAreaNumber() lets
// callers check first.
constexpr bool isAreaNumber(int n) {
    return n >= 1 && n <= MaxAreas;
}
// Where area n is kept in an array of MaxAreas.
constexpr std::size_t AreaIndex(int n) {
    return std::size_t((n < 1 ? 1 : n > MaxAreas ? MaxAreas : n) - 1);
}

struct Script {
    int16_t AreaCount = 0;
    int16_t ScrollInterval = 0;
    int16_t BlackBackground = 0;
    QString SoundFile;
    int16_t SoundActive = 0;

    ScriptArea& area(int n) { return areas_[AreaIndex(n)]; }
    const ScriptArea& area(int n) const { return areas_[AreaIndex(n)]; }

    // Sound enabled: a sound file is named and sound is switched on.
    bool soundEnabled() const { return !SoundFile.isEmpty() && SoundActive == 1; }

    bool operator==(const Script&) const = default;

private:
    std::array<ScriptArea, MaxAreas> areas_{};
};

// The New command: one area, default settings, every area emptied with colour 255.
void ResetScript(Script& script);

// Fills the unset font fields of an area (Previous and Next do this to the area left).
void FillAreaDefaults(ScriptArea& area);

// Rounds a font size in points to whole points, a half going to the even neighbour.
int16_t RoundFontSize(double points);

// The text with each of its line breaks as `lineBreak`. Script texts break lines with
// CR LF, but a file or a text box may carry a lone CR or LF: each is one line break.
QString WithLineBreaks(const QString& text, QStringView lineBreak);

} // namespace rollvane
