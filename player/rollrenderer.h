#pragma once
// The roll's picture: fifteen label slots laid out once per RenderAreas into a cached
// image, and the frame that shows the part of it inside the viewport.

#include "app/platform/platform.h"
#include "model/script.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <array>

class QPainter;

namespace rollvane {

// What one label shows.
struct LabelState {
    int Alignment = 0;
    QString Caption;
    QString FontName;
    int FontSize = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    QColor Colour{Qt::black};
    bool operator==(const LabelState&) const = default;
};

// The font a label is drawn with: an empty face or a size of 0 falls back to the area
// defaults.
QFont LabelFont(const LabelState& label);
// Drawing flags for a label's alignment (an unknown alignment is drawn left).
int LabelTextFlags(int alignment);
// Script text with its CR LF (or lone CR / LF) line breaks as the painter's line breaks.
QString LabelCaption(const QString& scriptText);

// The roll top in twips as a whole number of device pixels from the viewport's top.
int RollTopDevicePixels(double rollTopTwips, qreal devicePixelRatio);

class RollRenderer {
public:
    RollRenderer();

    // Copies areas 1..AreaCount into their labels, empties the labels above, and lays
    // the roll out again.
    void renderAreas(const Script& script);
    const LabelState& label(int n) const;

    void setDevicePixelRatio(qreal ratio);
    qreal devicePixelRatio() const { return ratio_; }

    // The cached picture of the whole roll.
    const QImage& picture() const;

    // One frame of the viewport (`viewport` in logical pixels of the painter): black, and
    // the part of the cached roll inside it with the roll's top at `rollTopTwips`.
    void drawFrame(QPainter& painter, const QRect& viewport, double rollTopTwips) const;

    // Draws label n's text into `rect` (logical pixels), clipped to it.
    static void drawLabel(QPainter& painter, const LabelState& label, const QRect& rect);
    // Label slot n on the roll, in logical pixels of the roll.
    static QRect labelRect(int n);

    // How many times the roll has been laid out (once per renderAreas).
    int layoutCount() const { return layouts_; }

private:
    void layout();

    std::array<LabelState, 15> labels_{};
    QImage picture_;
    qreal ratio_ = 1.0;
    int layouts_ = 0;
};

} // namespace rollvane
