/*
 * Measures how each area of a script would look in a planned export and turns figures beyond the
 * delivery limits into warnings. CheckDelivery validates the settings, lays out the script, plans
 * the roll and hands all three to CheckAreas, which fills one AreaDelivery per area. The report
 * then renders itself as text through lines() and as a process result through exitCode(). Warnings
 * do not make the check fail: a failed Result means that no report could be made.
 */
#include "export/deliverycheck.h"

#include "core/model/script.h"
#include "core/model/soundfilename.h"
#include "core/roll/framecomposer.h"
#include "core/roll/rollrenderer.h"
#include "core/style/scriptstyle.h"
#include "export/soundreader.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace rollvane {

namespace {
// What this file says to the user, in the user's language.
struct CheckText {
    Q_DECLARE_TR_FUNCTIONS(rollvane::DeliveryCheck)
};
} // namespace

bool AreaDelivery::breaks(DeliveryRule rule) const {
    return std::any_of(warnings.begin(), warnings.end(),
                       [rule](const DeliveryWarning& w) { return w.rule == rule; });
}

int DeliveryReport::warningCount() const {
    int count = 0;
    for (const AreaDelivery& a : areas)
        count += int(a.warnings.size());
    return count;
}

// Warnings give 3 rather than 0, so a calling script can tell a report with warnings from one
// without.
int DeliveryReport::exitCode() const {
    return warningCount() > 0 ? 3 : 0;
}

// The WCAG contrast ratio with black as the darker colour, whose luminance is 0. Black itself
// gives 0.05 / 0.05 = 1, and white gives 1.05 / 0.05 = 21, the largest value possible.
double ContrastAgainstBlack(const QColor& colour) {
    const auto linear = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
                             0.0722 * linear(colour.blue());
    return (luminance + 0.05) / 0.05;
}

namespace {
// The first few words of a line, for a message.
QString FirstWords(const QString& line) {
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString text;
    for (const QString& word : words) {
        // The limit of 40 counts the joining space. A word that would pass it ends the text, so
        // the cut inside a word further down can only concern the first word, which is always
        // taken.
        if (!text.isEmpty() && text.size() + 1 + word.size() > 40)
            return text + QStringLiteral(" ...");
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += word.size() > 40 ? word.left(40) + QStringLiteral("...") : word;
    }
    return text;
}

// Frames in which a line `height` high, whose top stands `offset` below the roll's top,
// lies wholly between the rows `from` and `to` of the frame (the viewport's top at 0).
int FramesInside(const ExportPlan& plan, double offset, double height, double from, double to) {
    // The line moves up by plan.step each frame, so it is inside while its top lies between from
    // and lowest. With start 1000, step 4, rows 54 to 1026 and height 50, lowest is 976: the first
    // frame is 24 / 4 = 6, the last is 946 / 4 rounded down to 236, which makes 231 frames.
    const double lowest = to - height; // the line's top may go down to here
    // A line taller than the rows can never stand wholly inside them.
    if (lowest < from || plan.frameCount <= 0)
        return 0;
    // With a hold, the moving part ends on holdFrame itself, which is counted here and not again
    // below.
    const int lastMoving = plan.holds() ? plan.holdFrame : plan.frameCount - 1;
    const double start = plan.firstTop + offset;
    // The 1e-9 keeps a division that should come out whole from being rounded to the neighbouring
    // frame, here and for the last frame.
    const int first = std::max(0, int(std::ceil((start - lowest) / plan.step - 1e-9)));
    const int last = std::min(lastMoving, int(std::floor((start - from) / plan.step + 1e-9)));
    int frames = std::max(0, last - first + 1);
    if (plan.holds()) {
        const double held = plan.rollTop(plan.holdFrame) + offset;
        // The frames after holdFrame repeat its position, so they count all together or not at
        // all. With 100 frames and a hold at 60, that adds 39.
        if (held >= from - 1e-9 && held <= lowest + 1e-9)
            frames += plan.frameCount - 1 - plan.holdFrame;
    }
    return frames;
}

// The columns label n inks (alpha above a faint fringe), in pixels of the roll at the
// layout's scale; false when it inks none.
bool InkColumns(const RollLayout& layout, int n, int& left, int& right) {
    // The same ink the exported frames place, so that the check measures what is shown.
    const std::shared_ptr<const LabelInk::Ink> ink = LabelInk::Draw(n, layout);
    if (ink->failed || ink->inner.isEmpty())
        return false;
    // Starting values outside the picture: the first inked pixel replaces both, and a last still
    // at -1 means that no pixel passed the threshold.
    int first = ink->coverage.width(), last = -1;
    for (int y = ink->inner.top(); y <= ink->inner.bottom(); ++y) {
        const uchar* line = ink->coverage.constScanLine(y);
        for (int x = ink->inner.left(); x <= ink->inner.right(); ++x)
            if (line[x] > 32) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    }
    if (last < 0)
        return false;
    left = ink->origin.x() + first;
    // The right edge is exclusive: ink in columns 10 to 19 with the origin at 100 gives 110 to
    // 120, a width of 10.
    right = ink->origin.x() + last + 1;
    return true;
}

QString Figure(double value, int decimals = 1) {
    return QString::number(value, 'f', decimals);
}
} // namespace

std::vector<AreaDelivery> CheckAreas(const Script& script, const RollLayout& layout,
                                     const ExportPlan& plan, QSize frame,
                                     ExportBackground background) {
    std::vector<AreaDelivery> areas;
    // At least one area is checked, and no more than MaxAreas, whatever count the script holds.
    const int count = std::clamp<int>(script.AreaCount, 1, MaxAreas);
    // Searched once for the whole script; the loop below picks out each area's own glyphs.
    const std::vector<MissingGlyph> missing = FindMissingGlyphs(script);
    // The title-safe area is centred, so half of what it leaves out lies on each side.
    const double safeTop = frame.height() * (1 - delivery::TitleSafe) / 2;
    const double safeBottom = frame.height() - safeTop;
    const double safeLeft = frame.width() * (1 - delivery::TitleSafe) / 2;
    const double safeRight = frame.width() - safeLeft;
    const double viewportTop = plan.viewport.top();
    for (int n = 1; n <= count; ++n) {
        AreaDelivery a;
        a.area = n;
        const LabelState& label = layout.label(n);
        const QRectF slot = layout.slotRect(n);
        const std::vector<LabelLine> lines = layout.lines(n);
        a.lines = int(lines.size());
        for (const LabelLine& line : lines) {
            // The tolerance lets a line that ends exactly on the slot's edge count as shown. A cut
            // line is counted and then skipped, so it has no part in the timing below.
            if (line.rect.bottom() > slot.bottom() + 1e-6) {
                if (a.cutLines++ == 0)
                    a.firstCut = FirstWords(line.text);
                continue;
            }
            // Lines the slot shows: how long each stands wholly inside the title-safe rows.
            const double offset = viewportTop + plan.labelShift(n) + line.rect.top();
            const double seconds =
                FramesInside(plan, offset, line.rect.height(), safeTop, safeBottom) /
                plan.rate.value();
            // Keeps the shortest time, so one hurried line is enough to warn for the area. A
            // negative value stands for no line measured yet.
            if (a.safeSeconds < 0 || seconds < a.safeSeconds)
                a.safeSeconds = seconds;
        }
        a.capHeight = layout.capHeight(n);
        // The limit is set for a frame 1080 high and scales with the height: at 720 it is two
        // thirds as large.
        a.minCapHeight = delivery::MinCapHeightAt1080 * frame.height() / 1080.0;
        a.contrast = ContrastAgainstBlack(ScriptColour(label.Look.Colour));
        int left = 0, right = 0;
        if ((a.inks = InkColumns(layout, n, left, right))) {
            // Ink columns count from the viewport's left edge; adding that edge makes them
            // comparable with the safe area, which is measured across the frame.
            a.inkLeft = int(plan.viewport.left()) + left;
            a.inkRight = int(plan.viewport.left()) + right;
        }
        // Measured only when a line is drawn, so a thickness above 0 also tells the later tests
        // that there is one.
        if (label.Look.Underline || label.Look.Strikethrough)
            a.lineThickness = layout.lineThickness(n);
        for (const MissingGlyph& m : missing)
            if (m.area == n)
                a.missing.push_back(m.codePoint);

        const auto warn = [&a](DeliveryRule rule, const QString& text) {
            a.warnings.push_back({rule, text});
        };
        if (a.cutLines > 0)
            warn(DeliveryRule::CutOff,
                 CheckText::tr("Cut off: %1 of %2 lines never shown whole (the slot cuts "
                               "them), the first \"%3\"")
                     .arg(a.cutLines)
                     .arg(a.lines)
                     .arg(a.firstCut));
        if (a.lines > 0 && a.capHeight < a.minCapHeight)
            warn(DeliveryRule::TooSmall,
                 CheckText::tr("Too small: capitals %1 px high, under %2 px for a frame %3 "
                               "high")
                     .arg(Figure(a.capHeight), Figure(a.minCapHeight))
                     .arg(frame.height()));
        // Zero seconds must warn too, as for a line too tall for the safe rows; only a negative
        // time, with nothing measured, is passed over.
        if (a.safeSeconds >= 0 && a.safeSeconds < delivery::MinSecondsInSafeArea)
            warn(DeliveryRule::TooFast,
                 CheckText::tr("Too fast: a line stands wholly inside the title-safe area "
                               "for %1 s, under %2 s")
                     .arg(Figure(a.safeSeconds, 2), Figure(delivery::MinSecondsInSafeArea)));
        if (a.inks && (a.inkLeft < safeLeft - 1e-9 || a.inkRight > safeRight + 1e-9))
            warn(DeliveryRule::OutsideSafeArea,
                 CheckText::tr("Outside the safe area: ink from %1 to %2 px across, the "
                               "title-safe area is %3 to %4 px")
                     .arg(a.inkLeft)
                     .arg(a.inkRight)
                     .arg(Figure(safeLeft), Figure(safeRight)));
        // Over a transparent background the contrast depends on the footage, so no warning is
        // given; lines() adds a remark instead.
        if (a.lines > 0 && background == ExportBackground::Black &&
            a.contrast < delivery::MinContrast)
            warn(DeliveryRule::HardToRead,
                 CheckText::tr("Hard to read: contrast %1:1 against black, under %2:1")
                     .arg(Figure(a.contrast, 2), Figure(delivery::MinContrast)));
        if (plan.interlaced() && a.lines > 0 && a.lineThickness > 0 &&
            a.lineThickness < delivery::MinInterlacedLine)
            warn(DeliveryRule::FlickersInterlaced,
                 (label.Look.Underline
                      ? CheckText::tr("Flickers on interlaced screens: underline %1 px thick, "
                                      "under %2 px")
                      : CheckText::tr("Flickers on interlaced screens: strikethrough %1 px "
                                      "thick, under %2 px"))
                     .arg(Figure(a.lineThickness), Figure(delivery::MinInterlacedLine)));
        if (!a.missing.empty()) {
            QStringList letters;
            // Code points are padded to four hex digits and longer ones stay whole: U+0041, but
            // U+1F600.
            for (char32_t c : a.missing)
                letters << QStringLiteral("\"%1\" (U+%2)")
                               .arg(QString::fromUcs4(&c, 1),
                                    QString::number(uint(c), 16)
                                        .toUpper()
                                        .rightJustified(4, QLatin1Char('0')));
            warn(DeliveryRule::NoFont,
                 CheckText::tr("No font: no installed font draws %1").arg(letters.join(u", ")));
        }
        // The area is moved away here; warn holds a reference to it and must not be called after
        // this.
        areas.push_back(std::move(a));
    }
    return areas;
}

ResultOf<DeliveryReport> CheckDelivery(const Script& script, const ExportSettings& settings) {
    DeliveryReport report;
    report.frame = settings.size;
    report.transparent = settings.background == ExportBackground::Transparent;
    if (settings.size.width() < 2 || settings.size.height() < 2)
        return Result::Failure(CheckText::tr("the frame must be at least 2x2 pixels"));
    double soundSeconds = 0;
    // The sound file is opened only when its length sets the roll's speed. For other motions the
    // plan is given 0 seconds, and a missing file does not stop the check.
    if (settings.motion == ExportMotion::FitSound) {
        if (script.SoundFile.isEmpty())
            return Result::Failure(
                CheckText::tr("the script names no sound file to fit the roll to"));
        SoundReader reader;
        if (const Result opened =
                reader.open(ResolveSoundFile(script.SoundFile, settings.scriptFolder));
            !opened)
            return opened;
        soundSeconds = reader.seconds();
    }
    // Laid out at the scale of the export frame, so the heights and widths measured later are
    // already pixels of that frame.
    const RollLayout layout(LabelsOfScript(script), ScaleForFrame(settings.size),
                            RollLayout::Extent::Whole);
    if (const Result planned = PlanExport(script, layout, settings, soundSeconds, report.plan);
        !planned)
        return planned;
    report.areas = CheckAreas(script, layout, report.plan, settings.size, settings.background);
    return report;
}

QStringList DeliveryReport::lines() const {
    QStringList out;
    out << QStringLiteral("%1x%2: %3")
               .arg(frame.width())
               .arg(frame.height())
               .arg(DescribePlan(plan));
    // Every area gets a line of figures, with its warnings directly below it. An area without
    // lines says only that it has no text.
    for (const AreaDelivery& a : areas) {
        QString figures = CheckText::tr("area %1: ").arg(a.area);
        if (a.lines == 0) {
            figures += CheckText::tr("no text");
        } else {
            figures +=
                a.lines == 1 ? CheckText::tr("1 line") : CheckText::tr("%1 lines").arg(a.lines);
            // Shown lines are the total less the cut ones: 5 lines with 2 cut reads as 3 shown.
            if (a.cutLines > 0)
                figures += CheckText::tr(" (%1 shown)").arg(a.lines - a.cutLines);
            figures += CheckText::tr(", capitals %1 px (at least %2)")
                           .arg(Figure(a.capHeight), Figure(a.minCapHeight));
            if (a.safeSeconds >= 0)
                figures +=
                    CheckText::tr(", %1 s in the title-safe area (at least %2)")
                        .arg(Figure(a.safeSeconds, 2), Figure(delivery::MinSecondsInSafeArea));
            if (a.inks)
                figures += CheckText::tr(", ink %1 to %2 px across").arg(a.inkLeft).arg(a.inkRight);
            if (plan.interlaced() && a.lineThickness > 0)
                figures += CheckText::tr(", lines %1 px thick (at least %2)")
                               .arg(Figure(a.lineThickness), Figure(delivery::MinInterlacedLine));
            figures += CheckText::tr(", contrast %1:1 on black").arg(Figure(a.contrast, 2));
            if (transparent)
                figures += CheckText::tr(" (transparent: over footage it depends on the footage)");
        }
        out << figures;
        for (const DeliveryWarning& w : a.warnings)
            out << CheckText::tr("  area %1: %2").arg(a.area).arg(w.text);
    }
    const int warnings = warningCount();
    out << (warnings == 0   ? CheckText::tr("no warnings")
            : warnings == 1 ? CheckText::tr("1 warning")
                            : CheckText::tr("%1 warnings").arg(warnings));
    return out;
}

} // namespace rollvane
