#pragma once
// The roll's picture. The fifteen label slots are laid out once, at 96 dots per inch,
// and drawn at any scale from that one layout: the lines break at the same words in the
// player, on a high-density screen and in an exported frame at 4K.

#include "core/model/script.h"
#include "core/style/scriptstyle.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QLineF>
#include <QPen>
#include <QRect>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

namespace rollvane {

// What one label shows: its area's alignment, text and look.
struct LabelState {
    int Alignment = 0;
    QString Caption;
    TextLook Look;
    bool operator==(const LabelState&) const = default;
};

using RollLabels = std::array<LabelState, MaxAreas>;

// Copies script area n into its label.
void SetLabelFromArea(LabelState& label, const ScriptArea& area);
// Areas 1..AreaCount of the script as labels; the labels above stay empty.
RollLabels LabelsOfScript(const Script& script);

// The font a label is drawn with: an empty face or a size of 0 falls back to the area
// defaults.
QFont LabelFont(const LabelState& label);
// Script text with its CR LF (or lone CR / LF) line breaks as the painter's line breaks.
QString LabelCaption(const QString& scriptText);

// The roll top in twips as a whole number of device pixels from the viewport's top, on
// a target `scale` times the size of the player at 96 dots per inch.
int RollTopDevicePixels(double rollTopTwips, qreal scale);

// The viewport's size in pixels at 96 dots per inch: the frame a scale is measured by.
QSize ViewportPixels();

// One line of a laid-out label.
struct LabelLine {
    QString text; // the line's characters, as broken
    QRectF rect;  // where it stands on the roll, in pixels at the layout's scale
};

// The fifteen labels laid out from the twips table. The line breaks and every position
// come from one layout at 96 dots per inch (design metrics, no hinting), so that they
// do not depend on the scale; the glyphs are drawn from the fonts at the target's size.
class RollLayout {
public:
    // Which lines are laid out: those a slot shows (what is drawn), or every line of the
    // text (for a report of what the slots cut off).
    enum class Extent { Shown, Whole };
    explicit RollLayout(const RollLabels& labels, qreal scale = 1.0, Extent extent = Extent::Shown);
    ~RollLayout();
    RollLayout(RollLayout&&) noexcept;
    RollLayout& operator=(RollLayout&&) noexcept;

    qreal scale() const { return scale_; }
    const LabelState& label(int n) const;

    // Label slot n (1..15) on the roll, in pixels at this scale.
    QRectF slotRect(int n) const;
    // The lines of label n, in pixels of the roll at this scale: with Extent::Shown
    // those that start inside the slot and the first one below it (a text taller than
    // its slot is laid out only so far), with Extent::Whole all of them.
    std::vector<LabelLine> lines(int n) const;
    // The bottom of what label n shows (its lines, cut at the slot), in pixels of the
    // roll at this scale; the slot's top when it has no text.
    qreal textBottom(int n) const;
    // The bottom of the lowest pixel label n inks, in pixels of the roll at this scale
    // (whole pixels of a target whose roll top is a whole pixel); its slot's top when it
    // inks nothing.
    qreal inkBottom(int n) const;
    // The height of a capital letter in label n's font, in pixels at this scale (0 when
    // it has no text).
    qreal capHeight(int n) const;
    // The thickness of label n's underline and strikethrough, in pixels at this scale.
    qreal lineThickness(int n) const;
    // The roll's size in pixels at this scale.
    QSizeF rollSize() const;

    // Draws the roll with its top-left corner at `origin`, in device pixels of the
    // painter's target; only `deviceClip` (device pixels) is touched.
    void drawRoll(QPainter& painter, QPointF origin, const QRectF& deviceClip) const;
    // Draws label n alone, as drawRoll draws it: a label touches nothing outside its slot,
    // so a picture drawn label by label is the picture drawn at once.
    // Its lines [firstLine, endLine) alone (all of them with endLine -1), drawn as
    // the whole label draws them, in order: a label drawn a few lines at a time is the
    // label drawn at once.
    void drawLabel(QPainter& painter, int n, QPointF origin, const QRectF& deviceClip,
                   int firstLine = 0, int endLine = -1) const;
    // How many lines label n has laid out.
    int lineCount(int n) const;

    // A part of one line: glyphs whose ink shares no column of device pixels with the
    // line's other parts, so that its parts drawn one after another are the line drawn
    // whole (a line of large glyphs is drawn as outlines, and at 4K one line takes
    // longer than a refresh). A line with an underline or a strikethrough is cut into
    // bands of whole columns between glyphs: each part draws its glyphs and, clipped to
    // its band, the line's decorations, in the order the whole line draws them.
    struct Decoration {
        QPen pen;
        QLineF line; // in the layout's pixels, as the line draws it
    };
    struct LinePart {
        std::vector<QGlyphRun> runs;
        // The band of device columns [firstColumn, endColumn) at a roll origin of whole
        // pixels, the decorations clipped to it; none without decorations.
        int firstColumn = 0;
        int endColumn = 0;
        std::shared_ptr<const std::vector<Decoration>> decorations;
    };
    // The parts of line `line` of label n from left to right; none when the line is drawn
    // only whole (a glyph has no outline to measure its ink by).
    std::vector<LinePart> lineParts(int n, int line) const;
    // Draws one part of a line of label n, as drawLabel draws the line.
    void drawLinePart(QPainter& painter, int n, QPointF origin, const QRectF& deviceClip,
                      const LinePart& part) const;

private:
    void drawLabelInDevicePixels(QPainter& painter, int n, QPointF origin, const QRectF& deviceClip,
                                 int firstLine = 0, int endLine = -1) const;
    struct Laid;
    std::array<std::unique_ptr<Laid>, MaxAreas> labels_;
    qreal scale_ = 1.0;
};

// The characters of areas 1..AreaCount that no installed font can draw.
struct MissingGlyph {
    int area = 0;
    char32_t codePoint = 0;
};
std::vector<MissingGlyph> FindMissingGlyphs(const Script& script);

// One frame of the viewport: `target` (in the painter's coordinates, of any pixel
// ratio) filled with `background`, and the roll with its top `rollTopDevice` device
// pixels below the target's top. The layout's scale must be the target's height in
// device pixels over the viewport's height at 96 dots per inch.
void DrawRollFrame(QPainter& painter, const RollLayout& layout, const QRectF& target,
                   int rollTopDevice, const QColor& background = Qt::black);

// The scale at which `target` of `painter` shows the viewport: its height in device
// pixels over the viewport's height at 96 dots per inch.
qreal FrameScale(const QPainter& painter, const QRectF& target);

class FrameComposer;

// The player's roll: the labels it was last given and the frame composer over their
// layout at the screen's scale, whose picture of the whole roll every frame is copied from.
class RollRenderer {
public:
    RollRenderer();
    ~RollRenderer();

    // Copies areas 1..AreaCount into their labels, empties the labels above, and lays
    // the roll out again.
    void renderAreas(const Script& script);
    const LabelState& label(int n) const;
    const RollLabels& labels() const { return labels_; }

    // The scale of picture(); drawFrame follows the painter's own.
    void setDevicePixelRatio(qreal ratio);
    qreal devicePixelRatio() const { return ratio_; }

    // The picture of the whole roll at devicePixelRatio().
    const QImage& picture() const;

    // One frame of the viewport (`viewport` in logical pixels of the painter): black, and
    // the part of the roll inside it with the roll's top at `rollTopTwips`, in whole
    // device pixels of the painter's target.
    void drawFrame(QPainter& painter, const QRect& viewport, double rollTopTwips);

    // Label slot n on the roll, in logical pixels of the roll.
    static QRect labelRect(int n);

private:
    friend int LayoutCountForTesting(const RollRenderer& renderer);
    void layout();
    // The composer at `scale`, laid out again when the scale changed.
    FrameComposer& composerAt(qreal scale) const;

    RollLabels labels_{};
    mutable std::unique_ptr<FrameComposer> composer_;
    qreal ratio_ = 1.0;
    int layouts_ = 0;
};

} // namespace rollvane
