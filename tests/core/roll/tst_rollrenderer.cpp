#include "tests/testsupport.h"

#include "core/model/script.h"
#include "core/roll/framemotion.h"
#include "core/roll/rollrenderer.h"
#include "core/roll/rollrenderertesting.h"
#include "core/roll/scrolllayout.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <memory>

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

// Long labels in several scripts and looks, each wrapping over several lines.
Script LongLabels() {
    Script s;
    s.AreaCount = 6;
    s.area(1) = Area(QStringLiteral("Directed by somebody with a remarkably long name, "
                                    "assisted by a great many other people"));
    s.area(2) = Area(QStringLiteral("\u682a\u5f0f\u4f1a\u793e\u30ed\u30fc\u30eb\u30d9"
                                    "\u30a4\u30f3\u306e\u5236\u4f5c\u90e8\u306b\u3088"
                                    "\u308b\u9577\u3044\u30af\u30ec\u30b8\u30c3\u30c8"
                                    "\u306e\u4f8b\u6587\u3067\u3059\u3002\u6620\u753b"),
                     2);
    s.area(3) = Area(QStringLiteral("\u05d4\u05e4\u05e7\u05d4 \u05d5\u05d1\u05d9\u05de"
                                    "\u05d5\u05d9 \u05e9\u05dc \u05e1\u05e8\u05d8 \u05d0"
                                    "\u05e8\u05d5\u05da \u05de\u05d0\u05d5\u05d3 \u05e2"
                                    "\u05dd \u05e9\u05de\u05d5\u05ea \u05e8\u05d1\u05d9"
                                    "\u05dd \u05de\u05d0\u05d5\u05d3 \u05e9\u05dc \u05d0"
                                    "\u05e0\u05e9\u05d9\u05dd"),
                     1);
    s.area(4) = Area(QStringLiteral("\u0625\u062e\u0631\u0627\u062c \u0648\u0625\u0646"
                                    "\u062a\u0627\u062c \u0641\u064a\u0644\u0645 \u0637"
                                    "\u0648\u064a\u0644 \u062c\u062f\u0627 \u0645\u0639 "
                                    "\u0623\u0633\u0645\u0627\u0621 \u0643\u062b\u064a"
                                    "\u0631\u0629 \u062c\u062f\u0627 \u0644\u0644\u0646"
                                    "\u0627\u0633"));
    s.area(5) = Area(QStringLiteral("Camera Operators Wilhelmina Featherstonehaugh and "
                                    "Bartholomew Quigley-Montgomery"),
                     2);
    s.area(5).Italic = -1;
    s.area(5).FontSize = 15;
    s.area(5).FontName = QStringLiteral("Liberation Serif");
    s.area(6) = Area(QStringLiteral("Music iiiiiiiiiii llllllllll WWWWWWW mmmmmm jjjjjjj "
                                    "fffffffff MMMMMMM ttttttttttttt"),
                     0);
    s.area(6).Bold = 0;
    s.area(6).FontSize = 11;
    s.area(6).Underline = -1;
    return s;
}

// An image made smaller by averaging whole blocks of pixels.
double MeanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

QImage Frame(const RollLayout& layout, QSize size, int rollTopDevice) {
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(Qt::white);
    QPainter p(&frame);
    DrawRollFrame(p, layout, QRectF(QPointF(0, 0), QSizeF(size)), rollTopDevice);
    return frame;
}

// `label` in slot n as the whole text lays it out, with a layout of its own: the font at
// 96 dots per inch without hinting, design metrics, word wrap in the slot's 3975 twips
// (265 pixels), the font's leading between lines.
struct WholeText {
    std::unique_ptr<QTextLayout> layout;
    std::vector<LabelLine> lines;
    QRectF slot;
    QColor colour;

    WholeText(const LabelState& label, int n)
        : slot(60.0 / 15, (180.0 + 1620.0 * (n - 1)) / 15, 3975.0 / 15, 1455.0 / 15)
        , colour(ScriptColour(label.Look.Colour)) {
        static const QImage device = [] {
            QImage image(1, 1, QImage::Format_RGB32);
            image.setDotsPerMeterX(3780);
            image.setDotsPerMeterY(3780);
            return image;
        }();
        QFont font = LabelFont(label);
        font.setHintingPreference(QFont::PreferNoHinting);
        layout = std::make_unique<QTextLayout>(LabelCaption(label.Caption), QFont(font, &device),
                                               &device);
        QTextOption option(label.Alignment == 1   ? Qt::AlignRight
                           : label.Alignment == 2 ? Qt::AlignHCenter
                                                  : Qt::AlignLeft);
        option.setWrapMode(QTextOption::WordWrap);
        option.setUseDesignMetrics(true);
        layout->setTextOption(option);
        const qreal leading = QFontMetricsF(layout->font()).leading();
        qreal y = 0;
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(slot.width());
            if (line.lineNumber() > 0)
                y += leading;
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout->endLayout();
        const QString text = layout->text();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.push_back({text.mid(line.textStart(), line.textLength()),
                             line.naturalTextRect().translated(slot.topLeft())});
        }
    }
    // The viewport at 96 dots per inch with the roll's top at 0: black, the text in its slot.
    QImage frame() const {
        QImage image(277, 212, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setClipRect(slot);
        p.translate(slot.topLeft());
        p.setPen(colour);
        layout->draw(&p, QPointF(0, 0));
        return image;
    }
};

// `part` repeated to 32 KiB.
QString Repeated(const QString& part) {
    QString text;
    while (text.size() < 32 * 1024)
        text += part;
    return text;
}
} // namespace

class TestRollRenderer : public QObject {
    Q_OBJECT
private slots:
    void slotsOnTheRoll() {
        QCOMPARE(RollRenderer::labelRect(1), QRect(4, 12, 265, 97));
        QCOMPARE(RollRenderer::labelRect(15), QRect(4, 12 + 14 * 108, 265, 97));
        RollRenderer r;
        QCOMPARE(r.picture().size(), QSize(275, 1671));
        QVERIFY(InkBounds(r.picture(), r.picture().rect()).isEmpty());
    }

    // The frame fit: the viewport's height fills the frame and it stands in the middle of
    // the frame's width, cut on both sides in a frame narrower than it. A frame drawn there
    // shows the roll as drawn at the viewport's own size, moved by the viewport's left:
    // lines at the left and the right edges of their slots stand the same distance in.
    void framesFitTheViewportInTheMiddle_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("viewport");
        // 4155 x 3180 twips at the frame's height; the rest of the width halved, down.
        QTest::newRow("1080p") << QSize(1920, 1080) << QRect(254, 0, 1411, 1080); // 1411.1
        QTest::newRow("720p, an odd margin") << QSize(1280, 720) << QRect(169, 0, 941, 720);
        QTest::newRow("4:3") << QSize(640, 480) << QRect(6, 0, 627, 480);         // 627.2
        QTest::newRow("portrait") << QSize(480, 640) << QRect(-178, 0, 836, 640); // 836.2
    }
    void framesFitTheViewportInTheMiddle() {
        QFETCH(QSize, size);
        QFETCH(QRect, viewport);
        const RollFrame fit = FitRollFrame(size);
        QCOMPARE(fit.viewport, viewport);
        QCOMPARE(fit.pixelRatio(), size.height() / 212.0);
        Script s;
        s.AreaCount = 3;
        s.area(1) = Area(QStringLiteral("WWW"), 0, 0xFFFFFF);
        s.area(2) = Area(QStringLiteral("WWW"), 1, 0xFFFFFF);
        s.area(3) = Area(QStringLiteral("WWW"), 2, 0xFFFFFF);
        const double ratio = size.height() / 212.0;
        const RollLayout layout(LabelsOfScript(s), ratio);
        // The first two areas in view, then the last two (in a portrait frame only the
        // middle one is left).
        int inked = 0;
        for (const int top : {0, -int(std::lround(108 * ratio))}) {
            QImage frame(size, QImage::Format_RGB32);
            frame.fill(Qt::black);
            {
                QPainter painter(&frame);
                DrawRollFrame(painter, layout, QRectF(fit.viewport), top);
            }
            QImage alone(viewport.size(), QImage::Format_RGB32);
            alone.fill(Qt::black);
            {
                QPainter painter(&alone);
                DrawRollFrame(painter, layout, QRectF(QPointF(0, 0), QSizeF(viewport.size())), top);
            }
            QImage moved(size, QImage::Format_RGB32);
            moved.fill(Qt::black);
            QPainter(&moved).drawImage(viewport.left(), 0, alone);
            inked += !InkBounds(frame, frame.rect()).isEmpty();
            QCOMPARE(InkBounds(frame, frame.rect()), InkBounds(moved, moved.rect()));
            QVERIFY(frame == moved);
        }
        QVERIFY(inked > 0);
    }

    void alignment_data() {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("expectedFrom"); // where the ink may start
        QTest::addColumn<int>("expectedTo");   // and end, in pixels of the roll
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

    // Each style of the area as the drawn font shows it: italic slants the strokes,
    // underline rules a line below them, strikethrough one through them.
    void stylesAsDrawn_data() {
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("strikethrough");
        QTest::newRow("plain") << false << false << false;
        QTest::newRow("italic") << true << false << false;
        QTest::newRow("underline") << false << true << false;
        QTest::newRow("strikethrough") << false << false << true;
        QTest::newRow("italic and underline") << true << true << false;
    }
    void stylesAsDrawn() {
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        QFETCH(bool, strikethrough);
        Script s;
        s.AreaCount = 1;
        s.area(1) = Area(QStringLiteral("IIII"), 0, 0xFFFFFF);
        s.area(1).FontSize = 36;
        s.area(1).Italic = italic ? -1 : 0;
        s.area(1).Underline = underline ? -1 : 0;
        s.area(1).Strikethrough = strikethrough ? -1 : 0;
        RollRenderer r;
        r.renderAreas(s);
        const QImage& picture = r.picture();
        const QRect ink = InkBounds(picture, SlotBand(1));
        QVERIFY(ink.height() > 20);
        // A rule: a row inked along most of the text's width (the strokes of the letters
        // alone are short runs).
        const auto ruled = [&](int y) {
            int run = 0, longest = 0;
            for (int x = ink.left(); x <= ink.right(); ++x) {
                run = (picture.pixel(x, y) & 0xFFFFFF) != 0 ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            return longest >= ink.width() * 6 / 10;
        };
        // Where a row's ink begins (-1: none).
        const auto leftEdge = [&](int y) {
            for (int x = ink.left(); x <= ink.right(); ++x)
                if ((picture.pixel(x, y) & 0xFFFFFF) != 0)
                    return x;
            return -1;
        };
        bool below = false, through = false;
        int strokesTop = -1, strokesBottom = -1;
        for (int y = ink.top(); y <= ink.bottom(); ++y) {
            if (!ruled(y)) {
                if (leftEdge(y) < 0)
                    continue; // between the strokes and a rule below them
                if (strokesTop < 0)
                    strokesTop = y;
                if (!below)
                    strokesBottom = y;
                continue;
            }
            if (strokesTop < 0)
                continue;
            if (y > ink.top() + ink.height() * 8 / 10)
                below = true;
            else if (y > ink.top() + ink.height() * 3 / 10)
                through = true;
        }
        QCOMPARE(below, underline);
        QCOMPARE(through, strikethrough);
        // The strokes' left edge near their top against near their bottom.
        const int slant = leftEdge(strokesTop + 2) - leftEdge(strokesBottom - 2);
        QVERIFY2(italic ? slant >= 3 : std::abs(slant) <= 1,
                 qPrintable(QStringLiteral("the strokes lean %1 pixels").arg(slant)));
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
        QVERIFY(two.height() > one.height() * 1.6);
        QVERIFY(three.height() > one.height() * 1.6);
        // Every line laid out fits the slot's width: the text wraps, it is not cut off.
        const RollLayout layout(r.labels());
        const std::vector<LabelLine> lines = layout.lines(3);
        QVERIFY(lines.size() >= 2);
        for (const LabelLine& line : lines)
            QVERIFY2(line.rect.width() <= layout.slotRect(3).width() + 0.01, qPrintable(line.text));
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
        const QRect ink = InkBounds(r.picture(), QRect(0, 0, 275, SlotBand(3).top()));
        QVERIFY(ink.bottom() <= slot1.bottom());
        QVERIFY(ink.bottom() > slot1.bottom() - 20);
        // Area 2 is empty: a black band between its neighbours; area 3 in its own slot.
        QVERIFY(!InkBounds(r.picture(), SlotBand(3)).isEmpty());
        QCOMPARE(InkBounds(r.picture(), SlotBand(3)).top() < SlotBand(3).top() + 10, true);
    }

    // A text taller than its slot is laid out only as far as the slot shows, yet its lines
    // are those of the whole text: the same characters, at the same places, for the
    // lines that start inside the slot; and what follows never changes the frame.
    void longTextShowsWhatTheWholeTextShows_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("size");
        QTest::newRow("credits lines")
            << Repeated(QStringLiteral("Directed by Ann Smith\r\n")) << 2 << 12;
        QTest::newRow("one paragraph")
            << Repeated(QStringLiteral("Ann Smith and Bob Jones with many others ")) << 0 << 12;
        QTest::newRow("tiny type, many lines")
            << Repeated(QStringLiteral("Camera Wilhelmina Featherstonehaugh, ")) << 1 << 2;
        QTest::newRow("Arabic") << Repeated(QStringLiteral(
                                       "\u0625\u062e\u0631\u0627\u062c \u0648\u0625\u0646"
                                       "\u062a\u0627\u062c \u0641\u064a\u0644\u0645 "))
                                << 1 << 14;
        // A slot full of brackets between Hebrew words: they are right to left (and
        // mirrored) because of the Hebrew that comes after them.
        QTest::newRow("brackets between Hebrew")
            << QStringLiteral("\u05d4\u05e4\u05e7\u05d4 ") +
                   QStringLiteral("( ) [ ] ").repeated(150) +
                   Repeated(QStringLiteral("\u05d4\u05e4\u05e7\u05d4 \u05e9\u05dc "))
            << 0 << 12;
        QTest::newRow("Chinese") << Repeated(QStringLiteral("\u682a\u5f0f\u4f1a\u793e\u30ed")) << 2
                                 << 12;
        QTest::newRow("letters outside the BMP")
            << QStringLiteral("x") + Repeated(QStringLiteral("\U0001F3AC\U0001D400 ")) << 0 << 12;
    }
    void longTextShowsWhatTheWholeTextShows() {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(int, size);
        Script s;
        s.AreaCount = 2;
        s.area(2) = Area(text, alignment);
        s.area(2).FontSize = int16_t(size);
        const RollLabels labels = LabelsOfScript(s);
        const WholeText reference(labels[1], 2);
        const std::vector<LabelLine>& whole = reference.lines;
        const RollLayout layout(labels);
        const std::vector<LabelLine> laid = layout.lines(2);
        const QRectF slot = layout.slotRect(2);
        std::size_t shown = 0;
        while (shown < whole.size() && whole[shown].rect.top() < slot.bottom())
            ++shown;
        QVERIFY2(shown >= 2 && shown < whole.size(), "the text must fill its slot");
        QVERIFY(laid.size() >= shown);
        QVERIFY2(laid.size() < whole.size() / 4, "the whole text was laid out");
        for (std::size_t i = 0; i < shown; ++i) {
            QCOMPARE(laid[i].text, whole[i].text);
            QVERIFY2(std::abs(laid[i].rect.left() - whole[i].rect.left()) < 0.001 &&
                         std::abs(laid[i].rect.top() - whole[i].rect.top()) < 0.001 &&
                         std::abs(laid[i].rect.width() - whole[i].rect.width()) < 0.001,
                     qPrintable(QStringLiteral("line %1").arg(i)));
        }
        QCOMPARE(layout.textBottom(2), slot.bottom());
        QCOMPARE(Frame(layout, QSize(277, 212), 0), reference.frame());
        // Another ending of the same text draws the same frame, at two scales.
        Script other = s;
        other.area(2).Text = text.left(text.size() / 2) + QStringLiteral("\r\nTHE END");
        for (qreal scale : {1.0, 5.09}) {
            const RollLayout a(labels, scale), b(LabelsOfScript(other), scale);
            const QSize size(int(277 * scale), int(212 * scale));
            QCOMPARE(Frame(a, size, 0), Frame(b, size, 0));
        }
    }

    // Labels above AreaCount show nothing, even after a longer script (a shorter Load or
    // New must not roll the last script's areas); each render lays the roll out once.
    void labelsAboveCountShowNothing() {
        Script s;
        s.AreaCount = 3;
        for (int n = 1; n <= 3; ++n)
            s.area(n) = Area(QStringLiteral("Area %1").arg(n));
        RollRenderer r;
        const int before = LayoutCountForTesting(r);
        r.renderAreas(s);
        QCOMPARE(LayoutCountForTesting(r), before + 1);
        s.AreaCount = 1;
        s.area(1).Text = QStringLiteral("Changed");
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

    // The lines break at the same characters at every scale, and stand where the 96-dpi
    // layout puts them, scaled.
    void sameBreaksAtEveryScale_data() {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("2x") << qreal(2);
        QTest::newRow("1080p") << qreal(5.09);
        QTest::newRow("4K") << qreal(10.19);
    }
    void sameBreaksAtEveryScale() {
        QFETCH(qreal, scale);
        const Script s = LongLabels();
        const RollLayout base(LabelsOfScript(s), 1.0);
        const RollLayout scaled(LabelsOfScript(s), scale);
        for (int n = 1; n <= s.AreaCount; ++n) {
            const std::vector<LabelLine> a = base.lines(n);
            const std::vector<LabelLine> b = scaled.lines(n);
            QVERIFY2(a.size() >= 2, qPrintable(QStringLiteral("area %1 does not wrap").arg(n)));
            QCOMPARE(b.size(), a.size());
            for (std::size_t i = 0; i < a.size(); ++i) {
                QCOMPARE(b[i].text, a[i].text);
                const QRectF expected(a[i].rect.topLeft() * scale, a[i].rect.size() * scale);
                QVERIFY2(std::abs(b[i].rect.left() - expected.left()) < 0.01 &&
                             std::abs(b[i].rect.top() - expected.top()) < 0.01 &&
                             std::abs(b[i].rect.width() - expected.width()) < 0.01,
                         qPrintable(QStringLiteral("area %1 line %2").arg(n).arg(i)));
                // No line wider than the label (265 pixels at 96 dpi).
                QVERIFY(a[i].rect.width() <= 265.0 + 0.01);
            }
        }
        QCOMPARE(scaled.slotRect(2), QRectF(4 * scale, 120 * scale, 265 * scale, 97 * scale));
    }

    // A 1080-line frame, made smaller, is the 96-dpi frame (up to anti-aliasing).
    void largeFrameMatchesThePlayer() {
        Script s = LongLabels();
        s.AreaCount = 2;
        s.area(1).FontSize = 18;
        const qreal scale = 1080.0 / 212;
        const RollLayout small(LabelsOfScript(s), 1.0);
        const RollLayout large(LabelsOfScript(s), scale);
        // The roll top 30 pixels above the viewport's top at 96 dpi.
        const QImage a = Frame(small, QSize(277, 212), -30);
        const QImage b = Frame(large, QSize(1411, 1080), int(std::lround(-30 * scale)));
        const QImage down = b.scaled(a.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY(!InkBounds(a, a.rect()).isEmpty());
        const QRect inkA = InkBounds(a, a.rect()), inkB = InkBounds(down, down.rect());
        QVERIFY2(std::abs(inkA.top() - inkB.top()) <= 1 &&
                     std::abs(inkA.left() - inkB.left()) <= 1 &&
                     std::abs(inkA.bottom() - inkB.bottom()) <= 1 &&
                     std::abs(inkA.right() - inkB.right()) <= 1,
                 qPrintable(QStringLiteral("ink %1,%2 %3x%4 against %5,%6 %7x%8")
                                .arg(inkA.x())
                                .arg(inkA.y())
                                .arg(inkA.width())
                                .arg(inkA.height())
                                .arg(inkB.x())
                                .arg(inkB.y())
                                .arg(inkB.width())
                                .arg(inkB.height())));
        const double diff = MeanDifference(a, down);
        QVERIFY2(diff < 4.0, qPrintable(QString::number(diff)));
    }

    // At 5.09 times the glyphs are drawn from the outlines: an edge goes from black to
    // the text's colour within about one pixel, not over five as from an enlarged bitmap.
    void sharpAtLargeScale() {
        Script s;
        s.AreaCount = 1;
        s.area(1) = Area(QStringLiteral("IIII HHHH"), 0, 0xFFFFFF);
        const qreal scale = 1080.0 / 212;
        const RollLayout large(LabelsOfScript(s), scale);
        const QImage frame = Frame(large, QSize(1411, 1080), 0);
        // Every run of part-covered pixels along a row between black and full colour.
        int edges = 0, edgePixels = 0;
        for (int y = 0; y < frame.height(); ++y) {
            int dark = -1, x = 0;
            while (x < frame.width()) {
                const int v = qGreen(frame.pixel(x, y));
                if (v <= 5 || v >= 250) {
                    ++x;
                    dark = v <= 5 ? 1 : 0;
                    continue;
                }
                const int start = x;
                while (x < frame.width() && qGreen(frame.pixel(x, y)) > 5 &&
                       qGreen(frame.pixel(x, y)) < 250)
                    ++x;
                if (dark >= 0 && x < frame.width()) {
                    const int after = qGreen(frame.pixel(x, y)) <= 5 ? 1 : 0;
                    if (after != dark) {
                        ++edges;
                        edgePixels += x - start;
                    }
                }
            }
        }
        QVERIFY2(edges > 200, qPrintable(QString::number(edges)));
        const double width = double(edgePixels) / edges;
        QVERIFY2(width < 1.5, qPrintable(QStringLiteral("edges %1 pixels wide").arg(width)));
    }

    // A line of large glyphs is drawn in parts where no column of pixels is inked on both
    // sides (at 4K a line drawn from outlines takes longer than a refresh): its parts
    // drawn one after another are the line drawn whole, in any font, look and script, with
    // an underline or a strikethrough across it too.
    void linesDrawnInPartsAreDrawnWhole_data() {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("look"); // 1 bold, 2 italic, 4 underline, 8 strikethrough
        QTest::addColumn<bool>("inParts");
        const qreal k4 = 2160.0 / 212, hd = 1080.0 / 212;
        const QString sans = QStringLiteral("DejaVu Sans");
        QTest::newRow("sans, 4K") << k4 << sans
                                  << QStringLiteral("Another Person of Note\r\nFirstname Lastname")
                                  << 0 << true;
        QTest::newRow("serif italic, kerned pairs, 4K")
            << k4 << QStringLiteral("Liberation Serif")
            << QStringLiteral("AVATAR Wavy To Tyrannosaurus\r\nffi fj LT Yo") << 2 << true;
        QTest::newRow("overhanging script face, 4K")
            << k4 << QStringLiteral("Z003") << QStringLiteral("Filmed at Pinewood fjord\r\nThe End")
            << 2 << true;
        QTest::newRow("slanted and emboldened by the font engine, 4K")
            << k4 << QStringLiteral("KacstOne") << QStringLiteral("Lighting by Wendy Lloyd") << 3
            << true;
        QTest::newRow("scripts mixed inside words, 1080p")
            << hd << sans
            << QStringLiteral("\u00c5ngstr\u00f6m\u041f\u0440\u0438\u0432\u0435\u0442 "
                              "\u1f08\u03b8\u1fc6\u03bd\u03b1\u03b9 e\u0323\u0302 x\u0301\u0327")
            << 0 << true;
        QTest::newRow("right to left, 4K")
            << k4 << sans
            << QStringLiteral("\u05d4\u05e4\u05e7\u05d4 \u05e9\u05dc \u05e1\u05e8\u05d8 "
                              "\u0625\u062e\u0631\u0627\u062c \u0641\u064a\u0644\u0645")
            << 0 << true;
        QTest::newRow("Devanagari conjuncts, 4K")
            << k4 << QStringLiteral("Lohit Devanagari")
            << QStringLiteral("\u0915\u094d\u0937\u0924\u094d\u0930\u093f\u092f "
                              "\u0939\u093f\u0928\u094d\u0926\u0940")
            << 0 << true;
        QTest::newRow("a face without the script (fallback), 1080p")
            << hd << QStringLiteral("Arial")
            << QStringLiteral("Camera \u6620\u753b\u306e\u5236\u4f5c Crew") << 1 << true;
        // Decorations across the line, cut into bands of columns between its glyphs.
        const QString music = QStringLiteral("Music by Someone\r\nSound by Another");
        const QString mixed = QStringLiteral("Camera \u6620\u753b\u306e\u5236\u4f5c Crew "
                                             "\u05d4\u05e4\u05e7\u05d4 \u05e9\u05dc");
        const QString rtl = QStringLiteral("\u05d4\u05e4\u05e7\u05d4 \u05e9\u05dc \u05e1"
                                           "\u05e8\u05d8 \u0625\u062e\u0631\u0627\u062c "
                                           "\u0641\u064a\u0644\u0645");
        for (const auto& [size, at] : {std::pair{k4, "4K"}, std::pair{hd, "1080p"}}) {
            const QByteArray where = QByteArray(", ") + at;
            QTest::newRow("underlined" + where) << size << sans << music << 4 << true;
            QTest::newRow("struck through" + where) << size << sans << music << 8 << true;
            QTest::newRow("underlined and struck through, serif italic" + where)
                << size << QStringLiteral("Liberation Serif") << music << 14 << true;
            QTest::newRow("underlined, fallback runs" + where)
                << size << QStringLiteral("Arial") << mixed << 5 << true;
            QTest::newRow("underlined and struck through, right to left" + where)
                << size << sans << rtl << 12 << true;
            QTest::newRow("underlined, overhanging script face" + where)
                << size << QStringLiteral("Z003") << QStringLiteral("Filmed at Pinewood fjord")
                << 14 << true;
        }
        QTest::newRow("scale 1") << 1.0 << sans << QStringLiteral("Directed by\r\nSomeone") << 0
                                 << false;
    }
    void linesDrawnInPartsAreDrawnWhole() {
        QFETCH(qreal, scale);
        QFETCH(QString, font);
        QFETCH(QString, text);
        QFETCH(int, look);
        QFETCH(bool, inParts);
        Script s;
        s.AreaCount = 2;
        s.area(2) = Area(text, 2, 0xFFFFFF);
        ScriptArea& a = s.area(2);
        a.FontName = font;
        a.FontSize = 24;
        a.Bold = look & 1 ? -1 : 0;
        a.Italic = look & 2 ? -1 : 0;
        a.Underline = look & 4 ? -1 : 0;
        a.Strikethrough = look & 8 ? -1 : 0;
        const RollLayout layout(LabelsOfScript(s), scale);
        // Slot 2 alone, at a roll origin of whole pixels.
        const QRect slot = layout.slotRect(2).toAlignedRect().adjusted(-1, -1, 1, 1);
        const QPointF origin = -QPointF(slot.topLeft());
        const auto blank = [&] {
            QImage image(slot.size(), QImage::Format_RGB32);
            image.fill(Qt::black);
            image.setDotsPerMeterX(3780);
            image.setDotsPerMeterY(3780);
            return image;
        };
        QImage whole = blank();
        {
            QPainter p(&whole);
            layout.drawLabel(p, 2, origin, QRectF(whole.rect()));
        }
        QImage parted = blank();
        std::size_t mostParts = 0;
        {
            QPainter p(&parted);
            for (int line = 0; line < layout.lineCount(2); ++line) {
                const std::vector<RollLayout::LinePart> parts = layout.lineParts(2, line);
                mostParts = std::max(mostParts, parts.size());
                if (parts.empty())
                    layout.drawLabel(p, 2, origin, QRectF(parted.rect()), line, line + 1);
                for (const RollLayout::LinePart& part : parts)
                    layout.drawLinePart(p, 2, origin, QRectF(parted.rect()), part);
            }
        }
        QVERIFY(InkBounds(whole, whole.rect()).height() > scale * 10);
        if (inParts)
            QVERIFY2(mostParts > 1, qPrintable(QString::number(mostParts)));
        int differ = 0, most = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) {
                const int d = std::abs(qRed(whole.pixel(x, y)) - qRed(parted.pixel(x, y)));
                differ += d != 0;
                most = std::max(most, d);
            }
        QVERIFY2(differ == 0,
                 qPrintable(
                     QStringLiteral("%1 pixels differ, by up to %2 levels").arg(differ).arg(most)));
    }

    // The frame is drawn in device pixels of whatever it is drawn into: a logical target
    // on a double-density image gives the same pixels as a target twice the size.
    void anyPixelRatio() {
        const Script s = LongLabels();
        const RollLayout layout(LabelsOfScript(s), 2.0);
        QImage dense(QSize(300, 240) * 2, QImage::Format_RGB32);
        dense.setDevicePixelRatio(2);
        dense.fill(Qt::white);
        {
            QPainter p(&dense);
            p.translate(5, 0);
            DrawRollFrame(p, layout, QRectF(5, 10, 277, 212), -100);
        }
        QImage plain(QSize(300, 240) * 2, QImage::Format_RGB32);
        plain.fill(Qt::white);
        {
            QPainter p(&plain);
            DrawRollFrame(p, layout, QRectF(20, 20, 554, 424), -100);
        }
        dense.setDevicePixelRatio(1);
        QCOMPARE(dense, plain);
        // The player's cached roll gives the same frame as drawing it afresh.
        RollRenderer r;
        r.renderAreas(s);
        QImage cached(QSize(300, 240) * 2, QImage::Format_RGB32);
        cached.setDevicePixelRatio(2);
        cached.fill(Qt::white);
        {
            QPainter p(&cached);
            r.drawFrame(p, QRect(10, 10, 277, 212), -100 * 15 / 2.0);
        }
        cached.setDevicePixelRatio(1);
        QCOMPARE(cached, plain);
    }

    // A frame copies whole device pixels of the cached roll and lays nothing out.
    void frameCopiesTheRoll_data() {
        QTest::addColumn<double>("top");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("shift"); // device pixels: twips / 15 * ratio, to the nearest
        QTest::newRow("start") << 3000.0 << qreal(1) << 200;
        QTest::newRow("between pixels") << -1000.7 << qreal(1) << -67;
        QTest::newRow("half pixel") << 7.5 << qreal(1) << 1;
        QTest::newRow("double density") << -1000.7 << qreal(2) << -133;
        QTest::newRow("roll passed") << -25300.0 << qreal(1) << -1687;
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
        const int layouts = LayoutCountForTesting(r);
        const QRect viewport(0, 0, 277, 212);
        QImage frame(viewport.size() * ratio, QImage::Format_RGB32);
        frame.setDevicePixelRatio(ratio);
        frame.fill(Qt::white);
        {
            QPainter p(&frame);
            r.drawFrame(p, viewport, top);
        }
        QCOMPARE(LayoutCountForTesting(r), layouts);
        QFETCH(int, shift);
        QCOMPARE(RollTopDevicePixels(top, ratio), shift);
        const QImage& roll = r.picture();
        for (int y = 0; y < frame.height(); ++y) {
            const int ry = y - shift;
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

ROLLVANE_GUI_TEST_MAIN(TestRollRenderer)
#include "tst_rollrenderer.moc"
