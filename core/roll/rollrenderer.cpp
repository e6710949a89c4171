#include "core/roll/rollrenderer.h"
#include "core/roll/rollrenderertesting.h"

#include "core/roll/framecomposer.h"
#include "core/roll/scrolllayout.h"
#include "core/style/twips.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRegion>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

namespace rollvane {

namespace {
// The layout's paint device: 96 dots per inch, so that point sizes are those of the
// player's screen whatever the target is.
const QImage& LayoutDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(DotsPerMetreAt96Dpi);
        image.setDotsPerMeterY(DotsPerMetreAt96Dpi);
        return image;
    }();
    return device;
}

// A slot in pixels at 96 dots per inch, unrounded.
QRectF SlotAt96(int n) {
    const TwipsRect t = scrolllayout::LabelRect(n);
    return QRectF(t.left / double(TwipsPerPixel), t.top / double(TwipsPerPixel),
                  t.width / double(TwipsPerPixel), t.height / double(TwipsPerPixel));
}

Qt::Alignment LabelAlignment(int alignment) {
    if (alignment == AlignRight)
        return Qt::AlignRight;
    if (alignment == AlignCentre)
        return Qt::AlignHCenter;
    return Qt::AlignLeft; // an unknown alignment is drawn left
}

// Device pixels per logical unit of the painter, with its own transform undone.
QTransform DeviceBase(const QPainter& painter) {
    return painter.worldTransform().inverted() * painter.deviceTransform();
}
} // namespace

void SetLabelFromArea(LabelState& label, const ScriptArea& area) {
    label.Alignment = area.Alignment;
    label.Caption = area.Text;
    label.Look = LookOfArea(area);
}

RollLabels LabelsOfScript(const Script& script) {
    RollLabels labels{};
    const int count = std::min<int>(script.AreaCount, scrolllayout::LabelCount);
    for (int n = 1; n <= count; ++n)
        SetLabelFromArea(labels[std::size_t(n - 1)], script.area(n));
    return labels;
}

QFont LabelFont(const LabelState& label) {
    return ScriptFont(label.Look);
}

QString LabelCaption(const QString& text) {
    // QTextLayout breaks lines at the line separator.
    const QChar separator = QChar::LineSeparator;
    return WithLineBreaks(text, QStringView(&separator, 1));
}

int RollTopDevicePixels(double rollTopTwips, qreal scale) {
    return int(std::lround(rollTopTwips / TwipsPerPixel * scale));
}

QSize ViewportPixels() {
    return scrolllayout::Picture100.rect.toPixels().size();
}

struct RollLayout::Laid {
    LabelState label;
    QTextLayout layout;
    qreal height = 0; // of the lines, at 96 dots per inch
};

namespace {
// A label's text is laid out from its start until the slot is full, from the first
// characters only: a label shows a few lines of what may be 32 KiB of text, and laying out
// (and drawing) the rest would cost a hundred times what the slot shows.
constexpr qsizetype FirstPrefix = 128;
// Characters the prefix reaches beyond the last line laid out, so that nothing that comes
// after the cut (a word that goes on, a letter that joins) reaches a line that is drawn.
constexpr qsizetype PrefixMargin = 64;

bool IsStrong(QChar c) {
    const QChar::Direction d = c.direction();
    return d == QChar::DirL || d == QChar::DirR || d == QChar::DirAL;
}

// Lays out the lines of `layout`'s text in a slot `width` wide, down to the first line
// that starts below `height` (kept: a tall accent may reach above its line's top).
// Returns the height of the lines laid out.
qreal LayOutLines(QTextLayout& layout, qreal width, qreal height) {
    const qreal leading = QFontMetricsF(layout.font()).leading();
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (line.lineNumber() > 0)
            y += leading;
        line.setPosition(QPointF(0, y));
        const bool below = y >= height;
        y += line.height();
        if (below)
            break;
    }
    layout.endLayout();
    return y;
}
} // namespace

RollLayout::RollLayout(const RollLabels& labels, qreal scale, Extent extent)
    : scale_(scale > 0 ? scale : 1.0) {
    const bool whole = extent == Extent::Whole;
    for (int n = 1; n <= scrolllayout::LabelCount; ++n) {
        auto laid = std::make_unique<Laid>();
        laid->label = labels[std::size_t(n - 1)];
        if (!laid->label.Caption.isEmpty()) {
            QFont font = LabelFont(laid->label);
            // Unhinted outlines and design metrics: advances are the font's own, so the
            // breaks and positions scale exactly from 96 dots per inch.
            font.setHintingPreference(QFont::PreferNoHinting);
            QTextLayout& layout = laid->layout;
            layout.setFont(QFont(font, &LayoutDevice()));
            // The script's text, of which only the first `take` characters are laid out.
            const QString& raw = laid->label.Caption;
            QTextOption option(LabelAlignment(laid->label.Alignment));
            option.setWrapMode(QTextOption::WordWrap);
            option.setUseDesignMetrics(true);
            const QRectF slot = SlotAt96(n);
            qsizetype take = raw.size();
            if (raw.size() > FirstPrefix && !whole)
                take = FirstPrefix;
            layout.setTextOption(option);
            for (;;) {
                // Never a character, or a CR LF, cut in two.
                if (take < raw.size() && (raw.at(take - 1).isHighSurrogate() ||
                                          (raw.at(take - 1) == u'\r' && raw.at(take) == u'\n')))
                    ++take;
                const QString text = LabelCaption(take < raw.size() ? raw.left(take) : raw);
                layout.setText(text);
                laid->height =
                    LayOutLines(layout, slot.width(),
                                whole ? std::numeric_limits<qreal>::infinity() : slot.height());
                if (take >= raw.size())
                    break;
                const QTextLine last = layout.lineAt(layout.lineCount() - 1);
                const qsizetype end = last.textStart() + last.textLength();
                // Enough when the slot is full before the cut, and a strong letter stands
                // between the last line and the cut: what follows it can no longer turn
                // the direction of a bracket or a space in the lines laid out.
                if (laid->height > slot.height() && end + PrefixMargin <= text.size() &&
                    std::any_of(text.begin() + end, text.end(), IsStrong))
                    break;
                take = std::min(raw.size(), take * 4);
            }
        }
        labels_[std::size_t(n - 1)] = std::move(laid);
    }
}

RollLayout::~RollLayout() = default;
RollLayout::RollLayout(RollLayout&&) noexcept = default;
RollLayout& RollLayout::operator=(RollLayout&&) noexcept = default;

const LabelState& RollLayout::label(int n) const {
    return labels_[AreaIndex(n)]->label;
}

QRectF RollLayout::slotRect(int n) const {
    const QRectF r = SlotAt96(std::clamp(n, 1, MaxAreas));
    return QRectF(r.topLeft() * scale_, r.size() * scale_);
}

std::vector<LabelLine> RollLayout::lines(int n) const {
    std::vector<LabelLine> out;
    const Laid& laid = *labels_[AreaIndex(n)];
    if (laid.label.Caption.isEmpty())
        return out;
    const QPointF slot = SlotAt96(n).topLeft();
    const QString text = laid.layout.text();
    for (int i = 0; i < laid.layout.lineCount(); ++i) {
        const QTextLine line = laid.layout.lineAt(i);
        const QRectF r = line.naturalTextRect().translated(slot);
        out.push_back({text.mid(line.textStart(), line.textLength()),
                       QRectF(r.topLeft() * scale_, r.size() * scale_)});
    }
    return out;
}

qreal RollLayout::textBottom(int n) const {
    const Laid& laid = *labels_[AreaIndex(n)];
    const QRectF slot = SlotAt96(n);
    const qreal height = laid.label.Caption.isEmpty() ? 0 : std::min(laid.height, slot.height());
    return (slot.top() + height) * scale_;
}

qreal RollLayout::inkBottom(int n) const {
    const QRectF slot = slotRect(n);
    const qreal firstRow = std::floor(slot.top());
    if (label(n).Caption.isEmpty())
        return slot.top();
    // Drawn as in a frame: the slot's fraction of a pixel is the same in every frame.
    QImage image(int(std::ceil(slot.right())) + 2, int(std::ceil(slot.height())) + 2,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        drawRoll(painter, QPointF(0, -firstRow), QRectF(image.rect()));
    }
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0)
                return firstRow + y + 1;
    }
    return slot.top();
}

qreal RollLayout::capHeight(int n) const {
    const Laid& laid = *labels_[AreaIndex(n)];
    if (laid.label.Caption.isEmpty())
        return 0;
    return QFontMetricsF(laid.layout.font()).capHeight() * scale_;
}

qreal RollLayout::lineThickness(int n) const {
    const Laid& laid = *labels_[AreaIndex(n)];
    if (laid.label.Caption.isEmpty())
        return 0;
    return QFontMetricsF(laid.layout.font()).lineWidth() * scale_;
}

QSizeF RollLayout::rollSize() const {
    return QSizeF(scrolllayout::RollWidth, scrolllayout::RollHeight) / TwipsPerPixel * scale_;
}

void RollLayout::drawRoll(QPainter& painter, QPointF origin, const QRectF& deviceClip) const {
    painter.save();
    // Work in device pixels of the target, whatever its pixel ratio.
    painter.setWorldTransform(DeviceBase(painter).inverted());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int n = 1; n <= scrolllayout::LabelCount; ++n)
        drawLabelInDevicePixels(painter, n, origin, deviceClip);
    painter.restore();
}

void RollLayout::drawLabel(QPainter& painter, int n, QPointF origin, const QRectF& deviceClip,
                           int firstLine, int endLine) const {
    painter.save();
    painter.setWorldTransform(DeviceBase(painter).inverted());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawLabelInDevicePixels(painter, n, origin, deviceClip, firstLine, endLine);
    painter.restore();
}

int RollLayout::lineCount(int n) const {
    const Laid& laid = *labels_[AreaIndex(n)];
    return laid.label.Caption.isEmpty() ? 0 : laid.layout.lineCount();
}

void RollLayout::drawLabelInDevicePixels(QPainter& painter, int n, QPointF origin,
                                         const QRectF& deviceClip, int firstLine,
                                         int endLine) const {
    const Laid& laid = *labels_[AreaIndex(n)];
    if (laid.label.Caption.isEmpty())
        return;
    const QRectF slot = slotRect(n).translated(origin);
    const QRectF visible = slot.intersected(deviceClip);
    if (visible.isEmpty())
        return;
    painter.save();
    painter.setClipRect(visible);
    painter.translate(slot.topLeft());
    painter.scale(scale_, scale_);
    painter.setPen(ScriptColour(laid.label.Look.Colour));
    const int lines = laid.layout.lineCount();
    if (endLine < 0)
        endLine = lines;
    if (firstLine <= 0 && endLine >= lines)
        laid.layout.draw(&painter, QPointF(0, 0));
    else
        for (int i = std::max(firstLine, 0); i < std::min(endLine, lines); ++i)
            laid.layout.lineAt(i).draw(&painter, laid.layout.position());
    painter.restore();
}

namespace {
// A paint device that draws nothing and keeps the lines drawn on it with their pens: what
// a text line draws after its glyphs (its underline and strikethrough, joined across runs
// as the line joins them), to be drawn again exactly so, a band of columns at a time.
class DecorationRecorder final : public QPaintDevice {
public:
    std::vector<RollLayout::Decoration> lines;
    // Anything drawn but glyphs and lines: the line is then drawn only whole.
    bool other = false;

    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1 << 20;
        case PdmWidthMM:
        case PdmHeightMM:
            return (1 << 20) * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine final : public QPaintEngine {
    public:
        explicit Engine(DecorationRecorder& device)
            : QPaintEngine(AllFeatures)
            , device_(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & DirtyPen)
                pen_ = state.pen();
        }
        void drawLines(const QLineF* lines, int count) override {
            for (int i = 0; i < count; ++i)
                device_.lines.push_back({pen_, lines[i]});
        }
        void drawLines(const QLine* lines, int count) override {
            for (int i = 0; i < count; ++i)
                device_.lines.push_back({pen_, QLineF(lines[i])});
        }
        void drawTextItem(const QPointF&, const QTextItem&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {
            device_.other = true;
        }
        void drawPath(const QPainterPath&) override { device_.other = true; }
        void drawRects(const QRectF*, int) override { device_.other = true; }
        void drawRects(const QRect*, int) override { device_.other = true; }
        void drawPoints(const QPointF*, int) override { device_.other = true; }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { device_.other = true; }
        void drawEllipse(const QRectF&) override { device_.other = true; }
        void drawImage(const QRectF&, const QImage&, const QRectF&,
                       Qt::ImageConversionFlags) override {
            device_.other = true;
        }
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {
            device_.other = true;
        }

    private:
        DecorationRecorder& device_;
        QPen pen_;
    };
    mutable Engine engine_{*this};
};

// A row of device pixels inside `visible` that no decoration reaches, with a pixel of
// margin (the slot's top at `slotTop` in device pixels), if there is one.
std::optional<int> SpareRow(const QRectF& visible, qreal slotTop, qreal scale,
                            const std::vector<RollLayout::Decoration>& decorations) {
    const auto reached = [&](int row) {
        return std::any_of(
            decorations.begin(), decorations.end(), [&](const RollLayout::Decoration& d) {
                const qreal y = slotTop + d.line.y1() * scale;
                const qreal half = d.pen.widthF() * scale / 2;
                return row >= std::floor(y - half) - 1 && row <= std::ceil(y + half) + 1;
            });
    };
    for (int row = int(std::ceil(visible.top())); row < int(std::floor(visible.bottom())); ++row)
        if (!reached(row))
            return row;
    return std::nullopt;
}
} // namespace

std::vector<RollLayout::LinePart> RollLayout::lineParts(int n, int line) const {
    const Laid& laid = *labels_[AreaIndex(n)];
    if (laid.label.Caption.isEmpty() || line < 0 || line >= laid.layout.lineCount())
        return {};
    // What the line draws after its glyphs, from the line itself.
    std::shared_ptr<const std::vector<Decoration>> decorations;
    if (laid.label.Look.Underline || laid.label.Look.Strikethrough) {
        DecorationRecorder recorder;
        {
            QPainter painter(&recorder);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setPen(ScriptColour(laid.label.Look.Colour));
            laid.layout.lineAt(line).draw(&painter, laid.layout.position());
        }
        // Drawn in parts only where the bands can be cut exactly (see drawLinePart).
        if (recorder.other || (!recorder.lines.empty() &&
                               !SpareRow(slotRect(n), slotRect(n).top(), scale_, recorder.lines)))
            return {};
        if (!recorder.lines.empty())
            decorations =
                std::make_shared<const std::vector<Decoration>>(std::move(recorder.lines));
    }
    // Each glyph's columns of device pixels (at a roll origin of whole pixels), from the
    // outline it is filled from, with a margin for the anti-aliased edge and a fraction
    // of a pixel in the origin.
    constexpr int Margin = 2;
    struct Columns {
        int first, last;
        int run;
        qsizetype glyph;
    };
    std::vector<Columns> inked;
    const QList<QGlyphRun> runs = laid.layout.lineAt(line).glyphRuns();
    const qreal left = slotRect(n).left() + laid.layout.position().x() * scale_;
    for (int r = 0; r < runs.size(); ++r) {
        const QGlyphRun& run = runs[r];
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype g = 0; g < glyphs.size(); ++g) {
            const QRectF outline = font.pathForGlyph(glyphs[g]).controlPointRect();
            if (outline.isEmpty()) {
                // A space inks nothing; a glyph drawn from a picture (colour fonts) has
                // no outline to tell where it inks.
                if (!font.boundingRect(glyphs[g]).isEmpty())
                    return {};
                continue;
            }
            const qreal x = positions[g].x();
            inked.push_back({int(std::floor(left + (x + outline.left()) * scale_)) - Margin,
                             int(std::ceil(left + (x + outline.right()) * scale_)) + Margin, r, g});
        }
    }
    std::sort(inked.begin(), inked.end(),
              [](const Columns& a, const Columns& b) { return a.first < b.first; });
    // Glyphs whose columns overlap go in one part.
    std::vector<std::vector<const Columns*>> groups;
    int reach = std::numeric_limits<int>::min();
    for (const Columns& c : inked) {
        if (groups.empty() || c.first > reach)
            groups.emplace_back();
        groups.back().push_back(&c);
        reach = std::max(reach, c.last);
    }
    std::vector<LinePart> parts;
    parts.reserve(groups.size());
    // Bands of whole columns, each from its first glyph's first column (inked by no glyph
    // of another part) to the next band's; the first and the last reach past the slot.
    const QRectF slot = slotRect(n);
    std::vector<int> bandStarts;
    bandStarts.push_back(int(std::floor(slot.left())) - 1);
    for (std::size_t k = 1; k < groups.size(); ++k)
        bandStarts.push_back(groups[k].front()->first);
    bandStarts.push_back(int(std::ceil(slot.right())) + 1);
    for (std::size_t k = 0; k < groups.size(); ++k) {
        std::vector<const Columns*>& group = groups[k];
        // In the order the line draws them: run by run, each in its own order.
        std::sort(group.begin(), group.end(), [](const Columns* a, const Columns* b) {
            return a->run != b->run ? a->run < b->run : a->glyph < b->glyph;
        });
        LinePart part;
        for (std::size_t i = 0; i < group.size();) {
            const int r = group[i]->run;
            const QList<quint32> glyphs = runs[r].glyphIndexes();
            const QList<QPointF> positions = runs[r].positions();
            QList<quint32> someGlyphs;
            QList<QPointF> somePositions;
            for (; i < group.size() && group[i]->run == r; ++i) {
                someGlyphs.append(glyphs[group[i]->glyph]);
                somePositions.append(positions[group[i]->glyph]);
            }
            QGlyphRun some = runs[r];
            some.setGlyphIndexes(someGlyphs);
            some.setPositions(somePositions);
            // The decorations are the line's, drawn after all of its glyphs.
            some.setUnderline(false);
            some.setStrikeOut(false);
            some.setOverline(false);
            part.runs.push_back(std::move(some));
        }
        if (decorations) {
            part.decorations = decorations;
            part.firstColumn = bandStarts[k];
            part.endColumn = bandStarts[k + 1];
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

void RollLayout::drawLinePart(QPainter& painter, int n, QPointF origin, const QRectF& deviceClip,
                              const LinePart& part) const {
    const Laid& laid = *labels_[AreaIndex(n)];
    const QRectF slot = slotRect(n).translated(origin);
    painter.save();
    painter.setWorldTransform(DeviceBase(painter).inverted());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF visible = slot.intersected(deviceClip);
    if (!visible.isEmpty()) {
        painter.setClipRect(visible);
        if (part.decorations) {
            // Whole device columns, so that a fill is cut exactly at the band's edges.
            const int top = int(std::floor(visible.top())) - 1;
            const int bottom = int(std::ceil(visible.bottom())) + 1;
            const int left = int(std::lround(origin.x()));
            const QRect band(left + part.firstColumn, top, part.endColumn - part.firstColumn,
                             bottom - top);
            QRegion clip(band);
            // The raster engine cuts a line's outline at the clip's bounds, and there the
            // last column of the band keeps 1/256 less of its cover than the line drawn
            // whole: one pixel more each side, in a row that neither a decoration nor this
            // part's glyphs reach, moves the bounds out of the band.
            if (const std::optional<int> row =
                    SpareRow(visible, slot.top(), scale_, *part.decorations)) {
                clip += QRect(band.left() - 1, *row, 1, 1);
                clip += QRect(band.right() + 1, *row, 1, 1);
            }
            painter.setClipRegion(clip, Qt::IntersectClip);
        }
        painter.translate(slot.topLeft());
        painter.scale(scale_, scale_);
        painter.setPen(ScriptColour(laid.label.Look.Colour));
        for (const QGlyphRun& run : part.runs)
            painter.drawGlyphRun(laid.layout.position(), run);
        if (part.decorations)
            for (const Decoration& d : *part.decorations) {
                painter.setPen(d.pen);
                painter.drawLine(d.line);
            }
    }
    painter.restore();
}

qreal FrameScale(const QPainter& painter, const QRectF& target) {
    const QRectF device = painter.deviceTransform().mapRect(target);
    return device.height() / ViewportPixels().height();
}

void DrawRollFrame(QPainter& painter, const RollLayout& layout, const QRectF& target,
                   int rollTopDevice, const QColor& background) {
    const QRectF device = painter.deviceTransform().mapRect(target);
    painter.save();
    painter.setWorldTransform(DeviceBase(painter).inverted());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(device, background);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    layout.drawRoll(painter, QPointF(device.left(), device.top() + rollTopDevice), device);
    painter.restore();
}

std::vector<MissingGlyph> FindMissingGlyphs(const Script& script) {
    std::vector<MissingGlyph> missing;
    const RollLabels labels = LabelsOfScript(script);
    const int count = std::min<int>(script.AreaCount, scrolllayout::LabelCount);
    for (int n = 1; n <= count; ++n) {
        const LabelState& label = labels[std::size_t(n - 1)];
        QFont font(LabelFont(label), &LayoutDevice());
        std::set<char32_t> seen;
        for (char32_t c : label.Caption.toUcs4()) {
            if (!seen.insert(c).second)
                continue;
            const QChar::Category cat = QChar::category(c);
            if (QChar::isSpace(c) || cat == QChar::Other_Control || cat == QChar::Other_Format)
                continue;
            // The layout falls back through every installed font; glyph 0 is the box
            // drawn when none has the character.
            QTextLayout layout(QString::fromUcs4(&c, 1), font, &LayoutDevice());
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            bool drawable = false;
            for (const QGlyphRun& run : layout.glyphRuns()) {
                const QList<quint32> glyphs = run.glyphIndexes();
                drawable = !glyphs.isEmpty() && std::none_of(glyphs.begin(), glyphs.end(),
                                                             [](quint32 g) { return g == 0; });
                if (!drawable)
                    break;
            }
            if (!drawable)
                missing.push_back({n, c});
        }
    }
    return missing;
}

RollRenderer::RollRenderer() = default;
RollRenderer::~RollRenderer() = default;

const LabelState& RollRenderer::label(int n) const {
    return labels_[AreaIndex(n)];
}

void RollRenderer::renderAreas(const Script& script) {
    const int count = std::min<int>(script.AreaCount, scrolllayout::LabelCount);
    for (int n = 1; n <= count; ++n)
        SetLabelFromArea(labels_[std::size_t(n - 1)], script.area(n));
    // A player only hidden still holds an earlier script's later areas: only the
    // current script rolls.
    for (int n = std::max(count, 0) + 1; n <= scrolllayout::LabelCount; ++n)
        labels_[std::size_t(n - 1)] = LabelState{};
    layout();
}

void RollRenderer::setDevicePixelRatio(qreal ratio) {
    if (ratio > 0)
        ratio_ = ratio;
}

QRect RollRenderer::labelRect(int n) {
    return scrolllayout::LabelRect(n).toPixels();
}

void RollRenderer::layout() {
    composer_ = std::make_unique<FrameComposer>(RollLayout(labels_));
    ++layouts_;
}

// The picture is made when first drawn: a player created hidden at start-up holds no
// roll picture until it is played.
FrameComposer& RollRenderer::composerAt(qreal scale) const {
    if (!composer_)
        const_cast<RollRenderer*>(this)->layout();
    // Positions come from the one layout; only the scale it is drawn at changes.
    if (!qFuzzyCompare(composer_->scale(), scale))
        composer_ = std::make_unique<FrameComposer>(RollLayout(labels_, scale));
    return *composer_;
}

const QImage& RollRenderer::picture() const {
    return composerAt(ratio_).picture();
}

void RollRenderer::drawFrame(QPainter& painter, const QRect& viewport, double rollTopTwips) {
    const qreal scale = FrameScale(painter, viewport);
    const QRectF device = painter.deviceTransform().mapRect(QRectF(viewport));
    composerAt(scale).compose(painter, device, device, RollTopDevicePixels(rollTopTwips, scale));
}

int LayoutCountForTesting(const RollRenderer& renderer) {
    return renderer.layouts_;
}

} // namespace rollvane
