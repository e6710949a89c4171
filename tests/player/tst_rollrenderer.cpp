/*
 * Checks how a script's areas are drawn into one tall cached picture, and how a window-sized part
 * of that picture is copied into a frame. Several cases fill a Script through Area(), set
 * AreaCount, call renderAreas() and measure the lit pixels of a slot with InkBounds(), so they
 * depend on a black background. They allow ranges and ratios instead of exact glyph positions,
 * which vary with the installed fonts. The frame test compares pixels exactly, against the cached
 * picture moved by a rounded offset.
 */
#include "tests/testsupport.h"

#include "model/script.h"
#include "player/rollrenderer.h"
#include "player/scrolllayout.h"

#include <QPainter>

using namespace rollvane;

namespace {
ScriptArea Area(const QString& text, int alignment = 0, int colour = 0x0000FF) {
    ScriptArea a;
    a.Text = text;
    a.Alignment = int16_t(alignment);
    a.FontName = QStringLiteral("Arial");
    a.FontSize = 12;
    a.Bold = -1;
    a.Colour = colour;
    return a;
}

// Columns (or rows) of the picture within `band` that hold anything but black.
QRect InkBounds(const QImage& image, const QRect& band) {
    // Starts as a null rectangle, which a union ignores, so the first lit pixel sets the bounds. A
    // band without any lit pixel returns it still empty.
    QRect ink;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QRect SlotBand(int n) {
    return RollRenderer::labelRect(n);
}
} // namespace

class TestRollRenderer : public QObject {
    Q_OBJECT
private slots:
    void slotsOnTheRoll() {
        QCOMPARE(RollRenderer::labelRect(1), QRect(4, 12, 265, 97));
        // Slots are 108 pixels apart and 97 high, which leaves a gap of 11. Slot 15 starts at 12 +
        // 14 * 108 = 1524 and ends on row 1620, inside the 1671 rows of the picture.
        QCOMPARE(RollRenderer::labelRect(15), QRect(4, 12 + 14 * 108, 265, 97));
        RollRenderer r;
        QCOMPARE(r.picture().size(), QSize(275, 1671));
        QVERIFY(InkBounds(r.picture(), r.picture().rect()).isEmpty());
    }

    void alignment_data() {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("expectedFrom"); // where the ink may start
        QTest::addColumn<int>("expectedTo");   // and end, in pixels of the roll
        // The slot covers columns 4 to 268. The left and right ranges hug its two edges, and the
        // centre range lies around column 136, the middle of the slot.
        QTest::newRow("left") << 0 << 4 << 60;
        QTest::newRow("right") << 1 << 213 << 269;
        QTest::newRow("centre") << 2 << 108 << 165;
        QTest::newRow("unknown is left") << 7 << 4 << 60;
        QTest::newRow("negative is left") << -1 << 4 << 60;
    }
    void alignment() {
        QFETCH(int, alignment);
        QFETCH(int, expectedFrom);
        QFETCH(int, expectedTo);
        Script s;
        s.AreaCount = 1;
        s.area(1) = Area(QStringLiteral("WWW"), alignment);
        RollRenderer r;
        r.renderAreas(s);
        const QRect ink = InkBounds(r.picture(), SlotBand(1));
        // Without ink the rectangle's left is 0, below every expectedFrom, so a blank slot fails
        // too.
        QVERIFY2(ink.left() >= expectedFrom && ink.right() <= expectedTo,
                 qPrintable(QStringLiteral("ink %1..%2").arg(ink.left()).arg(ink.right())));
    }

    // Colour is 0x00BBGGRR; the high byte is not part of it.
    void colour_data() {
        QTest::addColumn<int>("bbggrr");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("red") << 0x0000FF << QColor(255, 0, 0);
        QTest::newRow("blue") << 0xFF0000 << QColor(0, 0, 255);
        QTest::newRow("mixed") << 0x336699 << QColor(0x99, 0x66, 0x33);
        QTest::newRow("high byte ignored") << int(0x7F00FF00) << QColor(0, 255, 0);
    }
    void colour() {
        QFETCH(int, bbggrr);
        QFETCH(QColor, colour);
        QCOMPARE(ScriptColour(bbggrr), colour);
        Script s;
        s.AreaCount = 1;
        s.area(1) = Area(QStringLiteral("MMMM"), 0, bbggrr);
        // Thick strokes have inner pixels of the full colour. The search below wants an exact
        // match, which blended edge pixels would not give.
        s.area(1).FontSize = 36;
        RollRenderer r;
        r.renderAreas(s);
        bool found = false;
        const QRect band = SlotBand(1);
        for (int y = band.top(); y <= band.bottom() && !found; ++y)
            for (int x = band.left(); x <= band.right() && !found; ++x)
                found = QColor(r.picture().pixel(x, y)) == colour;
        QVERIFY(found);
    }

    // An empty face or a size of 0 is drawn with the area defaults.
    void defaultsForUnsetFont() {
        Script a;
        a.AreaCount = 1;
        a.area(1) = Area(QStringLiteral("Opening titles"));
        Script b = a;
        b.area(1).FontName.clear();
        b.area(1).FontSize = 0;
        RollRenderer ra, rb;
        ra.renderAreas(a);
        rb.renderAreas(b);
        QVERIFY(!InkBounds(ra.picture(), SlotBand(1)).isEmpty());
        QCOMPARE(rb.picture(), ra.picture());
        QCOMPARE(LabelFont(rb.label(1)).pointSizeF(), 12.0);
    }

    void lineBreaksAndWrapping() {
        Script s;
        s.AreaCount = 3;
        s.area(1) = Area(QStringLiteral("A B"));
        s.area(2) = Area(QStringLiteral("A\r\nB"));
        // Far wider than the slot: wraps at word boundaries.
        s.area(3) = Area(QStringLiteral("Directed by somebody with a remarkably long name indeed"));
        RollRenderer r;
        r.renderAreas(s);
        const QRect one = InkBounds(r.picture(), SlotBand(1));
        const QRect two = InkBounds(r.picture(), SlotBand(2));
        const QRect three = InkBounds(r.picture(), SlotBand(3));
        // A second line adds a whole line spacing to the ink, so the height should at least
        // roughly double; 1.6 leaves room for differences between fonts.
        QVERIFY(two.height() > one.height() * 1.6);
        QVERIFY(three.height() > one.height() * 1.6);
        QVERIFY(three.right() < SlotBand(3).right() + 1);
    }

    // Text taller than its slot is cut at the slot; the gap and the next slot stay black.
    void cutAtTheSlot() {
        Script s;
        s.AreaCount = 3;
        QStringList lines;
        for (int i = 0; i < 30; ++i)
            lines << QStringLiteral("Line %1").arg(i);
        s.area(1) = Area(lines.join(QStringLiteral("\r\n")));
        s.area(3) = Area(QStringLiteral("Three"));
        RollRenderer r;
        r.renderAreas(s);
        const QRect slot1 = SlotBand(1);
        // Spans the full width of the roll from row 0 to row 227, just above slot 3, so the bottom
        // check also covers the gap and the empty slot 2.
        const QRect ink = InkBounds(r.picture(), QRect(0, 0, 275, SlotBand(3).top()));
        QVERIFY(ink.bottom() <= slot1.bottom());
        // The last ink must lie in rows 89 to 108, which shows that the text ran on to the slot's
        // end and was not dropped or shrunk.
        QVERIFY(ink.bottom() > slot1.bottom() - 20);
        // Area 2 is empty: a black band between its neighbours; area 3 in its own slot.
        QVERIFY(!InkBounds(r.picture(), SlotBand(3)).isEmpty());
        QCOMPARE(InkBounds(r.picture(), SlotBand(3)).top() < SlotBand(3).top() + 10, true);
    }

    // Labels above AreaCount show nothing, even after a longer script (a shorter Load or
    // New must not roll the last script's areas); each render lays the roll out once.
    void labelsAboveCountShowNothing() {
        Script s;
        s.AreaCount = 3;
        for (int n = 1; n <= 3; ++n)
            s.area(n) = Area(QStringLiteral("Area %1").arg(n));
        RollRenderer r;
        const int before = r.layoutCount();
        r.renderAreas(s);
        QCOMPARE(r.layoutCount(), before + 1);
        s.AreaCount = 1;
        s.area(1).Text = QStringLiteral("Changed");
        // Area 2 still has text above the new count, so its empty label proves that AreaCount
        // decides, not the text.
        s.area(2).Text = QStringLiteral("Not shown");
        r.renderAreas(s);
        QCOMPARE(r.label(1).Caption, QStringLiteral("Changed"));
        QCOMPARE(r.label(2), LabelState{});
        QCOMPARE(r.label(3), LabelState{});
        QVERIFY(InkBounds(r.picture(), SlotBand(2)).isEmpty());
        QVERIFY(InkBounds(r.picture(), SlotBand(3)).isEmpty());
        // A count outside the areas never reads past the last one.
        s.AreaCount = 99;
        r.renderAreas(s);
        QCOMPARE(r.label(15).Caption, QString());
    }

    // A frame copies whole device pixels of the cached roll and lays nothing out.
    void frameCopiesTheRoll_data() {
        // The top is in twips, 15 to a pixel at ratio 1: -1000.7 gives -66.7, rounded to -67, and
        // at ratio 2 gives -133.4, rounded to -133. The value 7.5 is exactly half a pixel and
        // rounds to 1. At -25300 the shift is -1687, past all 1671 rows, so the frame must be
        // black.
        QTest::addColumn<double>("top");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("start") << 3000.0 << qreal(1);
        QTest::newRow("between pixels") << -1000.7 << qreal(1);
        QTest::newRow("half pixel") << 7.5 << qreal(1);
        QTest::newRow("double density") << -1000.7 << qreal(2);
        QTest::newRow("roll passed") << -25300.0 << qreal(1);
    }
    void frameCopiesTheRoll() {
        QFETCH(double, top);
        QFETCH(qreal, ratio);
        Script s;
        s.AreaCount = 15;
        for (int n = 1; n <= 15; ++n)
            s.area(n) = Area(QStringLiteral("Area number %1").arg(n), n % 3);
        RollRenderer r;
        r.setDevicePixelRatio(ratio);
        r.renderAreas(s);
        const int layouts = r.layoutCount();
        const QRect viewport(0, 0, 277, 212);
        QImage frame(viewport.size() * ratio, QImage::Format_RGB32);
        frame.setDevicePixelRatio(ratio);
        // Expected pixels come from the roll or are black, so white left by an incomplete
        // drawFrame() shows as a mismatch.
        frame.fill(Qt::white);
        {
            QPainter p(&frame);
            r.drawFrame(p, viewport, top);
        }
        QCOMPARE(r.layoutCount(), layouts);
        const int shift = RollTopDevicePixels(top, ratio);
        // Checks the helper against the formula first, because the loop below relies on its shift.
        QCOMPARE(shift, int(std::lround(top / 15 * ratio)));
        const QImage& roll = r.picture();
        for (int y = 0; y < frame.height(); ++y) {
            const int ry = y - shift;
            // Every third column is compared. At ratio 1 that includes x = 276, beyond the roll's
            // 275 columns, where black must show.
            for (int x = 0; x < frame.width(); x += 3) {
                const QRgb expected = (ry >= 0 && ry < roll.height() && x < roll.width())
                                          ? roll.pixel(x, ry)
                                          : qRgb(0, 0, 0);
                if (frame.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
    }
};

ROLLVANE_TEST_MAIN(TestRollRenderer)
#include "tst_rollrenderer.moc"
