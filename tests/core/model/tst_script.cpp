// The script's own operations and the speed table.

#include "core/model/script.h"
#include "core/model/speedtable.h"
#include "tests/core/model/scriptfixtures.h"
#include "tests/testsupport.h"

#include <QCoreApplication>

#include <optional>

using namespace rollvane;
using namespace rollvane::test;
using namespace Qt::StringLiterals;

// Lets the data tables below hold a ScriptArea in a column and QFETCH take it out again.
Q_DECLARE_METATYPE(rollvane::ScriptArea)

class TestScript : public QObject {
    Q_OBJECT

private slots:
    void startStateIsAllZero();
    void resetGivesEveryAreaRed();
    void fillAreaDefaults_data();
    void fillAreaDefaults();
    void roundFontSize_data();
    void roundFontSize();
    void areaNumbersAreClamped();
    void speedTable_data();
    void speedTable();
};

void TestScript::startStateIsAllZero() {
    const Script s;
    QCOMPARE(s.AreaCount, int16_t(0));
    QCOMPARE(s.ScrollInterval, int16_t(0));
    QCOMPARE(s.BlackBackground, int16_t(0));
    QCOMPARE(s.SoundActive, int16_t(0));
    QVERIFY(s.SoundFile.isEmpty());
    for (int n = 1; n <= MaxAreas; ++n) {
        QVERIFY(s.area(n) == ScriptArea{});
        // Colour and FontName are also checked by value, because comparing with ScriptArea{} alone
        // would pass if the default area itself held something else.
        QCOMPARE(s.area(n).Colour, 0);
        QVERIFY(s.area(n).FontName.isEmpty());
    }
    QVERIFY(!s.soundEnabled());
}

void TestScript::resetGivesEveryAreaRed() {
    // Starting from a script with every area filled makes any field the reset misses show up.
    Script s = FilledScript();
    ResetScript(s);
    QCOMPARE(s.AreaCount, int16_t(1));
    QCOMPARE(s.ScrollInterval, int16_t(100));
    QCOMPARE(s.BlackBackground, int16_t(0));
    QCOMPARE(s.SoundActive, int16_t(0));
    QVERIFY(s.SoundFile.isEmpty());
    // Only the colour differs from a default area: after a reset the font name is still empty and
    // the size 0.
    ScriptArea red;
    red.Colour = 255;
    for (int n = 1; n <= MaxAreas; ++n)
        QVERIFY2(s.area(n) == red, qPrintable(Describe(s.area(n))));
}

void TestScript::fillAreaDefaults_data() {
    QTest::addColumn<ScriptArea>("area");
    QTest::addColumn<ScriptArea>("expected");

    // An empty font name and a zero size, Bold and Colour each get a default; alignment, text and
    // the other styles stay as they are.
    ScriptArea filled;
    filled.FontName = u"Arial"_s;
    filled.FontSize = 12;
    filled.Bold = -1;
    filled.Colour = 255;
    QTest::newRow("nothing set") << ScriptArea{} << filled;

    // Non-bold black cannot be told from unset: it becomes bold red.
    ScriptArea black;
    // Name, size and the three styles are set here, so only Bold and Colour, both 0, may change.
    black.FontName = u"Courier New"_s;
    black.FontSize = 9;
    black.Italic = -1;
    black.Underline = -1;
    black.Strikethrough = -1;
    ScriptArea blackFilled = black;
    blackFilled.Bold = -1;
    blackFilled.Colour = 255;
    QTest::newRow("non-bold black") << black << blackFilled;

    ScriptArea set;
    set.Alignment = 1;
    set.Text = u"kept"_s;
    set.FontName = u"Times New Roman"_s;
    set.FontSize = 30;
    set.Bold = -1;
    set.Colour = 0x00FF00;
    QTest::newRow("all set") << set << set;

    // The test for unset is zero, not a sensible range: size -4 and colour -1 stay, and only the
    // empty font name is filled in.
    ScriptArea odd;
    odd.Bold = 1; // any non-zero counts as set
    odd.FontSize = -4;
    odd.Colour = -1;
    ScriptArea oddFilled = odd;
    oddFilled.FontName = u"Arial"_s;
    QTest::newRow("non-zero values stay") << odd << oddFilled;
}

void TestScript::fillAreaDefaults() {
    QFETCH(ScriptArea, area);
    QFETCH(ScriptArea, expected);
    FillAreaDefaults(area);
    QVERIFY2(area == expected, qPrintable(Describe(area)));
}

void TestScript::roundFontSize_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("rounded");
    // A half goes to the even neighbour; rounding halves up would give 11 here, while 11.5 gives
    // 12 either way.
    QTest::newRow("10.5 to even 10") << 10.5 << 10;
    QTest::newRow("11.5 to even 12") << 11.5 << 12;
    QTest::newRow("12.4") << 12.4 << 12;
    QTest::newRow("12.6") << 12.6 << 13;
    QTest::newRow("whole") << 24.0 << 24;
    // 1e9 does not fit in 16 bits, so the largest int16_t comes back instead of a wrapped value.
    QTest::newRow("too large") << 1e9 << 32767;
    // NaN compares false with every bound, so a range check by comparison alone would not catch
    // it.
    QTest::newRow("not a number") << std::nan("") << 0;
}

void TestScript::roundFontSize() {
    QFETCH(double, points);
    QFETCH(int, rounded);
    QCOMPARE(int(RoundFontSize(points)), rounded);
}

void TestScript::areaNumbersAreClamped() {
    Script s = FilledScript();
    // Comparing addresses proves that both numbers reach the same element; equal contents would
    // not.
    QCOMPARE(&s.area(0), &s.area(1));
    QCOMPARE(&s.area(-100), &s.area(1));
    QCOMPARE(&s.area(16), &s.area(15));
    QCOMPARE(&s.area(1 << 30), &s.area(15));
    // Guards against an area() that returns one element for every number.
    QVERIFY(&s.area(1) != &s.area(2));
    // The check is stricter than the access: area(0) yields an area, yet 0 is not an area number.
    QVERIFY(!isAreaNumber(0) && isAreaNumber(1) && isAreaNumber(15) && !isAreaNumber(16));
}

void TestScript::speedTable_data() {
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("interval");
    // The rows within the range follow 100 - 10 × speed, except this one, where that would give 0
    // and the table has 5.
    QTest::newRow("+10") << 10 << 5;
    QTest::newRow("+9") << 9 << 10;
    QTest::newRow("0") << 0 << 100;
    QTest::newRow("-10") << -10 << 200;
    QTest::newRow("above the range") << 11 << 5;
    QTest::newRow("below the range") << -11 << 200;
}

void TestScript::speedTable() {
    QFETCH(int, speed);
    QFETCH(int, interval);
    QCOMPARE(int(IntervalForSpeed(speed)), interval);
    // Clamped speeds have no way back: 11 gives interval 5, which belongs to speed 10.
    if (speed >= MinSpeed && speed <= MaxSpeed)
        QCOMPARE(SpeedForInterval(interval), std::optional<int>(speed));
    // 55 lies between the intervals of speeds 4 and 5, and it is refused, not rounded to the
    // nearer one.
    QCOMPARE(SpeedForInterval(55), std::nullopt);
    QCOMPARE(SpeedForInterval(0), std::nullopt);
}

ROLLVANE_CORE_TEST_MAIN(TestScript)
#include "tst_script.moc"
