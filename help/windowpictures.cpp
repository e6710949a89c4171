/*
 * Draws the help's pictures of the program's windows: a grab of the window is scaled into the
 * wanted size and labels with red pointers are painted over it. Two tables keyed by the window's
 * object name supply the client size and the callouts. AnnotatedWindowPicture and PictureAnchor
 * both pass that client size through Fitted, which is what keeps each pointer on the control it
 * names. Anchors are in client pixels and scale with the picture, while labels are in picture
 * pixels and do not.
 */
#include "help/windowpictures.h"

#include <QCoreApplication>

#include "core/roll/scrolllayout.h"
#include "core/style/twips.h"
#include "editor/setuplayout.h"
#include "settings/settingslayout.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace rollvane {

namespace {

const QColor CalloutRed(0xFF, 0x00, 0x00);
const QColor Grey(0xC0, 0xC0, 0xC0);
const QColor DarkGrey(0x80, 0x80, 0x80);

// Centre of a control given in twips, as pixels of the client area.
constexpr QPoint Centre(int l, int t, int w, int h) {
    // Halving is done in twips, before the conversion, so the position is rounded to pixels once.
    // For the area heading, 120 + 4515 / 2 gives 2377 twips across.
    return QPoint(Px(l + w / 2), Px(t + h / 2));
}

// The player's button faces lie in rows 7-32 of the button bar, which starts at 4050
// twips and 40 twips left of the client area.
QPoint PlayerButton(int firstColumn, int lastColumn) {
    // The columns count from the bar's left end, hence the shift by -40 twips. Play, with columns
    // 8 to 53, is centred on column 30, and 20 is the middle of rows 7 to 32.
    return QPoint(Px(-40) + (firstColumn + lastColumn) / 2, Px(4050) + 20);
}

// The largest rectangle with the source's proportions, centred in the target: a 400 by 200 source
// in a 200 by 200 target gives 200 by 100 at (0, 50). An empty source has no proportions and takes
// the whole target.
QRect Fitted(QSize source, QSize target) {
    if (source.isEmpty())
        return QRect(QPoint(0, 0), target);
    const QSize scaled = source.scaled(target, Qt::KeepAspectRatio);
    return QRect(
        QPoint((target.width() - scaled.width()) / 2, (target.height() - scaled.height()) / 2),
        scaled);
}

QFont CalloutFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    // A size in pixels keeps the labels the same size whatever the screen's resolution, as their
    // positions are in pixels too.
    font.setPixelSize(10);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace

// Names are matched exactly, including case. An unknown name gives an invalid size, which counts
// as empty, and callers test for that.
QSize WindowClientSize(const QString& name) {
    if (name == QStringLiteral("Setup"))
        return PxSize(setup::ClientWidth, setup::ClientHeight);
    if (name == QStringLiteral("Settings"))
        return PxSize(settingslayout::ClientWidth, settingslayout::ClientHeight);
    if (name == QStringLiteral("scroll"))
        return PxSize(scrolllayout::ClientWidth, scrolllayout::ClientHeight);
    return {};
}

// Each entry holds the translated text, the anchor and the label's top left corner. The anchors
// repeat the controls' twip positions as numbers, so a control that moves in its window needs its
// entry changed here. Label corners suit one picture size and must be revised if that size
// changes. An unknown name gives no callouts.
std::vector<Callout> WindowCallouts(const QString& name) {
    if (name == QStringLiteral("Setup"))
        return {
            {QCoreApplication::translate("rollvane::WindowPictures", "Area heading"),
             Centre(120, 120, 4515, 375),
             {206, 46}},
            {QCoreApplication::translate("rollvane::WindowPictures", "Script text"),
             Centre(120, 600, 4515, 1995),
             {30, 112}},
            {QCoreApplication::translate("rollvane::WindowPictures", "Alignment"),
             Centre(1560, 2820, 1500, 420),
             {40, 178}},
            {QCoreApplication::translate("rollvane::WindowPictures", "Fonts"),
             Centre(4080, 2700, 567, 640),
             {250, 156}},
            {QCoreApplication::translate("rollvane::WindowPictures", "Area buttons"),
             Centre(840, 3480, 2825, 420),
             {256, 262}},
            {QCoreApplication::translate("rollvane::WindowPictures", "Current file"),
             Centre(120, 4200, 4515, 315),
             {190, 280}},
            {QCoreApplication::translate("rollvane::WindowPictures", "Commands"),
             Centre(1905, 4680, 900, 435),
             {160, 368}},
        };
    if (name == QStringLiteral("Settings"))
        return {
            {QCoreApplication::translate("rollvane::WindowPictures", "Speed"),
             Centre(780, 1020, 855, 615),
             {10, 150}},
            {QCoreApplication::translate("rollvane::WindowPictures", "Speed bar"),
             Centre(1740, 720, 255, 1275),
             {150, 130}},
            {QCoreApplication::translate("rollvane::WindowPictures", "Background"),
             Centre(3660, 870, 1815, 405),
             {320, 110}},
            {QCoreApplication::translate("rollvane::WindowPictures", "Sounds"),
             Centre(2640, 2880, 630, 660),
             {110, 210}},
            {QCoreApplication::translate("rollvane::WindowPictures", "Sound on/off"),
             Centre(3420, 3060, 2055, 255),
             {330, 190}},
            {QCoreApplication::translate("rollvane::WindowPictures", "Sound file"),
             Centre(240, 3600, 5775, 315),
             {300, 258}},
            {QCoreApplication::translate("rollvane::WindowPictures", "Accept / Cancel"),
             Centre(120, 4140, 1995, 375),
             {170, 300}},
        };
    // The curtain's anchor is given directly in pixels. The labels of the first five buttons
    // alternate between rows 200 and 230, which leaves each name about two buttons' width.
    if (name == QStringLiteral("scroll"))
        return {
            {QCoreApplication::translate("rollvane::WindowPictures", "Curtain"),
             QPoint(20, 120),
             {6, 40}},
            {QCoreApplication::translate("rollvane::WindowPictures", "Screen"),
             Centre(600, 720, 4155, 3180),
             {150, 60}},
            {QCoreApplication::translate("rollvane::WindowPictures", "Play"),
             PlayerButton(8, 53),
             {4, 200}},
            {QCoreApplication::translate("rollvane::WindowPictures", "Stop"),
             PlayerButton(56, 102),
             {56, 230}},
            {QCoreApplication::translate("rollvane::WindowPictures", "Pause"),
             PlayerButton(106, 150),
             {100, 200}},
            {QCoreApplication::translate("rollvane::WindowPictures", "Restart"),
             PlayerButton(154, 198),
             {140, 230}},
            {QCoreApplication::translate("rollvane::WindowPictures", "Goto End"),
             PlayerButton(202, 246),
             {184, 200}},
            {QCoreApplication::translate("rollvane::WindowPictures", "Go Back 1 area"),
             PlayerButton(250, 301),
             {206, 140}},
            {QCoreApplication::translate("rollvane::WindowPictures", "Go Forward 1 area"),
             PlayerButton(304, 358),
             {262, 170}},
        };
    return {};
}

QPoint PictureAnchor(const QString& name, QSize size, QPoint clientPoint) {
    const QSize client = WindowClientSize(name);
    const QRect area = Fitted(client, size);
    if (client.isEmpty())
        return clientPoint;
    // Multiplying before dividing keeps the integer arithmetic from losing the scale. With a 400
    // by 200 client in a 200 by 200 picture, the point (100, 100) lands at 100 * 200 / 400 = 50
    // across and 50 + 100 * 100 / 200 = 100 down.
    return QPoint(area.left() + clientPoint.x() * area.width() / client.width(),
                  area.top() + clientPoint.y() * area.height() / client.height());
}

QPixmap AnnotatedWindowPicture(const WindowGrabber& grabber, const QString& name, QSize size) {
    QPixmap picture(size);
    // A new pixmap has undefined contents; this fill also colours the bands left beside or above
    // and below the window.
    picture.fill(Grey);
    // Stays null when no grabber was given, since calling an empty std::function throws.
    QPixmap grab;
    if (grabber)
        grab = grabber(name);
    const QSize client = WindowClientSize(name);
    // The table's size comes before the grab's own, so the frame has the right shape even without
    // a grab and the area agrees with PictureAnchor. The grab's size serves only for names outside
    // the table.
    const QRect area = Fitted(client.isEmpty() ? grab.size() : client, size);

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (!grab.isNull()) {
        // Smoothing is wanted only while the grab is scaled.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawPixmap(area, grab);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    } else {
        // No window to show: a plain frame where it would be.
        painter.setPen(DarkGrey);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::white);
        painter.drawRect(area.adjusted(1, 1, -2, -2));
    }

    const QFont font = CalloutFont();
    const QFontMetrics metrics(font);
    painter.setFont(font);
    for (const Callout& callout : WindowCallouts(name)) {
        const QPoint anchor = PictureAnchor(name, size, callout.anchor);
        QRect box = metrics.boundingRect(callout.text).adjusted(-3, -2, 3, 2);
        // boundingRect measures from the text's baseline, so its corner is not at zero; only the
        // padded size is kept.
        box.moveTopLeft(callout.label);
        // Keep the label inside the picture.
        if (box.right() >= size.width())
            box.moveRight(size.width() - 1);
        if (box.bottom() >= size.height())
            box.moveBottom(size.height() - 1);
        // Done after the right and bottom limits, so a label larger than the picture is cut at its
        // end and its beginning stays visible.
        box.moveLeft(std::max(0, box.left()));
        box.moveTop(std::max(0, box.top()));

        // The pointer runs from the nearest edge of the label to the anchor.
        const QPoint from(std::clamp(anchor.x(), box.left(), box.right()),
                          std::clamp(anchor.y(), box.top(), box.bottom()));
        // An anchor under the label clamps to itself, which leaves a pointer of no length.
        painter.setPen(QPen(CalloutRed, 1));
        painter.drawLine(from, anchor);
        painter.fillRect(QRect(anchor - QPoint(1, 1), QSize(3, 3)), CalloutRed);
        // The box is painted after the line and the 3 by 3 dot, so neither shows through the text.
        painter.fillRect(box, Qt::white);
        // A one-pixel pen draws a rectangle one pixel wider and taller than its size, hence the
        // reduction.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.drawText(box, Qt::AlignCenter, callout.text);
    }
    return picture;
}

} // namespace rollvane
