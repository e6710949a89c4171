#include "tests/core/buttonbar/fakesound.h"
#include "tests/core/roll/fakeclock.h"
#include "tests/testsupport.h"

#include "core/model/script.h"
#include "core/roll/framemotion.h"
#include "present/presentation.h"
#include "present/presentkeys.h"

using namespace rollvane;

namespace {
Script ScriptWith(int areaCount, int interval, bool sound = false) {
    Script s;
    ResetScript(s);
    s.AreaCount = int16_t(areaCount);
    s.ScrollInterval = int16_t(interval);
    for (int n = 1; n <= areaCount; ++n)
        s.area(n).Text = QStringLiteral("Area %1").arg(n);
    if (sound) {
        s.SoundFile = QStringLiteral("/music/credits.wav");
        s.SoundActive = 1;
    }
    return s;
}

constexpr double Hz = 60.0;
const QSize FullHd(1920, 1080);

struct Rig {
    FakeClock clock;
    FakeSound sound;
    Presentation p;
    explicit Rig(const Script& script, QSize size = FullHd, double hz = Hz)
        : p(script, size, hz, clock.clock(), &sound) {
        p.begin();
    }
    // Moves the clock to display refresh n and brings the roll there.
    int at(qint64 n) {
        *clock.ns = 1'000'000'000 + qint64(double(n) * 1e9 / p.refreshRate());
        return p.rollTopAt(p.refreshNow());
    }
};
} // namespace

class TestPresentation : public QObject {
    Q_OBJECT
private slots:
    void fitsTheViewportToTheFrame_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("viewport");
        QTest::addColumn<int>("startTop");
        QTest::newRow("1080p") << FullHd << QRect(254, 0, 1411, 1080) << 1019;
        QTest::newRow("2160p") << QSize(3840, 2160) << QRect(509, 0, 2822, 2160) << 2038;
        QTest::newRow("720p") << QSize(1280, 720) << QRect(169, 0, 941, 720) << 679;
        QTest::newRow("narrower than the viewport, cut on both sides")
            << QSize(1000, 1080) << QRect(-205, 0, 1411, 1080) << 1019;
    }
    void fitsTheViewportToTheFrame() {
        QFETCH(QSize, size);
        QFETCH(QRect, viewport);
        QFETCH(int, startTop);
        const RollFrame frame = FitRollFrame(size);
        QCOMPARE(frame.viewport, viewport);
        QCOMPARE(frame.size, size);
        const Presentation p(ScriptWith(1, 100), size, Hz);
        QCOMPARE(p.startTop(), startTop);
    }

    void stepPerRefresh_data() {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("hz");
        QTest::addColumn<int>("step");
        // 25 twips per interval, at height/3180 device pixels per twip, per refresh.
        QTest::newRow("speed 0, 1080p, 60 Hz") << 100 << 1080 << 60.0 << 1;   // 1.42
        QTest::newRow("speed +5, 1080p, 60 Hz") << 50 << 1080 << 60.0 << 3;   // 2.83
        QTest::newRow("speed +10, 1080p, 60 Hz") << 5 << 1080 << 60.0 << 28;  // 28.3
        QTest::newRow("speed 0, 2160p, 60 Hz") << 100 << 2160 << 60.0 << 3;   // 2.83
        QTest::newRow("speed -10 is at least 1") << 200 << 1080 << 60.0 << 1; // 0.71
        QTest::newRow("144 Hz is at least 1") << 100 << 1080 << 144.0 << 1;   // 0.59
        QTest::newRow("speed +9, 720p, 50 Hz") << 10 << 720 << 50.0 << 11;    // 11.3
        QTest::newRow("speed +10, 2160p, 30 Hz") << 5 << 2160 << 30.0 << 113; // 113.2
    }
    void stepPerRefresh() {
        QFETCH(int, interval);
        QFETCH(int, height);
        QFETCH(double, hz);
        QFETCH(int, step);
        const Presentation p(ScriptWith(3, interval), QSize(height * 16 / 9, height), hz);
        QCOMPARE(p.step(), step);
    }

    void theStepIsTheSameOnEveryRefresh() {
        Rig rig(ScriptWith(15, 50));
        QCOMPARE(rig.p.rollTop(), 1019);
        int previous = rig.p.rollTop();
        for (int n = 1; n <= 600; ++n) {
            const int top = rig.at(n);
            QCOMPARE(previous - top, 3);
            previous = top;
        }
        QCOMPARE(previous, 1019 - 1800);
    }

    void aMissedRefreshKeepsThePace() {
        // The roll goes by the display's refreshes, not by the frames that were drawn.
        Rig rig(ScriptWith(15, 50));
        QCOMPARE(rig.at(1), 1016);
        QCOMPARE(rig.at(4), 1007);
        QCOMPARE(rig.at(4), 1007);
        QCOMPARE(rig.at(5), 1004);
    }

    void holdsOnBlackAfterTheLastArea() {
        // Area 1's slot ends 109 pixels down the roll: 556 device pixels at 1080p. With a
        // step of 28 the run from 1019 reaches -577 on refresh 57 and stays there.
        Rig rig(ScriptWith(1, 5));
        QCOMPARE(rig.p.step(), 28);
        QCOMPARE(rig.p.endTop(), -556);
        QCOMPARE(rig.at(56), 1019 - 56 * 28);
        QVERIFY(!rig.p.isAtEnd());
        QCOMPARE(rig.at(57), -577);
        QVERIFY(rig.p.isAtEnd());
        QCOMPARE(rig.at(5000), -577);
        QVERIFY(!rig.p.wantsFrames());
    }

    // Asked to hold the end card, the roll starts lower by what makes its travel to the
    // card whole steps, moves one step every refresh and stands on the card; End goes to
    // it; Home at another speed starts where the travel is whole steps of that speed.
    void holdsTheEndCard() {
        FakeClock clock;
        // The card centred with the roll's top 310 device pixels down: from 1019, 709 to go,
        // 26 steps of 28 (728): the start moves 19 pixels lower, to 1038.
        Presentation p(ScriptWith(1, 5), FullHd, Hz, clock.clock(), nullptr, -1, 310);
        p.begin();
        QVERIFY(p.holdsCard());
        QCOMPARE(p.step(), 28);
        QCOMPARE(p.startTop(), 1038);
        QCOMPARE(p.endTop(), 310);
        const auto at = [&](qint64 n) {
            *clock.ns = 1'000'000'000 + qint64(double(n) * 1e9 / Hz);
            return p.rollTopAt(p.refreshNow());
        };
        for (int n = 1; n <= 26; ++n)
            QCOMPARE(at(n), 1038 - 28 * n);
        QVERIFY(p.isAtEnd());
        QCOMPARE(at(27), 310);
        QCOMPARE(at(5000), 310);
        p.act(PresentAction::Restart);
        p.act(PresentAction::GotoEnd);
        QCOMPARE(p.rollTop(), 310);
        // Slower (speed 9, 10 ms): 14 px a refresh; 709 is 50.6 steps: 51, from 1024.
        p.act(PresentAction::Slower);
        QCOMPARE(p.step(), 14);
        p.act(PresentAction::Restart);
        QCOMPARE(p.startTop(), 1024);
        // A new size keeps the card: the presenter gives its top at the new scale.
        p.refit(QSize(1280, 720), Hz, -1, 200);
        QCOMPARE(p.endTop(), 200);
        QVERIFY((p.startTop() - 200) % p.step() == 0);
    }

    // The window got another size than its screen's (a window manager that fills one
    // head of a wide screen, a projector's own mode): the roll is fitted to it where it
    // stood, at the pace of the new scale, and the refreshes go on counting.
    void refitKeepsThePlaceOnTheRoll() {
        Rig rig(ScriptWith(1, 50));
        QCOMPARE(rig.at(100), 1019 - 300);
        rig.p.refit(QSize(1280, 1024), Hz);
        QCOMPARE(rig.p.frame().size, QSize(1280, 1024));
        QCOMPARE(rig.p.frame().viewport, QRect(-29, 0, 1338, 1024));
        // 719 of 1080 lines is 682 of 1024; 25 twips per 50 ms at 1024/3180 pixels per
        // twip is 2.68 pixels a refresh: 3.
        QCOMPARE(rig.p.rollTop(), 682);
        QCOMPARE(rig.p.refresh(), qint64(100));
        QCOMPARE(rig.p.step(), 3);
        QCOMPARE(rig.p.startTop(), 966);
        // Area 1's slot ends 109 pixels down the roll: 527 device pixels at 1024 lines.
        QCOMPARE(rig.p.endTop(), -527);
        QCOMPARE(rig.at(110), 682 - 30);
        // Paused, it stays paused; at the start, it stays at the start.
        rig.p.act(PresentAction::TogglePause);
        rig.p.refit(FullHd, Hz);
        QVERIFY(rig.p.isPaused());
        QCOMPARE(rig.p.rollTop(), 688); // 652 of 1024 lines
        QCOMPARE(rig.at(200), 688);
        rig.p.act(PresentAction::Restart);
        rig.p.refit(QSize(1280, 1024), Hz);
        QCOMPARE(rig.p.rollTop(), 966);
        // At the end, it holds on black there.
        rig.p.act(PresentAction::GotoEnd);
        rig.p.refit(FullHd, Hz);
        QVERIFY(rig.p.isAtEnd());
        QCOMPARE(rig.p.rollTop(), -556);
    }

    void endOfFifteenAreas() {
        const Presentation p(ScriptWith(15, 100), FullHd, Hz);
        QCOMPARE(p.endTop(), -8258);
    }

    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("action");
        QTest::newRow("Space") << int(Qt::Key_Space) << int(PresentAction::TogglePause);
        QTest::newRow("Up") << int(Qt::Key_Up) << int(PresentAction::Faster);
        QTest::newRow("Down") << int(Qt::Key_Down) << int(PresentAction::Slower);
        QTest::newRow("Home") << int(Qt::Key_Home) << int(PresentAction::Restart);
        QTest::newRow("End") << int(Qt::Key_End) << int(PresentAction::GotoEnd);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(PresentAction::Leave);
        QTest::newRow("a letter does nothing") << int(Qt::Key_A) << int(PresentAction::None);
        QTest::newRow("Return does nothing") << int(Qt::Key_Return) << int(PresentAction::None);
        QTest::newRow("Page Up does nothing") << int(Qt::Key_PageUp) << int(PresentAction::None);
    }
    void keys() {
        QFETCH(int, key);
        QFETCH(int, action);
        QCOMPARE(int(ActionForKey(key)), action);
    }

    void spacePausesAndResumes() {
        Rig rig(ScriptWith(15, 50, true));
        QCOMPARE(rig.at(10), 989);
        QVERIFY(rig.p.act(PresentAction::TogglePause));
        QVERIFY(rig.p.isPaused());
        QCOMPARE(rig.at(40), 989);
        QVERIFY(rig.p.act(PresentAction::TogglePause));
        QVERIFY(!rig.p.isPaused());
        QCOMPARE(rig.at(41), 986);
        QCOMPARE(rig.sound.calls,
                 QStringList({QStringLiteral("file:/music/credits.wav"), QStringLiteral("play"),
                              QStringLiteral("pause"), QStringLiteral("file:/music/credits.wav"),
                              QStringLiteral("play")}));
    }

    void upAndDownStepThroughTheSpeedTable_data() {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("newInterval");
        QTest::addColumn<int>("step");
        QTest::newRow("0 up") << 100 << int(Qt::Key_Up) << 1 << 90 << 2;       // 1.57
        QTest::newRow("0 down") << 100 << int(Qt::Key_Down) << -1 << 110 << 1; // 1.29
        QTest::newRow("+9 up is 5 ms") << 10 << int(Qt::Key_Up) << 10 << 5 << 28;
        QTest::newRow("+10 up stays") << 5 << int(Qt::Key_Up) << 10 << 5 << 28;
        QTest::newRow("-10 down stays") << 200 << int(Qt::Key_Down) << -10 << 200 << 1;
        QTest::newRow("+4 up") << 60 << int(Qt::Key_Up) << 5 << 50 << 3;
    }
    void upAndDownStepThroughTheSpeedTable() {
        QFETCH(int, interval);
        QFETCH(int, key);
        QFETCH(int, speed);
        QFETCH(int, newInterval);
        QFETCH(int, step);
        Rig rig(ScriptWith(15, interval));
        rig.at(10);
        const int top = rig.p.rollTop();
        QVERIFY(rig.p.act(ActionForKey(key)));
        QCOMPARE(rig.p.speed(), speed);
        QCOMPARE(rig.p.scrollInterval(), newInterval);
        QCOMPARE(rig.p.step(), step);
        QCOMPARE(rig.at(11), top - step);
        QCOMPARE(rig.at(12), top - 2 * step);
    }

    void theOverlayShowsTheSpeedForASecond() {
        Rig rig(ScriptWith(15, 100));
        rig.at(100);
        QCOMPARE(rig.p.overlayText(), QString());
        rig.p.act(PresentAction::Faster);
        QCOMPARE(rig.p.overlayText(), QStringLiteral("Speed 1"));
        rig.p.act(PresentAction::Slower);
        rig.p.act(PresentAction::Slower);
        QCOMPARE(rig.p.overlayText(), QStringLiteral("Speed -1"));
        rig.at(159);
        QCOMPARE(rig.p.overlayText(), QStringLiteral("Speed -1"));
        rig.at(160);
        QCOMPARE(rig.p.overlayText(), QString());
    }

    void theOverlayOutlastsAPause() {
        Rig rig(ScriptWith(15, 100));
        rig.p.act(PresentAction::TogglePause);
        rig.p.act(PresentAction::Faster);
        QVERIFY(rig.p.wantsFrames());
        rig.at(60);
        QVERIFY(!rig.p.wantsFrames());
    }

    void homeRestarts() {
        Rig rig(ScriptWith(15, 50, true));
        rig.at(100);
        rig.p.act(PresentAction::TogglePause);
        rig.sound.calls.clear();
        QVERIFY(rig.p.act(PresentAction::Restart));
        QCOMPARE(rig.p.rollTop(), 1019);
        QVERIFY(!rig.p.isPaused());
        QCOMPARE(rig.at(101), 1016);
        QCOMPARE(rig.sound.calls,
                 QStringList({QStringLiteral("stop"), QStringLiteral("file:/music/credits.wav"),
                              QStringLiteral("play")}));
    }

    void endGoesToTheEnd() {
        Rig rig(ScriptWith(3, 50, true));
        rig.at(10);
        rig.sound.calls.clear();
        QVERIFY(rig.p.act(PresentAction::GotoEnd));
        QVERIFY(rig.p.isAtEnd());
        // Area 3's slot ends at 12 + 2 * 108 + 97 = 325 pixels of the roll.
        QCOMPARE(rig.p.rollTop(), -1656);
        QCOMPARE(rig.at(200), -1656);
        QCOMPARE(rig.sound.calls, QStringList({QStringLiteral("stop")}));
        // Space does not start a roll that has ended; Home does.
        rig.p.act(PresentAction::TogglePause);
        QCOMPARE(rig.at(210), -1656);
        rig.p.act(PresentAction::Restart);
        QCOMPARE(rig.at(211), 1016);
    }

    void escapeLeavesAndStopsTheSound() {
        Rig rig(ScriptWith(3, 50, true));
        rig.at(10);
        rig.sound.calls.clear();
        QVERIFY(!rig.p.act(PresentAction::Leave));
        QVERIFY(rig.p.hasLeft());
        QCOMPARE(rig.sound.calls, QStringList({QStringLiteral("stop")}));
        QVERIFY(!rig.p.act(PresentAction::Restart));
        QCOMPARE(rig.at(20), 989);
        QVERIFY(!rig.p.wantsFrames());
    }

    void withoutSoundNothingIsPlayed() {
        Script script = ScriptWith(3, 50, true);
        script.SoundActive = 0;
        Rig rig(script);
        rig.p.act(PresentAction::TogglePause);
        rig.p.act(PresentAction::TogglePause);
        rig.p.act(PresentAction::Restart);
        rig.p.act(PresentAction::Leave);
        QCOMPARE(rig.sound.calls, QStringList());
    }

    void anUnknownRateCountsAsSixty() {
        const Presentation p(ScriptWith(3, 50), FullHd, 0.0);
        QCOMPARE(p.refreshRate(), 60.0);
        QCOMPARE(p.step(), 3);
    }
};

ROLLVANE_TEST_MAIN(TestPresentation)
#include "tst_presentation.moc"
