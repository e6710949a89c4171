/*
 * Checks which screen a presentation goes to, using lists of entries made up here, so no display
 * is needed. ChooseScreen takes the list, the editor's index counted from 0, and a request counted
 * from 1, where 0 leaves the choice open. It gives back an index from 0 or an error text that
 * names the screens there are. One table covers the choices that succeed and another those that
 * are refused.
 */
#include "tests/testsupport.h"

#include "present/screenchoice.h"

using namespace rollvane;

namespace {
using Screens = QList<ScreenEntry>;
const ScreenEntry Laptop{QStringLiteral("eDP-1"), QRect(0, 0, 1366, 768)};
const ScreenEntry Projector{QStringLiteral("HDMI-1"), QRect(1366, 0, 1920, 1080)};
// Stands left of the laptop, at a negative x, while the lists below put it last.
const ScreenEntry Monitor{QStringLiteral("DP-2"), QRect(-2560, 0, 2560, 1440)};
} // namespace

class TestScreenChoice : public QObject {
    Q_OBJECT
private slots:
    void choice_data() {
        QTest::addColumn<Screens>("screens");
        QTest::addColumn<int>("editorScreen");
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("expected");
        QTest::newRow("one screen: the editor's") << Screens{Laptop} << 0 << 0 << 0;
        QTest::newRow("one screen, editor nowhere") << Screens{Laptop} << -1 << 0 << 0;
        QTest::newRow("two: the one the editor is not on")
            << Screens{Laptop, Projector} << 0 << 0 << 1;
        QTest::newRow("two, editor on the second") << Screens{Laptop, Projector} << 1 << 0 << 0;
        // The first entry that is not the editor's wins, by list order and not by position:
        // Monitor is furthest left, yet the answer is 0.
        QTest::newRow("three, editor in the middle")
            << Screens{Laptop, Projector, Monitor} << 1 << 0 << 0;
        QTest::newRow("two, editor nowhere counts as on the first")
            << Screens{Laptop, Projector} << -1 << 0 << 1;
        // Index 5 does not fit two screens and is treated like -1, as if the editor were on screen
        // 0, so the answer is 1.
        QTest::newRow("two, editor index out of range")
            << Screens{Laptop, Projector} << 5 << 0 << 1;
        // Requests count from 1 and results from 0, so request 1 gives index 0.
        QTest::newRow("asked for the editor's own screen")
            << Screens{Laptop, Projector} << 0 << 1 << 0;
        QTest::newRow("asked for the third") << Screens{Laptop, Projector, Monitor} << 0 << 3 << 2;
        QTest::newRow("asked for the only one") << Screens{Laptop} << 0 << 1 << 0;
    }
    void choice() {
        QFETCH(Screens, screens);
        QFETCH(int, editorScreen);
        QFETCH(int, requested);
        QFETCH(int, expected);
        const ResultOf<int> c = ChooseScreen(screens, editorScreen, requested);
        // A failure ends the test here, before the value is read out of the result.
        QVERIFY2(c.ok(), qPrintable(c.error()));
        QCOMPARE(*c, expected);
    }

    void refused_data() {
        QTest::addColumn<Screens>("screens");
        QTest::addColumn<int>("requested");
        QTest::addColumn<QString>("message");
        QTest::newRow("no screen at all")
            << Screens{} << 0 << QStringLiteral("there is no screen to present on");
        QTest::newRow("one past the last")
            << Screens{Laptop, Projector} << 3
            << QStringLiteral("there is no screen 3; this display has 2 screens "
                              "(1 = eDP-1 (1366 \u00d7 768), 2 = HDMI-1 (1920 \u00d7 1080))");
        QTest::newRow("only one screen")
            << Screens{Laptop} << 2
            << QStringLiteral("there is no screen 2; this display has one screen "
                              "(1 = eDP-1 (1366 \u00d7 768))");
        // Only 0 means no preference; a negative number is refused like one that is too large.
        QTest::newRow("negative")
            << Screens{Laptop, Projector} << -1
            << QStringLiteral("there is no screen -1; this display has 2 screens "
                              "(1 = eDP-1 (1366 \u00d7 768), 2 = HDMI-1 (1920 \u00d7 1080))");
    }
    void refused() {
        QFETCH(Screens, screens);
        QFETCH(int, requested);
        QFETCH(QString, message);
        // The editor index stays 0 even for the empty list, where it fits no screen; the refusal
        // has to come before any use of it.
        const ResultOf<int> c = ChooseScreen(screens, 0, requested);
        QVERIFY(c.failed());
        QCOMPARE(c.error(), message);
    }

    void label() {
        QCOMPARE(ScreenLabel(Projector), QStringLiteral("HDMI-1 (1920 \u00d7 1080)"));
        // An entry without a name is labelled with the word screen.
        QCOMPARE(ScreenLabel(ScreenEntry{QString(), QRect(0, 0, 800, 600)}),
                 QStringLiteral("screen (800 \u00d7 600)"));
    }
};

ROLLVANE_TEST_MAIN(TestScreenChoice)
#include "tst_screenchoice.moc"
