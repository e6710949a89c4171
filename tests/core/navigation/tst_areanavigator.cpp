// The editor's moves, alignment rules and font choice, driven step by step without widgets.

#include "core/navigation/areanavigator.h"
#include "tests/testsupport.h"

#include <QCoreApplication>

using namespace rollvane;

namespace {

// Records what the navigator shows, as the window would.
class FakeView : public EditorView {
public:
    QString title;
    QString box;     // CR LF form, as the window hands it over
    int boxArea = 0; // whose text it is
    int forgotten = 0;
    TextLook look;
    TextLook textLook; // the look the text was handed over in
    int looksShown = 0;
    int states[3] = {-1, -1, -1};
    QList<int> stateOrder;
    QRect inverted;
    int repaints = 0;

    void showTitle(const QString& caption) override { title = caption; }
    QString typedText() const override { return box; }
    void showText(const QString& t, int area, const TextLook& l) override {
        box = t;
        boxArea = area;
        textLook = l;
    }
    void forgetAreaTexts() override { ++forgotten; }
    void showLook(const TextLook& l) override {
        look = l;
        ++looksShown;
    }
    void showAlignmentState(int b, AlignmentState s) override {
        states[b] = s;
        stateOrder << b;
    }
    void invertStrip(const QRect& r) override { inverted = r; }
    void repaintStrip() override {
        inverted = QRect();
        ++repaints;
    }
    int selected() const {
        int found = -1;
        for (int k = 0; k < 3; ++k)
            if (states[k] == 0)
                found = found == -1 ? k : -2; // -2: more than one pressed
        return found;
    }
};

// The strip's points in twips, one inside each button.
const QPoint AtFirst(300, 150), AtPrevious(1000, 150), AtNext(1700, 150), AtLast(2400, 150);

} // namespace

class TestAreaNavigator : public QObject {
    Q_OBJECT
    Script script;
    FakeView view;
    std::unique_ptr<AreaNavigator> nav;

    void click(QPoint p) {
        nav->pressStrip(p);
        nav->releaseStrip();
    }
    // The look of a fresh text box: Arial, 12 points, bold, red.
    static TextLook arialBoldRed() {
        TextLook look;
        look.FontName = QStringLiteral("Arial");
        look.PointSize = 12;
        look.Bold = true;
        look.Colour = 255;
        return look;
    }
    // The look of an area made by withFont, written out field by field.
    static TextLook courierItalic(int32_t colour, bool bold = false) {
        TextLook look;
        look.FontName = QStringLiteral("Courier New");
        look.PointSize = 20;
        look.Bold = bold;
        look.Italic = true;
        look.Underline = false;
        look.Strikethrough = false;
        look.Colour = colour;
        return look;
    }
    ScriptArea withFont(const QString& text, int16_t alignment, int32_t colour) {
        ScriptArea a;
        a.Text = text;
        a.Alignment = alignment;
        a.FontName = QStringLiteral("Courier New");
        a.FontSize = 20;
        a.Italic = True16;
        a.Colour = colour;
        return a;
    }

private slots:
    void init() {
        script = Script{};
        view = FakeView{};
        nav = std::make_unique<AreaNavigator>(script, view);
        nav->startUp();
    }

    void startUpLeavesAreasAlone() {
        QCOMPARE(nav->currentArea(), 1);
        QCOMPARE(script.AreaCount, 1);
        QCOMPARE(script.ScrollInterval, 100);
        QCOMPARE(view.title, QStringLiteral("Script Area 1"));
        QCOMPARE(view.box, QString());
        QCOMPARE(view.look, arialBoldRed());
        QCOMPARE(view.look.Colour, 255);
        QCOMPARE(view.selected(), 0);
        // The areas keep the start state: no font, colour 0.
        QCOMPARE(script.area(1), ScriptArea{});
    }

    void startUpKeepsAnIntervalAlreadySet() {
        Script s;
        s.ScrollInterval = 55;
        FakeView v;
        AreaNavigator n(s, v);
        n.startUp();
        QCOMPARE(s.ScrollInterval, 55);
    }

    void hitRanges_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("button");
        QTest::addColumn<QRect>("highlight");
        const QRect none;
        QTest::newRow("first left edge") << QPoint(0, 0) << 1 << QRect(0, 0, 44, 26);
        QTest::newRow("first right bound") << QPoint(630, 345) << 1 << QRect(0, 0, 44, 26);
        QTest::newRow("gap first/previous") << QPoint(680, 100) << 0 << none;
        QTest::newRow("previous") << QPoint(720, 10) << 2 << QRect(48, 0, 42, 26);
        QTest::newRow("previous right bound") << QPoint(1335, 10) << 2 << QRect(48, 0, 42, 26);
        QTest::newRow("gap previous/next") << QPoint(1380, 10) << 0 << none;
        QTest::newRow("next") << QPoint(1440, 200) << 3 << QRect(95, 0, 42, 26);
        QTest::newRow("gap next/last") << QPoint(2080, 10) << 0 << none;
        QTest::newRow("last") << QPoint(2745, 345) << 4 << QRect(142, 0, 44, 26);
        QTest::newRow("right of last") << QPoint(2760, 100) << 0 << none;
        QTest::newRow("below the buttons") << QPoint(1000, 346) << 0 << none;
        QTest::newRow("above the strip") << QPoint(1000, -1) << 0 << none;
    }
    void hitRanges() {
        QFETCH(QPoint, point);
        QFETCH(int, button);
        QFETCH(QRect, highlight);
        nav->pressStrip(point);
        QCOMPARE(int(nav->pressedButton()), button);
        QCOMPARE(view.inverted, highlight);
        nav->releaseStrip();
        QCOMPARE(int(nav->pressedButton()), 0);
        QVERIFY(view.inverted.isNull());
        QCOMPARE(view.repaints, 1);
    }

    // A move from the keyboard while the pointer holds a strip button down does not
    // cancel that press: its release still acts on the button pressed.
    void keyboardMoveDuringAPressKeepsThePress() {
        script.AreaCount = 3;
        click(AtLast);
        nav->pressStrip(AtNext);
        nav->act(PreviousButton);
        QCOMPARE(nav->currentArea(), 2);
        QCOMPARE(int(nav->pressedButton()), int(NextButton));
        nav->releaseStrip();
        QCOMPARE(int(nav->pressedButton()), 0);
        QCOMPARE(nav->currentArea(), 3);
    }

    void pressInTheGapMovesNothing() {
        view.box = QStringLiteral("typed");
        const Script before = script;
        click(QPoint(680, 100));
        QCOMPARE(script, before);
        QCOMPARE(view.box, QStringLiteral("typed"));
    }

    void firstDropsTheTyping() {
        script.area(1).Text = QStringLiteral("stored");
        view.box = QStringLiteral("typed");
        click(AtFirst);
        QCOMPARE(view.box, QStringLiteral("stored"));
        QCOMPARE(script.area(1).Text, QStringLiteral("stored"));
    }

    void previousInAreaOneStoresAndFillsDefaults() {
        view.box = QStringLiteral("line one\r\nline two");
        click(AtPrevious);
        QCOMPARE(nav->currentArea(), 1);
        const ScriptArea& a = script.area(1);
        QCOMPARE(a.Text, QStringLiteral("line one\r\nline two"));
        QCOMPARE(a.FontName, QStringLiteral("Arial"));
        QCOMPARE(a.FontSize, 12);
        QCOMPARE(a.Bold, True16);
        QCOMPARE(a.Colour, 255);
        QCOMPARE(view.look, arialBoldRed());
    }

    void nextPastTheLastAreaGrowsTheScript() {
        script.AreaCount = 4;
        for (int n = 1; n <= 4; ++n)
            script.area(n) = withFont(QStringLiteral("area %1").arg(n), AlignCentre, 0xFF0000);
        click(AtLast);
        QCOMPARE(nav->currentArea(), 4);
        QCOMPARE(view.selected(), 2);
        view.box = QStringLiteral("edited four");
        click(AtNext);
        QCOMPARE(nav->currentArea(), 5);
        QCOMPARE(script.AreaCount, 5);
        QCOMPARE(script.area(4).Text, QStringLiteral("edited four"));
        QCOMPARE(view.selected(), 0); // a new area starts left
        QCOMPARE(view.title, QStringLiteral("Script Area 5"));
        // Area 5 has no font: the default look set before the move stays.
        QCOMPARE(view.look, arialBoldRed());
    }

    void nextFromAreaFifteenStays() {
        script.AreaCount = 15;
        script.area(15) = withFont(QStringLiteral("end"), AlignRight, 0x00FF00);
        click(AtLast);
        QCOMPARE(nav->currentArea(), 15);
        QCOMPARE(view.selected(), 1);
        view.box = QStringLiteral("the end");
        click(AtNext);
        QCOMPARE(nav->currentArea(), 15);
        QCOMPARE(script.AreaCount, 15);
        QCOMPARE(script.area(15).Text, QStringLiteral("the end"));
        QCOMPARE(view.selected(), 1); // the buttons stay as they are
        // Leaving the area filled in its unset font fields, and a Bold of 0 counts as unset.
        QCOMPARE(view.look, courierItalic(0x00FF00, true));
    }

    void lastGoesToTheAreaCountNotFifteen() {
        script.AreaCount = 3;
        script.area(15).Text = QStringLiteral("far away");
        click(AtLast);
        QCOMPARE(nav->currentArea(), 3);
    }

    // Previous and Next set the alignment for the destination before moving, font or not;
    // First and Last only afterwards and only when the destination has a font.
    void alignmentRules() {
        script.AreaCount = 3;
        script.area(1).Alignment = AlignRight; // no font name
        script.area(2) = withFont(QStringLiteral("two"), AlignCentre, 0x0000FF);
        script.area(3).Alignment = AlignCentre; // no font name
        click(AtFirst);
        QCOMPARE(view.selected(), 0); // area 1 has no font: the buttons stay
        click(AtNext);                // to area 2
        QCOMPARE(view.selected(), 2);
        QCOMPARE(view.look, courierItalic(0x0000FF));
        click(AtNext); // to area 3, which has no font yet
        QCOMPARE(view.selected(), 2);
        QCOMPARE(view.look, arialBoldRed());
        click(AtPrevious); // back to 2, alignment of area 2
        QCOMPARE(view.selected(), 2);
        click(AtPrevious); // to 1: alignment of area 1, although it has no font
        QCOMPARE(view.selected(), 1);
        // Area 1 was given defaults when left by Next, so First now shows its alignment.
        click(AtLast);
        QCOMPARE(view.selected(), 2);
        click(AtFirst);
        QCOMPARE(view.selected(), 1);
    }

    // A new look lays the whole text of the box out again: a move hands over only the look
    // it ends on, and none where the box already shows it.
    void movesShowOnlyTheLookTheyEndOn() {
        script.AreaCount = 3;
        script.area(1) = withFont(QStringLiteral("one"), AlignLeft, 0xFFFFFF);
        script.area(2) = withFont(QStringLiteral("two"), AlignLeft, 0xFFFFFF);
        // Set, so that leaving an area (which fills unset fields) changes nothing.
        script.area(1).Bold = script.area(2).Bold = True16;
        click(AtFirst);
        QCOMPARE(view.look, courierItalic(0xFFFFFF, true));
        int looks = view.looksShown;
        click(AtNext); // area 2 looks as area 1 does
        QCOMPARE(view.look, courierItalic(0xFFFFFF, true));
        QCOMPARE(view.looksShown, looks);
        click(AtPrevious);
        QCOMPARE(view.looksShown, looks);
        click(AtNext);
        click(AtNext); // area 3 has no font: the default look, once
        QCOMPARE(view.look, arialBoldRed());
        QCOMPARE(view.looksShown, looks + 1);
        looks = view.looksShown;
        view.box = QStringLiteral("three");
        click(AtNext); // to area 4, no font either
        QCOMPARE(view.look, arialBoldRed());
        QCOMPARE(view.looksShown, looks);
    }

    void firstKeepsTheLookForAnAreaWithoutFont() {
        script.AreaCount = 2;
        script.area(2) = withFont(QStringLiteral("two"), AlignLeft, 0xFFFFFF);
        click(AtLast);
        QCOMPARE(view.look, courierItalic(0xFFFFFF));
        click(AtFirst); // area 1 has no font name
        QCOMPARE(view.look, courierItalic(0xFFFFFF));
    }

    void showAlignment_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("selected");
        QTest::newRow("left") << 0 << 0;
        QTest::newRow("right") << 1 << 1;
        QTest::newRow("centre") << 2 << 2;
        QTest::newRow("out of range") << 5 << 0;
        QTest::newRow("negative") << -1 << 0;
    }
    void showAlignment() {
        QFETCH(int, value);
        QFETCH(int, selected);
        view.stateOrder.clear();
        nav->showAlignment(value);
        QCOMPARE(view.selected(), selected);
        QCOMPARE(nav->alignmentState(selected), 0);
        if (value == selected)
            QCOMPARE(view.stateOrder.value(0), value); // the chosen button first
        else
            QVERIFY(view.stateOrder.isEmpty());
    }

    void selectAlignmentStoresAtOnce() {
        script.AreaCount = 2;
        click(AtNext);
        const TextLook before = view.look;
        const int looks = view.looksShown;
        nav->selectAlignment(AlignRight);
        QCOMPARE(script.area(2).Alignment, AlignRight);
        QCOMPARE(view.selected(), 1);
        QCOMPARE(view.look, before);
        QCOMPARE(view.looksShown, looks);
        nav->selectAlignment(AlignRight);
        QCOMPARE(script.area(2).Alignment, AlignRight);
        QCOMPARE(view.selected(), 1);
    }

    void applyFontRoundsTheStoredSize_data() {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("stored");
        QTest::newRow("10.5 to even 10") << 10.5 << 10;
        QTest::newRow("11.5 to even 12") << 11.5 << 12;
        QTest::newRow("9.25") << 9.25 << 9;
        QTest::newRow("whole") << 24.0 << 24;
    }
    void applyFontRoundsTheStoredSize() {
        QFETCH(double, points);
        QFETCH(int, stored);
        script.AreaCount = 3;
        click(AtLast);
        TextLook chosen;
        chosen.FontName = QStringLiteral("Arial");
        chosen.PointSize = points;
        chosen.Italic = true;
        chosen.Colour = 0xFF0000; // blue
        nav->applyFont(chosen);
        const ScriptArea& a = script.area(3);
        QCOMPARE(a.FontName, QStringLiteral("Arial"));
        QCOMPARE(int(a.FontSize), stored);
        QCOMPARE(a.Italic, True16);
        QCOMPARE(a.Bold, False16);
        QCOMPARE(a.Colour, 0x00FF0000);
        QCOMPARE(view.look.PointSize, points); // the text box shows the exact size
    }

    void nonBoldBlackBecomesBoldRedWhenLeftWithNext() {
        TextLook chosen = DefaultLook();
        chosen.Bold = false;
        chosen.Colour = 0;
        nav->applyFont(chosen);
        QCOMPARE(script.area(1).Bold, False16);
        click(AtNext);
        QCOMPARE(script.area(1).Bold, True16);
        QCOMPARE(script.area(1).Colour, 255);
    }

    void fontPresets() {
        // No typeface or size yet: the presets stand in for them.
        TextLook p = nav->fontPresets();
        QCOMPARE(p.FontName, QStringLiteral("Arial"));
        QCOMPARE(p.PointSize, 12.0);
        script.area(1) = withFont(QStringLiteral("x"), AlignLeft, 0x123456);
        p = nav->fontPresets();
        QCOMPARE(p, courierItalic(0x123456));
    }

    void newScriptResetsEverything() {
        script.AreaCount = 6;
        script.ScrollInterval = 20;
        script.BlackBackground = 1;
        script.SoundFile = QStringLiteral("/tmp/a.wav");
        script.SoundActive = 1;
        script.area(1) = withFont(QStringLiteral("one"), AlignCentre, 0xFF00FF);
        click(AtFirst);
        click(AtLast);
        const TextLook lookBefore = view.look;
        nav->newScript();
        QCOMPARE(nav->currentArea(), 1);
        QCOMPARE(script.AreaCount, 1);
        QCOMPARE(script.ScrollInterval, 100);
        QCOMPARE(script.BlackBackground, 0);
        QVERIFY(script.SoundFile.isEmpty());
        QCOMPARE(script.SoundActive, 0);
        for (int n = 1; n <= MaxAreas; ++n) {
            QVERIFY(script.area(n).FontName.isEmpty());
            QCOMPARE(script.area(n).Colour, 255);
        }
        QCOMPARE(view.title, QStringLiteral("Script Area 1"));
        QCOMPARE(view.box, QString());
        QCOMPARE(view.selected(), 0);
        QCOMPARE(view.look, lookBefore); // area 1 has no font now
    }

    void showLoadedScriptShowsAreaOneAsFirstDoes() {
        script.AreaCount = 2;
        click(AtNext);
        script.area(1) = withFont(QStringLiteral("loaded"), AlignRight, 0x00FFFF);
        nav->showLoadedScript();
        QCOMPARE(nav->currentArea(), 1);
        QCOMPARE(view.box, QStringLiteral("loaded"));
        QCOMPARE(view.selected(), 1);
        QCOMPARE(view.look, courierItalic(0x00FFFF));
    }

    // The view is told whose text it shows, so that what it keeps of an area is never
    // shown for another; and that the script's texts were replaced, only when they were.
    void theViewKnowsWhoseTextItShows_data() {
        QTest::addColumn<QList<int>>("moves"); // StripButton values, in order
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("forgotten"); // since the start-up
        QTest::newRow("Next") << QList<int>{NextButton} << 2 << 0;
        QTest::newRow("Next, Next, Previous")
            << QList<int>{NextButton, NextButton, PreviousButton} << 2 << 0;
        QTest::newRow("Previous at area 1") << QList<int>{PreviousButton} << 1 << 0;
        QTest::newRow("Next twice, First")
            << QList<int>{NextButton, NextButton, FirstButton} << 1 << 0;
        QTest::newRow("Next twice, First, Last")
            << QList<int>{NextButton, NextButton, FirstButton, LastButton} << 3 << 0;
        QTest::newRow("New") << QList<int>{NextButton, -1} << 1 << 1;
        QTest::newRow("Load") << QList<int>{NextButton, NextButton, -2} << 1 << 1;
    }
    void theViewKnowsWhoseTextItShows() {
        QFETCH(QList<int>, moves);
        QFETCH(int, area);
        QFETCH(int, forgotten);
        QCOMPARE(view.forgotten, 1); // the start-up's
        QCOMPARE(view.boxArea, 1);
        view.forgotten = 0;
        for (const int m : moves) {
            if (m == -1)
                nav->newScript();
            else if (m == -2)
                nav->showLoadedScript();
            else
                nav->act(StripButton(m));
        }
        QCOMPARE(view.boxArea, area);
        QCOMPARE(nav->currentArea(), area);
        QCOMPARE(view.forgotten, forgotten);
    }

    void lineBreaksAtTheBoundary_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("script");
        QTest::newRow("none") << QStringLiteral("abc") << QStringLiteral("abc");
        QTest::newRow("two lines") << QStringLiteral("a\nb") << QStringLiteral("a\r\nb");
        QTest::newRow("empty lines")
            << QStringLiteral("\n\na\n") << QStringLiteral("\r\n\r\na\r\n");
    }
    void lineBreaksAtTheBoundary() {
        QFETCH(QString, box);
        QFETCH(QString, script);
        QCOMPARE(ToScriptText(box), script);
        QCOMPARE(FromScriptText(script), box);
    }

    void bareBreaksFromAFileShowAsLineBreaks() {
        QCOMPARE(FromScriptText(QStringLiteral("a\rb\nc")), QStringLiteral("a\nb\nc"));
        QCOMPARE(ToScriptText(QStringLiteral("a\rb")), QStringLiteral("a\r\nb"));
    }

    // Every move hands the text over in the look it is then shown in (so that the box lays
    // it out once), and Next and Previous reach an area in the look lookAfterMove() told.
    void textIsHandedOverInTheLookShown() {
        script.AreaCount = 4;
        script.area(2) = withFont(QStringLiteral("two"), AlignCentre, 0x0000FF);
        script.area(3).Text = QStringLiteral("three, no font");
        script.area(4) = withFont(QStringLiteral("four"), AlignRight, 0x00FF00);
        script.area(4).FontSize = 0; // a size the box cannot take: the current one stays
        const struct {
            QPoint at;
            int area;
        } moves[] = {{AtNext, 2},  {AtNext, 3}, {AtNext, 4},     {AtPrevious, 3},
                     {AtFirst, 1}, {AtLast, 4}, {AtPrevious, 3}, {AtPrevious, 2}};
        for (const auto& m : moves) {
            const bool stepped = m.at == AtNext || m.at == AtPrevious;
            const TextLook told = nav->lookAfterMove(m.area);
            click(m.at);
            QCOMPARE(nav->currentArea(), m.area);
            QCOMPARE(view.textLook, view.look);
            if (stepped)
                QCOMPARE(view.textLook, told);
        }
        // Reached by Next, area 4 is in Courier at the default look's size.
        click(AtNext);
        click(AtNext);
        QCOMPARE(nav->currentArea(), 4);
        QCOMPARE(view.textLook.FontName, QStringLiteral("Courier New"));
        QCOMPARE(view.textLook.PointSize, 12);
    }
};

ROLLVANE_CORE_TEST_MAIN(TestAreaNavigator)
#include "tst_areanavigator.moc"
