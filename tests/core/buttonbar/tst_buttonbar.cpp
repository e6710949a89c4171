/*
 * Checks the button bar from press to release, against a real roll engine on a fake clock and a
 * sound output that logs its calls. A press picks the button and returns the rectangle to invert;
 * the release then acts on roll and sound and clears the button. Each test that needs a bar builds
 * its own objects, so no state passes from one row to the next. The _data slots fill the tables
 * that QTest feeds, row by row, to the slot of the same name.
 */
#include "tests/core/buttonbar/fakesound.h"
#include "tests/core/roll/fakeclock.h"
#include "tests/testsupport.h"

#include <QCoreApplication>

#include "core/buttonbar/buttonbar.h"
#include "core/model/script.h"
#include "core/roll/rollengine.h"

using namespace rollvane;
using namespace rollvane::buttonbar;

namespace {
// Starting states of the roll before a release.
enum Start { Halted, RunningAtSpeed, RunningOther };
} // namespace

class TestButtonBar : public QObject {
    Q_OBJECT
private slots:
    void hitRanges_data() {
        // Rows must give their values in column order. The enum is cast to int because QTest
        // checks each value's type against its column.
        QTest::addColumn<QPoint>("twips");
        QTest::addColumn<int>("button");
        // Both bounds are inclusive: Play covers x 135 to 735 and y 135 to 465, so 134 and 736
        // miss, and the gap lasts to 869 because Stop starts at 870.
        QTest::newRow("play left bound") << QPoint(135, 135) << int(Play);
        QTest::newRow("play right bound") << QPoint(735, 465) << int(Play);
        QTest::newRow("left of play") << QPoint(134, 300) << int(NoButton);
        QTest::newRow("gap after play") << QPoint(736, 300) << int(NoButton);
        QTest::newRow("gap end") << QPoint(869, 300) << int(NoButton);
        QTest::newRow("stop") << QPoint(870, 300) << int(Stop);
        QTest::newRow("pause") << QPoint(2205, 300) << int(Pause);
        QTest::newRow("restart") << QPoint(2325, 300) << int(Restart);
        QTest::newRow("goto end") << QPoint(3300, 200) << int(GotoEnd);
        QTest::newRow("go back") << QPoint(4455, 400) << int(GoBack);
        QTest::newRow("gap before forward") << QPoint(4500, 400) << int(NoButton);
        QTest::newRow("go forward") << QPoint(5295, 300) << int(GoForward);
        QTest::newRow("right of forward") << QPoint(5296, 300) << int(NoButton);
        QTest::newRow("above the row") << QPoint(300, 134) << int(NoButton);
        QTest::newRow("below the row") << QPoint(300, 466) << int(NoButton);
    }
    void hitRanges() {
        QFETCH(QPoint, twips);
        QFETCH(int, button);
        QCOMPARE(HitButton(twips), button);
    }

    void pressRemembersAndInverts_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QRect>("feedback");
        // The rectangles are not in the twips of the press. At 15 twips a pixel, Play's left bound
        // of 135 is 9 and its rectangle starts at 8; Stop's 870 is 58 and its rectangle starts at
        // 57.
        QTest::newRow("play") << int(Play) << QRect(8, 7, 45, 26);
        QTest::newRow("stop") << int(Stop) << QRect(57, 7, 45, 26);
        QTest::newRow("pause") << int(Pause) << QRect(106, 7, 45, 26);
        QTest::newRow("restart") << int(Restart) << QRect(155, 7, 45, 26);
        QTest::newRow("goto end") << int(GotoEnd) << QRect(204, 7, 43, 26);
        QTest::newRow("back") << int(GoBack) << QRect(251, 7, 50, 26);
        QTest::newRow("forward") << int(GoForward) << QRect(304, 7, 53, 26);
    }
    void pressRemembersAndInverts() {
        QFETCH(int, button);
        QFETCH(QRect, feedback);
        FakeClock c;
        RollEngine engine(c.clock());
        FakeSound sound;
        Script script;
        // The explicit return type makes the lambda hand out the local script itself; without it a
        // copy would be returned. The null last argument replaces the repaint callback, so press
        // and release must work without one.
        ButtonBar bar(
            engine, sound, [&]() -> const Script& { return script; }, nullptr);
        // Ranges has no entry for NoButton: button 1 is at index 0, so this lookup needs a button
        // from 1 to 7.
        const ButtonRange& r = Ranges[std::size_t(button - 1)];
        QCOMPARE(bar.press(QPoint((r.xFrom + r.xTo) / 2, 300)), feedback);
        QCOMPARE(bar.playerButton(), button);
        bar.release();
        QCOMPARE(bar.playerButton(), int(NoButton));
    }

    // A press that hits nothing inverts nothing, and its release only gives the file.
    void missThenRelease() {
        FakeClock c;
        RollEngine engine(c.clock());
        FakeSound sound;
        Script script;
        script.SoundFile = QStringLiteral("/s.wav");
        script.SoundActive = 1;
        script.ScrollInterval = 100;
        ButtonBar bar(
            engine, sound, [&]() -> const Script& { return script; },
            [&] { sound.calls << QStringLiteral("repaint"); });
        // 800 lies in the gap between Play's end at 735 and Stop's start at 870.
        QVERIFY(bar.press(QPoint(800, 300)).isEmpty());
        QCOMPARE(bar.playerButton(), 0);
        bar.release();
        // The repaint callback writes to the same list as the sound, which pins its place before
        // the file call. No engine is set on the fake, so the entries carry no roll state.
        QCOMPARE(sound.calls,
                 QStringList({QStringLiteral("repaint"), QStringLiteral("file:/s.wav")}));
        QVERIFY(engine.isHalted());
        QCOMPARE(engine.rollTop(), 3000);
    }

    // The release's steps in order, with the roll's state at each call to the sound.
    void releaseSteps_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<int>("areaCount");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("interval");
        // Each release repaints first, whatever the button, so the helper puts that entry in front
        // and the rows list only the sound calls.
        auto L = [](std::initializer_list<const char*> items) {
            QStringList out{QStringLiteral("repaint")};
            for (const char* s : items)
                out << QString::fromLatin1(s);
            return out;
        };
        QTest::newRow("none") << 0 << int(Halted) << true << 3 << L({"file:/s.wav@2000/0"}) << 2000
                              << 0;
        QTest::newRow("play") << int(Play) << int(Halted) << true << 3
                              << L({"file:/s.wav@2000/0", "play@2000/100"}) << 2000 << 100;
        // The stop entry already shows 3000/0: the roll is halted and back at its start before the
        // sound is stopped.
        QTest::newRow("stop") << int(Stop) << int(RunningAtSpeed) << true << 3
                              << L({"file:/s.wav@2000/100", "stop@3000/0"}) << 3000 << 0;
        // Pause goes by whether the roll is running. Halted, it starts the roll at the script's
        // interval and plays; running, it halts the roll where it is and pauses the sound.
        QTest::newRow("pause halted") << int(Pause) << int(Halted) << true << 3
                                      << L({"file:/s.wav@2000/0", "play@2000/100"}) << 2000 << 100;
        QTest::newRow("pause running") << int(Pause) << int(RunningAtSpeed) << true << 3
                                       << L({"file:/s.wav@2000/100", "pause@2000/0"}) << 2000 << 0;
        // New and Load change the speed while a roll runs on: Pause still halts it.
        QTest::newRow("pause other interval")
            << int(Pause) << int(RunningOther) << true << 3
            << L({"file:/s.wav@2000/50", "pause@2000/0"}) << 2000 << 0;
        QTest::newRow("restart") << int(Restart) << int(Halted) << true << 3
                                 << L({"file:/s.wav@2000/0", "stop@3000/100"}) << 3000 << 100;
        // Here the sound stops between two roll steps: the interval is already 100 but the top is
        // still 2000. Only afterwards does the top jump to -4350; Restart, by contrast, has moved
        // the top to 3000 before its stop.
        QTest::newRow("goto end") << int(GotoEnd) << int(Halted) << true << 5
                                  << L({"file:/s.wav@2000/0", "stop@2000/100"}) << -4350 << 100;
        QTest::newRow("goto end one area")
            << int(GotoEnd) << int(Halted) << true << 1
            << L({"file:/s.wav@2000/0", "stop@2000/100"}) << 2000 << 100;
        // Three areas end at -1450 and five at -4350, which is 1450 for each area after the
        // second. That step would give -18850 for fifteen, but the expected end is -19800, so this
        // count needs its own row.
        QTest::newRow("goto end fifteen")
            << int(GotoEnd) << int(RunningOther) << true << 15
            << L({"file:/s.wav@2000/50", "stop@2000/100"}) << -19800 << 100;
        // Back and forward move the top by 1450, from 2000 to 3450 or 550, and leave the roll
        // running at 100. Apart from the file they make no sound call.
        QTest::newRow("go back") << int(GoBack) << int(Halted) << true << 3
                                 << L({"file:/s.wav@2000/0"}) << 3450 << 100;
        QTest::newRow("go forward") << int(GoForward) << int(RunningOther) << true << 3
                                    << L({"file:/s.wav@2000/50"}) << 550 << 100;
        // With sound disabled and nothing playing, only the repaint is logged, yet the roll must
        // end as it does with sound. Pause starts from a halted roll here, so it ends at 100 like
        // Play.
        for (int b = 0; b <= 7; ++b)
            QTest::addRow("button %d without sound", b) << b << int(Halted) << false << 3 << L({})
                                                        << (b == 2 || b == 4 ? 3000
                                                            : b == 5         ? -1450
                                                            : b == 6         ? 3450
                                                            : b == 7         ? 550
                                                                             : 2000)
                                                        << (b == 0 || b == 2 ? 0 : 100);
    }
    void releaseSteps() {
        QFETCH(int, button);
        QFETCH(int, start);
        QFETCH(bool, sound);
        QFETCH(int, areaCount);
        QFETCH(QStringList, calls);
        QFETCH(int, top);
        QFETCH(int, interval);

        FakeClock c;
        RollEngine engine(c.clock());
        FakeSound out;
        // Must be set before the release, or the entries would lack the "@top/interval" part that
        // the rows expect.
        out.engine = &engine;
        Script script;
        script.AreaCount = int16_t(areaCount);
        script.ScrollInterval = 100;
        if (sound) {
            script.SoundFile = QStringLiteral("/s.wav");
            script.SoundActive = 1;
        }
        ButtonBar bar(
            engine, out, [&]() -> const Script& { return script; },
            [&] { out.calls << QStringLiteral("repaint"); });
        // The fake clock is never advanced in this test, so any change from 2000 comes from the
        // button and not from the roll's own movement.
        engine.setRollTop(2000);
        // 100 equals the script's ScrollInterval and 50 differs from it, which shows whether a
        // button applies the script's speed or keeps the current one.
        if (start == RunningAtSpeed)
            engine.run(100);
        else if (start == RunningOther)
            engine.run(50);
        // Button 0 stands for a release with no press before it.
        if (button != 0) {
            const ButtonRange& r = Ranges[std::size_t(button - 1)];
            bar.press(QPoint(r.xFrom, 300));
        }
        bar.release();
        QCOMPARE(out.calls, calls);
        QCOMPARE(engine.rollTop(), top);
        QCOMPARE(engine.interval(), interval);
        QCOMPARE(bar.playerButton(), 0);
    }

    // Sound is enabled only with a file and the switch on; otherwise the WAV player is
    // never touched.
    void soundNeedsFileAndSwitch_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("active");
        QTest::newRow("switch on, no file") << QString() << 1;
        QTest::newRow("file, switch off") << QStringLiteral("/s.wav") << 0;
        // A nonzero switch is not enough: 1 enables the sound, 2 does not.
        QTest::newRow("file, switch odd") << QStringLiteral("/s.wav") << 2;
    }
    void soundNeedsFileAndSwitch() {
        QFETCH(QString, file);
        QFETCH(int, active);
        FakeClock c;
        RollEngine engine(c.clock());
        FakeSound out;
        Script script;
        script.ScrollInterval = 100;
        script.SoundFile = file;
        script.SoundActive = int16_t(active);
        ButtonBar bar(
            engine, out, [&]() -> const Script& { return script; }, nullptr);
        // All seven buttons go through one bar in turn, so the roll's state carries over from one
        // to the next. No repaint callback is given, so a single entry in the list means the sound
        // was touched.
        for (int b = 1; b <= 7; ++b) {
            bar.press(QPoint(Ranges[std::size_t(b - 1)].xFrom, 300));
            bar.release();
        }
        QVERIFY2(out.calls.isEmpty(), qPrintable(out.calls.join(u',')));
    }

    // The sound was switched off in the settings while it played: every button that stops
    // the sound still stops it; the others leave it alone and none starts it.
    void soundSwitchedOffWhilePlaying_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("stops");
        QTest::newRow("play") << int(Play) << false;
        QTest::newRow("stop") << int(Stop) << true;
        QTest::newRow("pause") << int(Pause) << true;
        QTest::newRow("restart") << int(Restart) << true;
        QTest::newRow("goto end") << int(GotoEnd) << true;
        QTest::newRow("go back") << int(GoBack) << false;
        QTest::newRow("go forward") << int(GoForward) << false;
    }
    void soundSwitchedOffWhilePlaying() {
        QFETCH(int, button);
        QFETCH(bool, stops);
        FakeClock c;
        RollEngine engine(c.clock());
        FakeSound out;
        Script script;
        script.ScrollInterval = 100;
        script.SoundFile = QStringLiteral("/s.wav");
        script.SoundActive = 1;
        ButtonBar bar(
            engine, out, [&]() -> const Script& { return script; }, nullptr);
        // Play comes first so that the sound is really on; the bar then sees the switch change
        // because its callback returns this same script.
        bar.press(QPoint(Ranges[0].xFrom, 300));
        bar.release();
        QVERIFY(out.playing);
        script.SoundActive = 0;
        out.calls.clear();
        bar.press(QPoint(Ranges[std::size_t(button - 1)].xFrom, 300));
        bar.release();
        // Pause also ends in "stop" here, not "pause", and no file is given once the switch is
        // off. In releaseSteps the stop is sent with sound enabled even though nothing plays; with
        // sound disabled it depends on isPlaying.
        QCOMPARE(out.calls, stops ? QStringList{QStringLiteral("stop")} : QStringList{});
        QCOMPARE(out.playing, !stops);
    }

    // After Accept: a playing sound stops when sound is no longer enabled, and only then.
    void followSoundSwitch_data() {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<int>("active");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("stops");
        QTest::newRow("playing, switched off") << true << 0 << QStringLiteral("/s.wav") << true;
        QTest::newRow("playing, file forgotten") << true << 0 << QString() << true;
        QTest::newRow("playing, still on") << true << 1 << QStringLiteral("/s.wav") << false;
        QTest::newRow("silent, switched off") << false << 0 << QStringLiteral("/s.wav") << false;
    }
    void followSoundSwitch() {
        QFETCH(bool, playing);
        QFETCH(int, active);
        QFETCH(QString, file);
        QFETCH(bool, stops);
        FakeClock c;
        RollEngine engine(c.clock());
        FakeSound out;
        // Set directly, without play(), so that the list stays empty until the bar makes a call.
        out.playing = playing;
        Script script;
        script.SoundFile = file;
        script.SoundActive = int16_t(active);
        ButtonBar bar(
            engine, out, [&]() -> const Script& { return script; }, nullptr);
        // Works without a press or release, and touches the sound only if it is playing while
        // disabled.
        bar.followSoundSwitch();
        QCOMPARE(out.calls, stops ? QStringList{QStringLiteral("stop")} : QStringList{});
    }

    // Pause twice comes back to where it started, with the sound following.
    void pauseTwice() {
        FakeClock c;
        RollEngine engine(c.clock());
        FakeSound out;
        Script script;
        script.ScrollInterval = 100;
        script.SoundFile = QStringLiteral("/s.wav");
        script.SoundActive = 1;
        ButtonBar bar(
            engine, out, [&]() -> const Script& { return script; }, nullptr);
        const QPoint pause(1700, 300);
        bar.press(pause);
        bar.release();
        QCOMPARE(engine.interval(), 100);
        // The roll moves only when the fake clock does: this second at interval 100 takes the top
        // down by 250, from 3000 to 2750.
        c.advanceMs(1000);
        bar.press(pause);
        bar.release();
        // What comes back is the halted state, not the position: the second Pause leaves the top
        // at 2750.
        QVERIFY(engine.isHalted());
        QCOMPARE(engine.rollTop(), 3000 - 250);
        // The file is given again on each release, before the play or pause that follows it.
        QCOMPARE(out.calls, QStringList({QStringLiteral("file:/s.wav"), QStringLiteral("play"),
                                         QStringLiteral("file:/s.wav"), QStringLiteral("pause")}));
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc output has to be included after it; without
// that the meta-object through which QTest finds the slots would be undefined.
ROLLVANE_CORE_TEST_MAIN(TestButtonBar)
#include "tst_buttonbar.moc"
