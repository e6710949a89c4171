#pragma once
// The check of a roll before it goes out: for the frame, rate and motion of an export,
// each area's figures as the roll's one layout draws them and the rules it breaks (text
// the slot cuts off, capitals too small, lines too fast to read, ink outside the
// title-safe area, colours too dark on black, letters no font draws). Widget-free: the
// command line, the export dialog and the presentation all show its lines.

#include "core/model/result.h"
#include "export/exportplan.h"
#include "export/exportsettings.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

namespace rollvane {

class RollLayout;
struct Script;

// The limits the rules measure against.
namespace delivery {
constexpr double MinCapHeightAt1080 = 20; // px of a capital in a frame 1080 high
constexpr double MinSecondsInSafeArea = 3;
constexpr double MinContrast = 4.5;     // against black
constexpr double TitleSafe = 0.9;       // of the frame's width and height, centred
constexpr double MinInterlacedLine = 2; // px of an underline or strikethrough, interlaced
} // namespace delivery

enum class DeliveryRule {
    CutOff,
    TooSmall,
    TooFast,
    OutsideSafeArea,
    HardToRead,
    FlickersInterlaced,
    NoFont
};

struct DeliveryWarning {
    DeliveryRule rule;
    QString text; // "Cut off: 3 lines never shown, the first \"Jane Doe\""
};

struct AreaDelivery {
    int area = 0;
    int lines = 0;                 // as the layout breaks the text
    int cutLines = 0;              // of them, those the slot does not show whole
    QString firstCut;              // the first words of the first line cut
    double capHeight = 0;          // output pixels
    double minCapHeight = 0;       // output pixels, for this frame's height
    double safeSeconds = -1;       // the shortest time a shown line is wholly title-safe; -1: none
    double contrast = 0;           // against black
    double lineThickness = 0;      // of its underline or strikethrough, output pixels; 0: none
    int inkLeft = 0, inkRight = 0; // the ink's columns in the frame (inkRight past the last)
    bool inks = false;
    std::vector<char32_t> missing; // letters no installed font can draw
    std::vector<DeliveryWarning> warnings;

    bool breaks(DeliveryRule rule) const;
};

struct DeliveryReport {
    ExportPlan plan;
    QSize frame;
    bool transparent = false;
    std::vector<AreaDelivery> areas; // 1..AreaCount

    int warningCount() const;
    // The list as printed: the plan, one line of figures per area with its warnings
    // indented below it, and the number of warnings.
    QStringList lines() const;
    // 0 when nothing is broken, 3 with warnings (1 is a check that could not be made).
    int exitCode() const;
};

// WCAG's contrast ratio of a colour against black.
double ContrastAgainstBlack(const QColor& colour);

// The areas of `script` laid out by `layout` (at the plan's scale) in frames of `frame`
// moving as `plan` says.
std::vector<AreaDelivery> CheckAreas(const Script& script, const RollLayout& layout,
                                     const ExportPlan& plan, QSize frame,
                                     ExportBackground background);

// The whole check for export settings (the output is not looked at): the plan as the
// export would make it (the sound's length read for a fit to it) and every area; or why
// the check could not be made (the plan failed, the sound is unreadable).
ResultOf<DeliveryReport> CheckDelivery(const Script& script, const ExportSettings& settings);

} // namespace rollvane
