// The frame composer: which part of the roll a viewport shows, frames put together from
// the roll's picture in whole device pixels, and each label's ink tinted and placed.

#include "tests/testsupport.h"

#include "core/model/script.h"
#include "core/roll/framecomposer.h"
#include "core/roll/scrolllayout.h"
#include "core/style/scriptstyle.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

using namespace rollvane;

Q_DECLARE_METATYPE(RollPlacement)

namespace {
// A script of one area: `text` in white, `fontName` at 20 points.
Script OneWhiteArea(const QString& text, const QString& fontName) {
    Script script;
    script.AreaCount = 1;
    ScriptArea& area = script.area(1);
    area.Text = text;
    area.FontName = fontName;
    area.FontSize = 20;
    area.Colour = 0xFFFFFF;
    return script;
}

// A picture `width` x `height` whose pixel (x, y) is letter 'a' + y * width + x: each
// pixel can be told from every other in the grids below.
QImage LetterPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(1 + y * width + x, 0x11, 0x22));
    return image;
}

// The image as rows of letters: '.' black, '#' white (untouched), a letter a pixel of
// LetterPicture, '?' anything else.
QStringList Grid(const QImage& image) {
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) | 0xFF000000u;
            if (p == 0xFF000000u)
                row += u'.';
            else if (p == 0xFFFFFFFFu)
                row += u'#';
            else if (qGreen(p) == 0x11 && qBlue(p) == 0x22)
                row += QChar(u'a' + qRed(p) - 1);
            else
                row += u'?';
        }
        rows << row;
    }
    return rows;
}

QStringList Rows(std::initializer_list<const char*> rows) {
    QStringList out;
    for (const char* row : rows)
        out << QLatin1String(row);
    return out;
}

QString Hex(quint32 pixel) {
    return QStringLiteral("%1").arg(pixel, 8, 16, QLatin1Char('0'));
}

QRect Ink(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                ink |= QRect(x, y, 1, 1);
    return ink;
}
} // namespace

class TestFrameComposer : public QObject {
    Q_OBJECT
private slots:
    void placesTheRollInTheViewport_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("viewport");
        QTest::addColumn<int>("rollTop");
        QTest::addColumn<RollPlacement>("expected");
        const QSize picture(100, 300);
        QTest::newRow("roll top in the viewport")
            << picture << QSize(80, 50) << 30 << RollPlacement{QRect(0, 0, 80, 20), QPoint(0, 30)};
        QTest::newRow("roll top at the viewport's top")
            << picture << QSize(80, 50) << 0 << RollPlacement{QRect(0, 0, 80, 50), QPoint(0, 0)};
        QTest::newRow("mid-roll") << picture << QSize(80, 50) << -120
                                  << RollPlacement{QRect(0, 120, 80, 50), QPoint(0, 0)};
        QTest::newRow("the roll's end inside")
            << picture << QSize(80, 50) << -280
            << RollPlacement{QRect(0, 280, 80, 20), QPoint(0, 0)};
        QTest::newRow("last row") << picture << QSize(80, 50) << -299
                                  << RollPlacement{QRect(0, 299, 80, 1), QPoint(0, 0)};
        QTest::newRow("gone above") << picture << QSize(80, 50) << -300 << RollPlacement{};
        QTest::newRow("still below") << picture << QSize(80, 50) << 50 << RollPlacement{};
        QTest::newRow("first row")
            << picture << QSize(80, 50) << 49 << RollPlacement{QRect(0, 0, 80, 1), QPoint(0, 49)};
        QTest::newRow("picture narrower than the viewport")
            << QSize(60, 300) << QSize(80, 50) << -10
            << RollPlacement{QRect(0, 10, 60, 50), QPoint(0, 0)};
        QTest::newRow("empty viewport") << picture << QSize(0, 0) << 0 << RollPlacement{};
    }
    void placesTheRollInTheViewport() {
        QFETCH(QSize, picture);
        QFETCH(QSize, viewport);
        QFETCH(int, rollTop);
        QFETCH(RollPlacement, expected);
        const RollPlacement got = PlaceRoll(picture, viewport, rollTop);
        QCOMPARE(got.isEmpty(), expected.isEmpty());
        if (!expected.isEmpty()) {
            QCOMPARE(got.source, expected.source);
            QCOMPARE(got.target, expected.target);
        }
    }

    // The frame black, the picture's rows and columns at whole device pixels inside the
    // viewport and nothing outside the frame touched, on targets of pixel ratio 1 and 2.
    void composesAFrame_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QRectF>("frame");    // in the painter's coordinates
        QTest::addColumn<QRectF>("viewport"); // in device pixels
        QTest::addColumn<int>("rollTop");
        QTest::addColumn<QStringList>("expected");
        // The picture is 3 x 4: abc / def / ghi / jkl.
        QTest::newRow("roll top inside") << 1.0 << QRectF(1, 1, 6, 6) << QRectF(2, 2, 4, 4) << 1
                                         << Rows({"########", //
                                                  "#......#", //
                                                  "#......#", //
                                                  "#.abc..#", //
                                                  "#.def..#", //
                                                  "#.ghi..#", //
                                                  "#......#", //
                                                  "########"});
        QTest::newRow("mid-roll, cut to the viewport")
            << 1.0 << QRectF(0, 0, 8, 8) << QRectF(3, 2, 2, 2) << -1
            << Rows({"........", //
                     "........", //
                     "...de...", //
                     "...gh...", //
                     "........", //
                     "........", //
                     "........", //
                     "........"});
        QTest::newRow("the end inside") << 1.0 << QRectF(0, 1, 8, 6) << QRectF(0, 1, 8, 6) << -2
                                        << Rows({"########", //
                                                 "ghi.....", //
                                                 "jkl.....", //
                                                 "........", //
                                                 "........", //
                                                 "........", //
                                                 "........", //
                                                 "########"});
        // The viewport wider than the frame: the picture is drawn where it stands, the
        // frame black around it, and nothing else beside the frame touched.
        QTest::newRow("viewport wider than the frame")
            << 1.0 << QRectF(2, 0, 4, 8) << QRectF(0, 1, 8, 6) << -1
            << Rows({"##....##", //
                     "def...##", //
                     "ghi...##", //
                     "jkl...##", //
                     "##....##", //
                     "##....##", //
                     "##....##", //
                     "##....##"});
        QTest::newRow("the picture's top row at the frame's bottom")
            << 1.0 << QRectF(0, 0, 8, 8) << QRectF(4, 0, 4, 8) << 7
            << Rows({"........", //
                     "........", //
                     "........", //
                     "........", //
                     "........", //
                     "........", //
                     "........", //
                     "....abc."});
        QTest::newRow("gone") << 1.0 << QRectF(0, 0, 8, 8) << QRectF(1, 1, 4, 4) << -4
                              << QStringList(8, QStringLiteral("........"));
        // The frame is given in logical pixels (2 x 2 of them), the viewport in device
        // pixels.
        QTest::newRow("pixel ratio 2") << 2.0 << QRectF(0, 0, 2, 2) << QRectF(1, 0, 3, 3) << 0
                                       << Rows({".abc####", //
                                                ".def####", //
                                                ".ghi####", //
                                                "....####", //
                                                "########", //
                                                "########", //
                                                "########", //
                                                "########"});
    }
    void composesAFrame() {
        QFETCH(qreal, ratio);
        QFETCH(QRectF, frame);
        QFETCH(QRectF, viewport);
        QFETCH(int, rollTop);
        QFETCH(QStringList, expected);
        QImage target(8, 8, QImage::Format_RGB32);
        target.fill(Qt::white);
        target.setDevicePixelRatio(ratio);
        {
            QPainter painter(&target);
            // A transform of the painter's own is undone: the rects are device pixels.
            painter.translate(0.5, 0.25);
            ComposeFrame(painter, LetterPicture(3, 4),
                         painter.deviceTransform().mapRect(frame.translated(-0.5, -0.25)), viewport,
                         rollTop);
        }
        target.setDevicePixelRatio(1);
        QCOMPARE(Grid(target), expected);
    }

    // The roll's picture is drawn a label at a time, as frames come to show them: every
    // frame on the way, and the whole picture in the end, are those of the roll drawn at
    // once (the layout's own drawing, black around it), whatever order the rows come in.
    void picturesDrawnInPartsAreDrawnWhole_data() {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QList<int>>("rollTops");
        // Before each frame, the rows of the next two screens drawn ahead a line at a time
        // (the least a call with no time left draws).
        QTest::addColumn<bool>("lineByLineAhead");
        const QList<int> downTheRoll = {400, 190, 60, -40, -300, -520, -1000};
        QTest::newRow("scale 1, down the roll") << 1.0 << downTheRoll << false;
        QTest::newRow("1080p, down the roll")
            << 1080.0 / 212 << QList<int>{1080, 950, -700} << false;
        QTest::newRow("scale 2.37, from the end back up")
            << 2.37 << QList<int>{-3000, -900, -10} << false;
        QTest::newRow("scale 1, one row at a time")
            << 1.0 << QList<int>{150, 149, 148, 147} << false;
        QTest::newRow("scale 1, line by line ahead") << 1.0 << downTheRoll << true;
        QTest::newRow("1080p, line by line ahead")
            << 1080.0 / 212 << QList<int>{1080, 950, 300, -700} << true;
        QTest::newRow("scale 2.37, line by line ahead")
            << 2.37 << QList<int>{500, 120, -400, -1500} << true;
    }
    void picturesDrawnInPartsAreDrawnWhole() {
        QFETCH(qreal, scale);
        QFETCH(QList<int>, rollTops);
        QFETCH(bool, lineByLineAhead);
        Script script;
        script.AreaCount = 6;
        for (int n = 1; n <= 6; ++n) {
            ScriptArea& area = script.area(n);
            area.Alignment = n % 3;
            // Text taller and wider than the slot, so that every label reaches its edges.
            area.Text = QStringLiteral("Directed by\r\nFirstname Lastname %1 with a line too long "
                                       "for one slot\r\nMusic\r\nSomeone\r\nEnd")
                            .arg(n);
            area.FontName = QStringLiteral("DejaVu Sans");
            area.FontSize = n == 4 ? 40 : 10 + 3 * n;
            area.Italic = n % 2 ? -1 : 0;
            area.Underline = n == 2 ? -1 : 0;
            area.Colour = n == 3 ? 0x0000FFFF : 0x00FFFFFF;
        }
        script.area(5).Text.clear(); // an empty label between two with text
        const RollLayout drawn(LabelsOfScript(script), scale);
        FrameComposer composer(RollLayout(LabelsOfScript(script), scale));
        QImage whole(composer.pictureSize(), QImage::Format_RGB32);
        whole.fill(Qt::black);
        {
            QPainter painter(&whole);
            drawn.drawRoll(painter, QPointF(0, 0), QRectF(whole.rect()));
        }
        const QSize viewport = (QSizeF(ViewportPixels()) * scale).toSize();
        const QRect frame(QPoint(0, 0), viewport + QSize(20, 0));
        const QRect inFrame(QPoint(10, 0), viewport);
        int calls = 0;
        for (int top : rollTops) {
            if (lineByLineAhead)
                while (!composer.prepareRows(-top, 2 * viewport.height() - top, 0))
                    ++calls;
            QImage got(frame.size(), QImage::Format_RGB32);
            got.fill(Qt::white);
            {
                QPainter painter(&got);
                composer.compose(painter, QRectF(frame), QRectF(inFrame), top);
            }
            QImage want(frame.size(), QImage::Format_RGB32);
            want.fill(Qt::black);
            {
                QPainter painter(&want);
                painter.drawImage(inFrame.topLeft() + QPoint(0, top), whole);
                painter.fillRect(QRect(0, 0, inFrame.left(), frame.height()), Qt::black);
                painter.fillRect(QRect(inFrame.right() + 1, 0, 10, frame.height()), Qt::black);
            }
            QVERIFY2(got == want, qPrintable(QStringLiteral("the frame at roll top %1").arg(top)));
        }
        // (Each label has several lines: drawn ahead, they took a call each.)
        if (lineByLineAhead)
            QVERIFY(calls > 6);
        QVERIFY(composer.picture() == whole);
    }

    // Drawn ahead with no time left, a call draws one part of a line of large glyphs (or
    // one band of black), never a whole line (at 4K one line takes longer than a refresh);
    // the label drawn so is the label drawn at once, underlined and struck through too.
    void aCallWithNoTimeLeftDrawsOnePartOfALine_data() {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<bool>("decorated");
        QTest::newRow("1080p") << 1080.0 / 212 << false;
        QTest::newRow("4K") << 2160.0 / 212 << false;
        QTest::newRow("1080p, underlined and struck through") << 1080.0 / 212 << true;
        QTest::newRow("4K, underlined and struck through") << 2160.0 / 212 << true;
    }
    void aCallWithNoTimeLeftDrawsOnePartOfALine() {
        QFETCH(qreal, scale);
        QFETCH(bool, decorated);
        Script script = OneWhiteArea(
            QStringLiteral("Directed by\r\nFirstname Lastname\r\nAnother Person of Note"),
            QStringLiteral("Liberation Serif"));
        ScriptArea& area = script.area(1);
        area.Underline = decorated ? -1 : 0;
        area.Strikethrough = decorated ? -1 : 0;
        const RollLayout drawn(LabelsOfScript(script), scale);
        // What the label's lines hold: letters, most of them a part of their own (letters
        // whose edges share a column of pixels are one).
        int letters = 0;
        for (const LabelLine& line : drawn.lines(1))
            letters += int(std::count_if(line.text.begin(), line.text.end(),
                                         [](QChar c) { return c.isLetter(); }));
        QCOMPARE(letters, 46);
        FrameComposer composer(RollLayout(LabelsOfScript(script), scale));
        const QRect slot = drawn.slotRect(1).toAlignedRect();
        int calls = 1;
        while (!composer.prepareRows(slot.top(), slot.bottom() + 1, 0))
            ++calls;
        const int bands = (slot.height() + 2 + 63) / 64 + 1;
        QVERIFY2(calls >= bands + letters / 2, qPrintable(QString::number(calls)));
        // The slot's rows (all the 4K picture would take is 190 MB).
        const QSize rows(composer.pictureSize().width(), slot.height());
        QImage whole(rows, QImage::Format_RGB32);
        whole.fill(Qt::black);
        {
            QPainter painter(&whole);
            drawn.drawRoll(painter, QPointF(0, -slot.top()), QRectF(whole.rect()));
        }
        QImage got(rows, QImage::Format_RGB32);
        got.fill(Qt::white);
        {
            QPainter painter(&got);
            composer.compose(painter, QRectF(got.rect()), QRectF(got.rect()), -slot.top());
        }
        QVERIFY(got == whole);
    }

    // The tint of a label's colour at each coverage, over black and on its own.
    void shadesItsColour_data() {
        QTest::addColumn<int>("over");
        QTest::addColumn<int>("coverage");
        QTest::addColumn<quint32>("pixel");
        const int black = int(InkOver::Black), nothing = int(InkOver::Nothing);
        QTest::newRow("black, none") << black << 0 << 0xFF000000u;
        QTest::newRow("black, faint") << black << 1 << 0xFF010000u;
        QTest::newRow("black, rounded to nearest") << black << 2 << 0xFF020100u;
        QTest::newRow("black, half") << black << 128 << 0xFF804000u;
        QTest::newRow("black, whole") << black << 255 << 0xFFFF7F00u;
        QTest::newRow("straight, none") << nothing << 0 << 0x00FF7F00u;
        QTest::newRow("straight, half") << nothing << 128 << 0x80FF7F00u;
        QTest::newRow("straight, whole") << nothing << 255 << 0xFFFF7F00u;
    }
    void shadesItsColour() {
        QFETCH(int, over);
        QFETCH(int, coverage);
        QFETCH(quint32, pixel);
        const InkShade shade = ShadeOf(QColor(255, 127, 0), InkOver(over));
        QCOMPARE(Hex(shade[std::size_t(coverage)]), Hex(pixel));
    }

    // A label's ink placed at a whole-pixel offset, cut at the clip and at the frame.
    void placesInk_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRect>("clip");
        QTest::addColumn<QStringList>("expected");
        // Coverage 1..12 in rows of four; the shade makes coverage c the letter of c.
        QTest::newRow("inside") << QPoint(1, 1) << QRect(0, 0, 6, 5)
                                << Rows({"######", //
                                         "#abcd#", //
                                         "#efgh#", //
                                         "#ijkl#", //
                                         "######"});
        QTest::newRow("clipped") << QPoint(1, 1) << QRect(2, 2, 2, 5)
                                 << Rows({"######", //
                                          "######", //
                                          "##fg##", //
                                          "##jk##", //
                                          "######"});
        QTest::newRow("past the frame's corner") << QPoint(-1, 3) << QRect(0, 0, 6, 5)
                                                 << Rows({"######", //
                                                          "######", //
                                                          "######", //
                                                          "bcd###", //
                                                          "fgh###"});
        QTest::newRow("off the frame")
            << QPoint(6, 0) << QRect(0, 0, 6, 5) << QStringList(5, QStringLiteral("######"));
    }
    void placesInk() {
        QFETCH(QPoint, at);
        QFETCH(QRect, clip);
        QFETCH(QStringList, expected);
        LabelInk::Ink ink;
        ink.coverage = QImage(4, 3, QImage::Format_Alpha8);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                ink.coverage.scanLine(y)[x] = uchar(1 + y * 4 + x);
        InkShade shade{};
        for (int c = 0; c < 256; ++c)
            shade[std::size_t(c)] = qRgb(c, 0x11, 0x22);
        QImage frame(6, 5, QImage::Format_RGB32);
        frame.fill(Qt::white);
        PlaceInk(frame, ink, shade, at, clip);
        QCOMPARE(Grid(frame), expected);
    }

    // BT.709 in limited range: the standard values of white and the primaries, and half
    // of white's luma.
    void shadesItsColourInYuv_data() {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("cb");
        QTest::addColumn<int>("cr");
        QTest::newRow("white") << QColor(255, 255, 255) << 235 << 128 << 128;
        QTest::newRow("red") << QColor(255, 0, 0) << 63 << 102 << 240;
        QTest::newRow("green") << QColor(0, 255, 0) << 173 << 42 << 26;
        QTest::newRow("blue") << QColor(0, 0, 255) << 32 << 240 << 118;
    }
    void shadesItsColourInYuv() {
        QFETCH(QColor, colour);
        QFETCH(int, y);
        QFETCH(int, cb);
        QFETCH(int, cr);
        const InkShadeYuv shade = ShadeOfYuv(colour);
        QCOMPARE(int(shade.y[255]), y);
        QCOMPARE(int(shade.cb[1020]), cb);
        QCOMPARE(int(shade.cr[1020]), cr);
        QCOMPARE(int(shade.y[0]), 16);
        QCOMPARE(int(shade.cb[0]), 128);
        QCOMPARE(int(shade.cr[0]), 128);
        if (colour == Qt::white)
            QCOMPARE(int(shade.y[128]), 126);
    }

    // A label's ink in a yuv420p frame: luma by each pixel, chroma by the sum of each 2x2
    // block, whether the ink starts on an even column or an odd one.
    void placesInkInYuv_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QStringList>("luma");   // '.' 16, 'R' red's 63
        QTest::addColumn<QStringList>("chroma"); // '.' 128/128, 'R' 102/240, 'h' 115/184
        QTest::newRow("even") << QPoint(0, 0)
                              << Rows({"........", "........", "..RR....", "..RR....", "........",
                                       "........", "........", "........"})
                              << Rows({"....", ".R..", "....", "...."});
        QTest::newRow("odd column") << QPoint(1, 0)
                                    << Rows({"........", "........", "...RR...", "...RR...",
                                             "........", "........", "........", "........"})
                                    << Rows({"....", ".hh.", "....", "...."});
        QTest::newRow("odd row") << QPoint(0, 1)
                                 << Rows({"........", "........", "........", "..RR....",
                                          "..RR....", "........", "........", "........"})
                                 << Rows({"....", ".h..", ".h..", "...."});
        QTest::newRow("clipped at the frame's top")
            << QPoint(0, -2)
            << Rows({"..RR....", "..RR....", "........", "........", "........", "........",
                     "........", "........"})
            << Rows({".R..", "....", "....", "...."});
    }
    void placesInkInYuv() {
        QFETCH(QPoint, at);
        QFETCH(QStringList, luma);
        QFETCH(QStringList, chroma);
        // Two by two pixels of full coverage inside a clear margin of two.
        LabelInk::Ink ink;
        ink.coverage = QImage(6, 6, QImage::Format_Alpha8);
        ink.coverage.fill(0);
        for (int y = 2; y < 4; ++y)
            for (int x = 2; x < 4; ++x)
                ink.coverage.scanLine(y)[x] = 255;
        ink.inner = QRect(2, 2, 2, 2);
        std::vector<quint8> y(64, 16), cb(16, 128), cr(16, 128);
        Yuv420Planes planes;
        planes.data = {y.data(), cb.data(), cr.data()};
        planes.stride = {8, 4, 4};
        PlaceInkYuv420(planes, ink, ShadeOfYuv(QColor(255, 0, 0)), at, QRect(0, 0, 8, 8));
        QStringList gotLuma, gotChroma;
        for (int row = 0; row < 8; ++row) {
            QString line;
            for (int x = 0; x < 8; ++x) {
                const int v = y[std::size_t(row * 8 + x)];
                line += v == 16 ? u'.' : v == 63 ? u'R' : u'?';
            }
            gotLuma << line;
        }
        for (int row = 0; row < 4; ++row) {
            QString line;
            for (int x = 0; x < 4; ++x) {
                const int b = cb[std::size_t(row * 4 + x)], r = cr[std::size_t(row * 4 + x)];
                line += b == 128 && r == 128   ? u'.'
                        : b == 102 && r == 240 ? u'R'
                        : b == 115 && r == 184 ? u'h'
                                               : u'?';
            }
            gotChroma << line;
        }
        QCOMPARE(gotLuma, luma);
        QCOMPARE(gotChroma, chroma);
    }

    // A label drawn by the composer stands where a plain QPainter draw of the same text
    // in the same font puts it: the slot's corner, the scale, the roll's top and the
    // viewport's place in the frame.
    void composedTextStandsWhereQPainterDrawsIt_data() {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<int>("rollTop");
        QTest::newRow("scale 1") << 1.0 << -5;
        QTest::newRow("scale 2") << 2.0 << -17;
        QTest::newRow("scale 3, roll top below the viewport's top") << 3.0 << 6;
    }
    void composedTextStandsWhereQPainterDrawsIt() {
        QFETCH(qreal, scale);
        QFETCH(int, rollTop);
        Script script = OneWhiteArea(QStringLiteral("Hxl"), QStringLiteral("DejaVu Sans"));
        const ScriptArea& area = script.area(1);
        FrameComposer composer(RollLayout(LabelsOfScript(script), scale));

        // The slot of label 1 is 60 twips (4 px) from the roll's left, 180 (12 px) from
        // its top.
        QFont font = ScriptFont(LookOfArea(area));
        font.setHintingPreference(QFont::PreferNoHinting);
        QImage plain(int(100 * scale), int(60 * scale), QImage::Format_RGB32);
        plain.setDotsPerMeterX(3780);
        plain.setDotsPerMeterY(3780);
        plain.fill(Qt::black);
        {
            QPainter painter(&plain);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.scale(scale, scale);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(QPointF(4, 12 + QFontMetricsF(font, &plain).ascent()), area.Text);
        }
        const QRect expected = Ink(plain);
        QVERIFY(!expected.isEmpty());

        const QRect frame(0, 0, int(140 * scale), int(80 * scale));
        const QRect viewport(int(10 * scale), int(7 * scale), int(110 * scale), int(60 * scale));
        QImage target(frame.size(), QImage::Format_RGB32);
        target.fill(Qt::white);
        {
            QPainter painter(&target);
            composer.compose(painter, QRectF(frame), QRectF(viewport), rollTop);
        }
        // Nothing but black outside the viewport.
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                if (!viewport.contains(x, y))
                    QCOMPARE(Hex(target.pixel(x, y)), Hex(0xFF000000u));
        const QRect got = Ink(target);
        const QRect want = expected.translated(viewport.topLeft() + QPoint(0, rollTop));
        const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
        QVERIFY2(near(got.left(), want.left()) && near(got.top(), want.top()) &&
                     near(got.right(), want.right()) && near(got.bottom(), want.bottom()),
                 qPrintable(QStringLiteral("ink at %1,%2 %3x%4, a QPainter draw at %5,%6 %7x%8")
                                .arg(got.x())
                                .arg(got.y())
                                .arg(got.width())
                                .arg(got.height())
                                .arg(want.x())
                                .arg(want.y())
                                .arg(want.width())
                                .arg(want.height())));
    }
};

ROLLVANE_GUI_TEST_MAIN(TestFrameComposer)
#include "tst_framecomposer.moc"
