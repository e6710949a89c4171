// What the help topics tell the user, held against the code that does it: each fact is
// checked both in the text and in the behaviour, so a change to either shows here.

#include "tests/core/buttonbar/fakesound.h"
#include "tests/core/roll/fakeclock.h"
#include "tests/platform/fakesoundsystem.h"
#include "tests/testsupport.h"

#include "core/buttonbar/buttonbar.h"
#include "core/model/script.h"
#include "core/model/speedtable.h"
#include "core/roll/rollengine.h"
#include "core/roll/scrolllayout.h"
#include "help/helptexts.h"
#include "player/scrollwindow.h"

#include <QApplication>

#include <cmath>

using namespace rollvane;
using namespace rollvane::buttonbar;

// QTest::addColumn and QFETCH need the enum known to the meta-type system; the macro has to stand
// at global scope, outside the namespaces.
Q_DECLARE_METATYPE(rollvane::HelpTopic)

namespace {

// The match is exact and case-sensitive, so rewording a help sentence, even by a comma, means
// changing the phrase quoted here too.
bool Says(HelpTopic topic, const QString& phrase) {
    return HelpText(topic).contains(phrase);
}

// Presses and releases a button of the bar.
void Release(ButtonBar& bar, int button) {
    // Button numbers start at 1 and Ranges at 0, hence the minus one; a button value of 0 would
    // wrap to a huge index. The press lands on the left edge of the button's range.
    bar.press(QPoint(Ranges[std::size_t(button - 1)].xFrom, 300));
    bar.release();
}

} // namespace

// Behaviour is driven through a FakeClock, so time passes for the engine only when a test calls
// advanceMs, and sounds go to fakes. Each test builds its own script, engine and player, so none
// depends on the order of the slots.
class TestHelpFacts : public QObject {
    Q_OBJECT
private slots:
    // Sentences that were once untrue of this program and must not come back.
    void untrueSentencesAreGone_data() {
        QTest::addColumn<HelpTopic>("topic");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("Play in the editor does not start the roll")
            << HelpTopic::SetUp << "Play opens the player and plays the script";
        QTest::newRow("two areas, not one") << HelpTopic::Concept << "about one area at a time";
        QTest::newRow("Accept: not everything at once")
            << HelpTopic::Settings << "a playback that is running takes them up at once";
        // The closing full stop matters: the present sentence has the same words but goes on with
        // a comma and "gliding smoothly", so without the stop this row would fail on correct text.
        QTest::newRow("no jump every tenth of a second")
            << HelpTopic::Settings << "one small step every tenth of a second.";
        // Here "about" is what makes the phrase wrong; "twice as fast as 0" on its own is still in
        // the topic and is required by settingsSpeeds.
        QTest::newRow("not about twice") << HelpTopic::Settings << "about twice as fast as 0";
    }
    void untrueSentencesAreGone() {
        QFETCH(HelpTopic, topic);
        QFETCH(QString, phrase);
        QVERIFY2(!Says(topic, phrase), qPrintable(phrase));
    }

    // The viewport is 3180 twips high and the area slots 1620 apart: about two at once.
    void conceptAreasOnTheScreen() {
        // 3180 / 1620 is about 1.96, which rounds to 2 and so asks the text for "shows about two
        // areas at a time". A change of either measure changes the word looked for.
        const double perScreen =
            double(scrolllayout::Picture100.rect.height) / double(scrolllayout::LabelPitch);
        const char* words[] = {"no", "one", "two", "three", "four"};
        const long shown = std::lround(perScreen);
        // Must come before the lookup: a failed QVERIFY leaves the function, so words is never
        // indexed past "four". Zero areas counts as a failure too.
        QVERIFY(shown >= 1 && shown <= 4);
        QVERIFY(Says(HelpTopic::Concept, QStringLiteral("shows about %1 areas at a time")
                                             .arg(QString::fromLatin1(words[shown]))));
    }

    // The editor's Play shows the player with the roll standing; its own Play starts it.
    void setUpPlayShowsTheScriptReady() {
        QVERIFY(Says(HelpTopic::SetUp, QStringLiteral("Play opens the player with your script "
                                                      "ready on its stage; the roll starts when "
                                                      "you press the player's own Play button")));
        Script script;
        ResetScript(script);
        script.ScrollInterval = 100;
        script.area(1).Text = QStringLiteral("Cast");
        FakeSoundSystem noSound;
        FakeClock c;
        ScrollWindow player(script, noSound, nullptr, c.clock());
        player.show();
        player.RenderAreas(script);
        // A second is ten intervals of 100 ms, so a roll that had started by itself would have
        // left StartPosition by now.
        c.advanceMs(1000);
        QVERIFY(player.engine().isHalted());
        QCOMPARE(player.engine().rollTop(), roll::StartPosition);
        Release(player.buttonBar(), Play);
        // The interval equals the script's ScrollInterval, which shows that Play started the roll
        // at the script's own speed.
        QCOMPARE(player.engine().interval(), 100);
    }

    // The speeds the Settings topic names, from the speed table.
    void settingsSpeeds() {
        QVERIFY(Says(HelpTopic::Settings, QStringLiteral("+5 rolls twice as fast as 0 and +10 "
                                                         "twenty times as fast")));
        // A shorter interval means a faster roll, so speed 0 is divided by the faster setting.
        // With 100 ms at speed 0, +10 has to give 5 ms, since 100 / 5 = 20.
        QCOMPARE(IntervalForSpeed(0) / IntervalForSpeed(5), 2);
        QCOMPARE(IntervalForSpeed(0) / IntervalForSpeed(10), 20);
        QVERIFY(Says(HelpTopic::Settings, QStringLiteral("so -10 rolls at half the normal speed")));
        // Half the speed is double the interval: 200 ms against 100 ms.
        QCOMPARE(IntervalForSpeed(-10), 2 * IntervalForSpeed(0));
        QVERIFY(Says(HelpTopic::Settings,
                     QStringLiteral("At 0 the roll moves up one small step every tenth of a "
                                    "second, gliding smoothly from one step to the next")));
        QCOMPARE(IntervalForSpeed(0), 100);
        // Between two steps the picture stands between them.
        FakeClock c;
        RollEngine engine(c.clock());
        engine.run(IntervalForSpeed(0));
        // One and a half intervals. The drawn top must lie strictly inside the first step, between
        // StartPosition and StartPosition minus TickStep; the top gets smaller as the roll moves
        // up. A picture that jumped from step to step would sit on one of the two bounds and fail.
        c.advanceMs(150);
        const double drawn = engine.drawnRollTop();
        QVERIFY(drawn < roll::StartPosition && drawn > roll::StartPosition - roll::TickStep);
    }

    // Accept: the speed at once, the sound off at once, the background at the next Play.
    void settingsAcceptSaysWhatTakesEffect() {
        QVERIFY(Says(HelpTopic::Settings,
                     QStringLiteral("takes up the new speed at once, and switching the sound "
                                    "off stops a sound that is playing")));
        QVERIFY(Says(HelpTopic::Settings, QStringLiteral("the background changes at the next "
                                                         "Play")));
        FakeClock c;
        Script shown;
        ResetScript(shown);
        shown.ScrollInterval = 100;
        FakeSoundSystem noSound;
        ScrollWindow player(shown, noSound, nullptr, c.clock());
        Release(player.buttonBar(), Play);
        // The script is changed in place and settingsAccepted gets no argument, so the player has
        // to read this same object again. It therefore has to outlive the player, which its
        // earlier declaration ensures.
        shown.ScrollInterval = 20;
        player.settingsAccepted();
        QCOMPARE(player.engine().interval(), 20);
        FakeSound sound;
        // Set by hand so that there is a playing sound to stop; the bar has not started one.
        sound.playing = true;
        Script script;
        script.SoundFile = QStringLiteral("/s.wav");
        script.SoundActive = 0;
        RollEngine engine(c.clock());
        // The explicit return type makes the lambda hand out the test's own script; without it a
        // copy would be returned.
        ButtonBar bar(
            engine, sound, [&]() -> const Script& { return script; }, nullptr);
        bar.followSoundSwitch();
        // The whole call list is compared, so any call besides the single stop would fail as well.
        QCOMPARE(sound.calls, QStringList{QStringLiteral("stop")});
    }

    // Playing: which buttons start a halted roll, and what each does to the sound.
    void playingButtons_data() {
        // The sound columns name the one command expected from the button, given the state of the
        // roll before the press; an empty string means that no command is sent.
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("startsHalted");
        QTest::addColumn<QString>("soundFromHalted");
        QTest::addColumn<QString>("soundFromRunning");
        QTest::newRow("Play") << int(Play) << true << "play"
                              << "play";
        QTest::newRow("Stop") << int(Stop) << false << "stop"
                              << "stop";
        // Pause is the only button whose sound command depends on the state: it starts a halted
        // roll with "play" and holds a running one with "pause".
        QTest::newRow("Pause") << int(Pause) << true << "play"
                               << "pause";
        QTest::newRow("Restart") << int(Restart) << true << "stop"
                                 << "stop";
        QTest::newRow("Goto End") << int(GotoEnd) << true << "stop"
                                  << "stop";
        // Moving by one area starts a halted roll but leaves the sound alone, unlike Restart and
        // Goto End, which stop it.
        QTest::newRow("Go Back 1 area") << int(GoBack) << true << ""
                                        << "";
        QTest::newRow("Go Forward 1 area") << int(GoForward) << true << ""
                                           << "";
    }
    void playingButtons() {
        QFETCH(int, button);
        QFETCH(bool, startsHalted);
        QFETCH(QString, soundFromHalted);
        QFETCH(QString, soundFromRunning);
        QVERIFY(Says(HelpTopic::Playing,
                     QStringLiteral("Go Back 1 area and Go Forward 1 area move the roll by one "
                                    "area; these four also start a halted roll")));
        QVERIFY(Says(HelpTopic::Playing, QStringLiteral("The sound starts with Play and with "
                                                        "Pause; Pause also holds the sound where "
                                                        "it is, and it goes on from there with "
                                                        "the roll. Stop, Restart and Goto End "
                                                        "stop the sound")));
        // Both passes build everything anew, so calls recorded from the halted pass cannot leak
        // into the running one.
        for (bool running : {false, true}) {
            FakeClock c;
            RollEngine engine(c.clock());
            FakeSound sound;
            Script script;
            script.AreaCount = 3;
            script.ScrollInterval = 100;
            script.SoundFile = QStringLiteral("/s.wav");
            script.SoundActive = 1;
            ButtonBar bar(
                engine, sound, [&]() -> const Script& { return script; }, nullptr);
            // The engine is started directly and not through Play, which would put its own sound
            // calls in the list before the tested button is pressed.
            if (running)
                engine.run(100);
            Release(bar, button);
            // Only asked of a roll that was halted. Stop is the one button that leaves it so.
            if (!running)
                QCOMPARE(!engine.isHalted(), startsHalted);
            // The file is handed over once and ahead of any command, whichever button is pressed.
            // Pause on a running roll thus gives "file:/s.wav" then "pause", while Go Back gives
            // the file entry alone.
            QStringList expected{QStringLiteral("file:/s.wav")};
            const QString command = running ? soundFromRunning : soundFromHalted;
            if (!command.isEmpty())
                expected << command;
            QCOMPARE(sound.calls, expected);
        }
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in this source
// file; without it the class's meta-object code would be missing at link time.
ROLLVANE_TEST_MAIN(TestHelpFacts)
#include "tst_helpfacts.moc"
