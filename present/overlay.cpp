/*
 * Renders the text into an image of its own and computes its place separately, from sizes alone,
 * so one image can serve many frames.
 */
#include "present/overlay.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace rollvane {

QImage OverlayImage(const QString& text, int frameHeight) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // 30 pixels at a height of 1080; frames under 432 high stay at 12.
    font.setPixelSize(std::max(12, frameHeight / 36));
    const QFontMetrics metrics(font);
    const int pad = metrics.height() / 2;
    // A full pad on either side, but half a pad above and below, as the text is centred.
    const QSize size(metrics.horizontalAdvance(text) + 2 * pad, metrics.height() + pad);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), pad / 2.0, pad / 2.0);
    painter.fillPath(box, QColor(40, 40, 40, 200));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

QRect OverlayPlace(const QSize& overlay, const QSize& frame) {
    // At 1080 high the margin is 54, so a 50-pixel box starts at row 976.
    const int margin = frame.height() / 20;
    return QRect(
        QPoint((frame.width() - overlay.width()) / 2, frame.height() - margin - overlay.height()),
        overlay);
}

} // namespace rollvane
