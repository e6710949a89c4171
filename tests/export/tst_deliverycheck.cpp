#include "tests/testsupport.h"

#include "core/model/script.h"
#include "core/model/scriptfile.h"
#include "core/roll/rollrenderer.h"
#include "export/deliverycheck.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

using namespace rollvane;

namespace {
ScriptArea Area(const QString& text, int size = 24, int colour = 255, int alignment = 2) {
    ScriptArea a;
    a.Text = text;
    a.FontName = QStringLiteral("Liberation Sans");
    a.FontSize = int16_t(size);
    a.Colour = colour;
    a.Alignment = int16_t(alignment);
    return a;
}

Script OneArea(const ScriptArea& area, int interval = 100) {
    Script s;
    s.AreaCount = 1;
    s.ScrollInterval = int16_t(interval);
    s.area(1) = area;
    return s;
}

// Eight lines of 12 points: Liberation Sans is 1.117 em from ascent to descent with a
// line gap of 0.033 em, so at 16 px a line is 17.9 px and the next starts 18.4 px
// below; the slot is 1455 twips, 97 px: lines 1 to 5 end by 91.5 px, line 6 would end at
// 109.9. Three lines are never shown whole.
const QString EightLines =
    QStringLiteral("Cast\r\nAnna Berg\r\nCarl Dahl\r\nEva Fors\r\nGustav Holm\r\nJane Doe as the "
                   "Grip\r\nKarl Lund\r\nMaria Nord");

using Rules = QList<int>;
Rules R(std::initializer_list<DeliveryRule> rules) {
    Rules out;
    for (DeliveryRule r : rules)
        out << int(r);
    return out;
}
} // namespace

Q_DECLARE_METATYPE(Script)

class TestDeliveryCheck : public QObject {
    Q_OBJECT
private slots:
    // Small scripts in several frames: the rules each must break and those it must not.
    void rules_data() {
        QTest::addColumn<Script>("script");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<Rules>("must");
        QTest::addColumn<Rules>("mustNot");
        using D = DeliveryRule;
        const Script eight = OneArea(Area(EightLines, 12, 0xFFFFFF, 0));
        QTest::newRow("cut off at 1080p") << eight << QSize(1920, 1080) << false << R({D::CutOff})
                                          << R({D::TooSmall, D::TooFast, D::HardToRead});
        QTest::newRow("cut off at 360p, the same lines")
            << eight << QSize(640, 360) << false << R({D::CutOff}) << R({D::TooSmall});
        const Script fits = OneArea(Area(QStringLiteral("Cast\r\nAnna Berg"), 12, 0xFFFFFF));
        QTest::newRow("clean") << fits << QSize(1920, 1080) << false << R({})
                               << R({D::CutOff, D::TooSmall, D::TooFast, D::OutsideSafeArea,
                                     D::HardToRead, D::NoFont});
        // A capital of 4 points is 5.33 px x 0.688 = 3.7 px at 96 dpi, under the 3.93 px
        // that 20 px in 1080 is of the 212-px viewport; 6 points is 5.5 px.
        QTest::newRow("4 points too small at 1080p")
            << OneArea(Area(QStringLiteral("Grip"), 4)) << QSize(1920, 1080) << false
            << R({D::TooSmall}) << R({D::CutOff});
        QTest::newRow("4 points too small at 720p")
            << OneArea(Area(QStringLiteral("Grip"), 4)) << QSize(1280, 720) << false
            << R({D::TooSmall}) << R({});
        QTest::newRow("6 points large enough")
            << OneArea(Area(QStringLiteral("Grip"), 6)) << QSize(1920, 1080) << false << R({})
            << R({D::TooSmall});
        // Speed +10 (5 ms ticks): 5000 twips/s x 1080 / 3180 = 1698 px/s, 57 px a frame at
        // 1080p30; a 24-point line is 182 px of the 972 title-safe rows: 14 frames.
        QTest::newRow("speed +10 too fast")
            << OneArea(Area(QStringLiteral("THE END")), 5) << QSize(1920, 1080) << false
            << R({D::TooFast}) << R({D::TooSmall});
        // The viewport is 1411 px wide at 1080: inside 16:9's title-safe 96..1824 but not
        // 4:3's 72..1368, where a line across the whole label reaches 20..1371.
        const Script wide = OneArea(
            Area(QStringLiteral("A very long line of names that goes right across the area"), 12,
                 0xFFFFFF, 0));
        QTest::newRow("wide line inside 16:9")
            << wide << QSize(1920, 1080) << false << R({}) << R({D::OutsideSafeArea});
        QTest::newRow("wide line outside 4:3")
            << wide << QSize(1440, 1080) << false << R({D::OutsideSafeArea}) << R({});
        QTest::newRow("centred short line inside 4:3")
            << fits << QSize(1440, 1080) << false << R({}) << R({D::OutsideSafeArea});
        // Blue (0xFF0000 is BBGGRR): luminance 0.0722, (0.0722 + 0.05) / 0.05 = 2.44.
        const Script blue = OneArea(Area(QStringLiteral("Grip"), 24, 0xFF0000));
        QTest::newRow("blue on black")
            << blue << QSize(1920, 1080) << false << R({D::HardToRead}) << R({});
        QTest::newRow("blue over footage depends on it")
            << blue << QSize(1920, 1080) << true << R({}) << R({D::HardToRead});
        QTest::newRow("red on black is readable")
            << OneArea(Area(QStringLiteral("Grip"), 24, 0x0000FF)) << QSize(1920, 1080) << false
            << R({}) << R({D::HardToRead});
        QTest::newRow("no font") << OneArea(Area(QStringLiteral("Music ") +
                                                 QString::fromUcs4(U"\U0010FFFD\U0010FFFC")))
                                 << QSize(1920, 1080) << false << R({D::NoFont}) << R({D::CutOff});
    }
    void rules() {
        QFETCH(Script, script);
        QFETCH(QSize, frame);
        QFETCH(bool, transparent);
        QFETCH(Rules, must);
        QFETCH(Rules, mustNot);
        ExportSettings settings;
        settings.size = frame;
        settings.background = transparent ? ExportBackground::Transparent : ExportBackground::Black;
        const ResultOf<DeliveryReport> report = CheckDelivery(script, settings);
        QVERIFY2(report.ok(), qPrintable(report.error()));
        QCOMPARE(int(report->areas.size()), 1);
        const AreaDelivery& a = report->areas.front();
        const QString list = report->lines().join(u'\n');
        for (int rule : must)
            QVERIFY2(a.breaks(DeliveryRule(rule)), qPrintable(list));
        for (int rule : mustNot)
            QVERIFY2(!a.breaks(DeliveryRule(rule)), qPrintable(list));
        QCOMPARE(report->exitCode(), must.isEmpty() ? 0 : 3);
        QCOMPARE(int(a.warnings.size()), int(must.size()));
    }

    // The cut-off case in detail: how many lines, which comes first, what is said.
    void cutOffNamesTheFirstLineCut() {
        ExportSettings settings;
        const ResultOf<DeliveryReport> report =
            CheckDelivery(OneArea(Area(EightLines, 12, 0xFFFFFF, 0)), settings);
        const AreaDelivery& a = report->areas.front();
        QCOMPARE(a.lines, 8);
        QCOMPARE(a.cutLines, 3);
        QCOMPARE(a.firstCut, QStringLiteral("Jane Doe as the Grip"));
        QVERIFY2(report->lines().join(u'\n').contains(QStringLiteral(
                     "area 1: Cut off: 3 of 8 lines never shown whole (the slot cuts them), "
                     "the first \"Jane Doe as the Grip\"")),
                 qPrintable(report->lines().join(u'\n')));
    }

    // Figures against values worked out independently.
    void figures() {
        // WCAG 2: white 21:1, pure red 5.25:1, pure blue 2.44:1; #777777 has luminance
        // ((0.4667 + 0.055) / 1.055)^2.4 = 0.1845: 4.69:1 (and 4.48:1 against white).
        QCOMPARE(qRound(ContrastAgainstBlack(Qt::white) * 100), 2100);
        QCOMPARE(qRound(ContrastAgainstBlack(QColor(255, 0, 0)) * 100), 525);
        QCOMPARE(qRound(ContrastAgainstBlack(QColor(0, 0, 255)) * 100), 244);
        QCOMPARE(qRound(ContrastAgainstBlack(QColor(0x77, 0x77, 0x77)) * 100), 469);

        ExportSettings settings;
        settings.size = QSize(1920, 1080);
        const ResultOf<DeliveryReport> fast =
            CheckDelivery(OneArea(Area(QStringLiteral("THE END")), 5), settings);
        // (972 - 182) / 57 = 13.9: 13 or 14 frames of 30 per second.
        QVERIFY2(fast->areas.front().safeSeconds >= 13 / 30.0 - 1e-9 &&
                     fast->areas.front().safeSeconds <= 14 / 30.0 + 1e-9,
                 qPrintable(QString::number(fast->areas.front().safeSeconds)));
        // Liberation Sans' capitals are 1409/2048 em: 24 points at 1080 are 32 px x 0.688 x
        // 1080 / 212.
        QVERIFY(std::abs(fast->areas.front().capHeight - 32 * 1409.0 / 2048 * 1080 / 212) < 0.5);
        QCOMPARE(fast->areas.front().minCapHeight, 20.0);
    }

    // Underlines drawn thinner than 2 px flicker on interlaced screens: 12 points' 1.17 px
    // at 96 dpi are 1.99 px in a frame 360 high, 3.2 px at 576 lines.
    void flickerOnlyWhenInterlaced_data() {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<bool>("interlaced");
        QTest::addColumn<bool>("flickers");
        QTest::newRow("360 lines interlaced") << QSize(640, 360) << true << true;
        QTest::newRow("360 lines progressive") << QSize(640, 360) << false << false;
        QTest::newRow("576 lines interlaced") << QSize(720, 576) << true << false;
    }
    void flickerOnlyWhenInterlaced() {
        QFETCH(QSize, frame);
        QFETCH(bool, interlaced);
        QFETCH(bool, flickers);
        ScriptArea underlined = Area(QStringLiteral("Grip"), 12, 0xFFFFFF);
        underlined.Underline = -1;
        ExportSettings settings;
        settings.size = frame;
        settings.rate = {25, 1};
        settings.fields = interlaced ? ExportFields::TopFirst : ExportFields::Progressive;
        const ResultOf<DeliveryReport> report = CheckDelivery(OneArea(underlined), settings);
        QVERIFY2(report.ok(), qPrintable(report.error()));
        QCOMPARE(report->areas.front().breaks(DeliveryRule::FlickersInterlaced), flickers);
        // Liberation Sans' underline is 150/2048 em: 1.17 px at 12 points and 96 dpi.
        QVERIFY(std::abs(report->areas.front().lineThickness -
                         16 * 150.0 / 2048 * frame.height() / 212) < 0.02);
    }

    // A held card counts its hold as time to read.
    void heldCardIsReadLonger() {
        ExportSettings settings;
        settings.size = QSize(1920, 1080);
        settings.motion = ExportMotion::Duration;
        settings.durationSeconds = 10;
        const Script s = OneArea(Area(QStringLiteral("THE END")), 5);
        settings.hold = ExportHold::Seconds;
        settings.holdSeconds = 4;
        const ResultOf<DeliveryReport> held = CheckDelivery(s, settings);
        QVERIFY2(held.ok(), qPrintable(held.error()));
        QVERIFY(held->areas.front().safeSeconds >= 4);
        QVERIFY(!held->areas.front().breaks(DeliveryRule::TooFast));
    }

    // The README shows the check of its own sample: the command gives exactly that.
    void readmeSample() {
        QFile readme(test::SourceDir() + QStringLiteral("/README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        const QString command =
            QStringLiteral("rollvane --check docs/export-sample.json --size 1080x1080 --fps 60");
        const qsizetype at = text.indexOf(command + QLatin1Char('\n'));
        QVERIFY2(at >= 0, "the README no longer shows the sample's check");
        const QString fence = QStringLiteral("```text\n");
        const qsizetype from = text.indexOf(fence, at) + fence.size();
        const qsizetype to = text.indexOf(QStringLiteral("```"), from);
        QVERIFY(from >= fence.size() && to > from);
        QProcess p;
        p.setWorkingDirectory(test::SourceDir());
        p.start(QStringLiteral(ROLLVANE_EXE), command.split(u' ').mid(1));
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), text.mid(from, to - from));
        QCOMPARE(p.exitCode(), 3);
    }

    // The command: its exit codes and the list on standard output.
    void command_data() {
        QTest::addColumn<Script>("script");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("printed");
        QTest::newRow("clean") << OneArea(Area(QStringLiteral("THE END"), 24, 0xFFFFFF))
                               << QStringList() << 0 << QStringLiteral("no warnings");
        QTest::newRow("warnings") << OneArea(Area(EightLines, 12, 0xFF0000, 0))
                                  << QStringList{QStringLiteral("--size"),
                                                 QStringLiteral("1280x720")}
                                  << 3 << QStringLiteral("2 warnings");
        QTest::newRow("bad option")
            << OneArea(Area(QStringLiteral("THE END")))
            << QStringList{QStringLiteral("--fps"), QStringLiteral("fast")} << 1 << QString();
        // 30 frames, 15 of them the card: too few to reach it at the player's step.
        QTest::newRow("too short to reach the card")
            << OneArea(Area(QStringLiteral("THE END")))
            << QStringList{QStringLiteral("--duration"), QStringLiteral("1"),
                           QStringLiteral("--hold")}
            << 1 << QString();
    }
    void command() {
        QFETCH(Script, script);
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QString, printed);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("credits.rvs"));
        QVERIFY(SaveScriptFile(path, script).ok());
        QProcess p;
        p.start(QStringLiteral(ROLLVANE_EXE),
                QStringList{QStringLiteral("--check"), path} + options);
        QVERIFY(p.waitForFinished(60000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), exitCode);
        if (exitCode == 1) {
            QCOMPARE(err.count(u'\n'), 1);
            QVERIFY2(err.startsWith(QStringLiteral("rollvane: ")), qPrintable(err));
            QVERIFY(out.isEmpty());
        } else {
            QVERIFY2(err.isEmpty(), qPrintable(err));
            QVERIFY2(out.contains(QStringLiteral("area 1: ")), qPrintable(out));
            QVERIFY2(out.trimmed().endsWith(printed), qPrintable(out));
        }
    }
};

ROLLVANE_GUI_TEST_MAIN(TestDeliveryCheck)
#include "tst_deliverycheck.moc"
