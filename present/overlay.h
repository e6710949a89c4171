#pragma once
// The speed overlay: a small box of text shown at the bottom of a presentation for a
// moment. It is drawn over the roll on the screen only, never into an exported frame.

#include <QImage>
#include <QRect>
#include <QString>

namespace rollvane {

// The overlay for `text`, sized for a frame `frameHeight` device pixels high.
QImage OverlayImage(const QString& text, int frameHeight);
// Where it goes: centred across the frame, a little above its bottom edge.
QRect OverlayPlace(const QSize& overlay, const QSize& frame);

} // namespace rollvane
