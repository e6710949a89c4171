// The window map: which windows are visible after each trigger, walked as a table.

#include "app/windowflow.h"
#include "core/model/script.h"
#include "help/helptexts.h"
#include "help/windowpictures.h"
#include "tests/platform/fakesoundsystem.h"
#include "tests/testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

using namespace rollvane;

namespace {

// The object names the window map speaks of, spelt as the windows carry them. Other top-level
// widgets, such as a message box, are left out of visibleWindows() and of the count after
// exitProgram().
const QStringList KnownWindows = {
    QStringLiteral("Setup"),        QStringLiteral("scroll"),     QStringLiteral("Black"),
    QStringLiteral("Settings"),     QStringLiteral("Help_Start"), QStringLiteral("Help_Intro"),
    QStringLiteral("Help_Concept"), QStringLiteral("Help_SetUp"), QStringLiteral("Help_Settngs"),
    QStringLiteral("Help_Playing"), QStringLiteral("About_Info")};

// Qt promises no order for its top-level widgets, so the names are sorted to compare as one
// string. Capitals sort before small letters: the player over the backdrop reads "Black,scroll",
// with no space.
QString visibleWindows() {
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && KnownWindows.contains(w->objectName()))
            names << w->objectName();
    names.sort();
    return names.join(QLatin1Char(','));
}

// processEvents() alone does not carry out a deleteLater() made outside an event loop, so deferred
// deletions are sent explicitly. Handling one event may post others, hence several rounds.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// A hidden window counts as not there and gives null, so the triggers reach only what a user could
// see.
QWidget* topLevel(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// Whether a widget has received a paint event since the watch was set.
struct PaintWatch : QObject {
    // Being a QObject filter on the widget itself, it sees the widget's events before the widget
    // does; returning false lets the painting go ahead.
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        painted |= event->type() == QEvent::Paint;
        return false;
    }
    bool painted = false;
};

// What the editor holds when it is shown (its native window mapped) and when it is first
// painted.
struct EditorStartWatch : QObject {
    // The filter sits on the application because the editor does not exist yet when the watch
    // starts. It must therefore be made before the WindowFlow whose editor it is to see.
    EditorStartWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~EditorStartWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // An application-wide filter is handed the events of every object in the main thread,
        // native windows included; the cast and the name leave just the editor.
        auto* editor = qobject_cast<QWidget*>(watched);
        if (!editor || editor->objectName() != QStringLiteral("Setup"))
            return false;
        // The -1 means that no Show has been seen, so a later Show cannot overwrite the first
        // count.
        if (event->type() == QEvent::Show && buttonsWhenShown < 0)
            buttonsWhenShown = int(editor->findChildren<QPushButton*>().size());
        // Recorded once, at the first paint. The filter runs before the editor handles the event,
        // so this is the state that paint draws from.
        if (event->type() == QEvent::Paint && hiddenWhenPainted.isEmpty() && !painted) {
            painted = true;
            // Direct children only: a control inside another control is not looked at here.
            for (QWidget* control : editor->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!control->isVisible())
                    hiddenWhenPainted << control->objectName();
            buttonsWhenPainted = int(editor->findChildren<QPushButton*>().size());
            title = editor->findChild<QLabel*>(QStringLiteral("Label2"))->text();
            file = editor->findChild<QLabel*>(QStringLiteral("Label4"))->text();
        }
        return false;
    }
    // Zero is a real result, "shown before a button was made", so "not shown yet" needs a value of
    // its own.
    int buttonsWhenShown = -1;
    bool painted = false;
    QStringList hiddenWhenPainted;
    int buttonsWhenPainted = 0;
    QString title, file;
};

} // namespace

// Each test function and each data row gets a new WindowFlow from init() and loses it in
// cleanup(). The fake sound system is shared by them all, so a test that changes it must put it
// back, except for outputs, which init() sets again.
class TestWindowFlow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startUpShowsOnlyTheCentredEditor();
    void editorIsShownEarlyAndFirstPaintedWhole();
    void triggersBeforeTheEditorIsPainted_data();
    void triggersBeforeTheEditorIsPainted();
    void windowMap_data();
    void windowMap();
    void secondOpeningOnlyBringsToFront();
    void playerKeepsItsPlaceAcrossPlays();
    void acceptChangesTheSpeedOfARunningRoll();
    void fileFromTheCommandLineIsShownAsLoadShowsIt();
    void relativeSoundFileIsFoundBesideTheScript();
    void exitProgramFromEveryState_data();
    void exitProgramFromEveryState();
    void acceptAfterAKeyDestroyedThePlayer();
    void badFileFromTheCommandLine();
    void helpPicturesOfWindowsThatAreNotOpen();

private:
    // Does one step of a walk and lets the events settle. False means an unknown step, or a close
    // of a window that is not visible.
    bool trigger(const QString& step);
    void click(const QString& window, const QString& control);
    FakeSoundSystem sound_;
    // Owned by the test and deleted by hand, since some tests replace the flow that init() made.
    WindowFlow* flow_ = nullptr;
};

void TestWindowFlow::init() {
    // The settings' Accept asks for sound devices: none, without asking a sound server.
    sound_.outputs = 0;
    // Settling here lets the editor's posted start-up work run, so most tests begin with a flow at
    // rest. Those that need the moment before that make a second flow themselves.
    flow_ = new WindowFlow(sound_);
    flow_->start();
    settle();
}

// The settling after the delete clears windows still waiting for their deferred deletion;
// otherwise the next test could count them among the top-level widgets.
void TestWindowFlow::cleanup() {
    delete flow_;
    flow_ = nullptr;
    settle();
}

// Real buttons are clicked through click(), which does nothing on a disabled one. Controls that
// are plain widgets get a mouse click near their corner instead.
void TestWindowFlow::click(const QString& window, const QString& control) {
    QWidget* w = topLevel(window);
    QVERIFY2(w, qPrintable(window + QStringLiteral(" is not visible")));
    auto* button = w->findChild<QAbstractButton*>(control);
    if (button) {
        button->click();
        return;
    }
    QWidget* picture = w->findChild<QWidget*>(control);
    QVERIFY2(picture, qPrintable(control));
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(5, 5));
}

// The part before the colon is the trigger, the part after it its argument: "topic:4" opens
// HelpTopic(4), and "back:Help_Intro" presses Command1 in the window Help_Intro.
bool TestWindowFlow::trigger(const QString& step) {
    const QStringList parts = step.split(QLatin1Char(':'));
    const QString what = parts.at(0);
    if (what == QStringLiteral("play"))
        click(QStringLiteral("Setup"), QStringLiteral("Command1"));
    else if (what == QStringLiteral("curtain")) {
        // The double click goes straight to the player's Image1, so this step needs a player to
        // exist.
        QWidget* curtain = flow_->player()->findChild<QWidget*>(QStringLiteral("Image1"));
        QTest::mouseDClick(curtain, Qt::LeftButton, {}, QPoint(10, 10));
    } else if (what == QStringLiteral("key"))
        QTest::keyClick(flow_->player(), Qt::Key_A);
    else if (what == QStringLiteral("settings"))
        click(QStringLiteral("Setup"), QStringLiteral("Command8"));
    else if (what == QStringLiteral("accept")) {
        // No sound device here may bring up the notice: answer it.
        QTimer::singleShot(0, [] {
            // Queued before the click, because a modal box would hold the click until it is
            // answered. With no box up, the cast gives null and nothing happens.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        click(QStringLiteral("Settings"), QStringLiteral("Command1"));
    } else if (what == QStringLiteral("cancel"))
        click(QStringLiteral("Settings"), QStringLiteral("Command2"));
    else if (what == QStringLiteral("help"))
        click(QStringLiteral("Setup"), QStringLiteral("Command6"));
    else if (what == QStringLiteral("exithelp"))
        click(QStringLiteral("Help_Start"), QStringLiteral("Command1"));
    else if (what == QStringLiteral("topic")) {
        // The label comes from the help window by topic number, and is pressed and released in the
        // same spot.
        QLabel* label = flow_->help()->topicLabel(HelpTopic(parts.at(1).toInt()));
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(3, 3));
    } else if (what == QStringLiteral("back"))
        click(parts.at(1), QStringLiteral("Command1"));
    else if (what == QStringLiteral("about"))
        click(QStringLiteral("Setup"), QStringLiteral("Command5"));
    else if (what == QStringLiteral("ok"))
        click(QStringLiteral("About_Info"), QStringLiteral("PicBtn9"));
    else if (what == QStringLiteral("aboutkey"))
        QTest::keyClick(topLevel(QStringLiteral("About_Info"))->focusWidget()
                            ? topLevel(QStringLiteral("About_Info"))->focusWidget()
                            : topLevel(QStringLiteral("About_Info")),
                        Qt::Key_Space);
    else if (what == QStringLiteral("blacken"))
        flow_->script().BlackBackground = 1;
    else if (what == QStringLiteral("normal"))
        flow_->script().BlackBackground = 0;
    else if (what == QStringLiteral("close")) {
        // The window system's own close command.
        QWidget* w = topLevel(parts.at(1));
        // Reported as a step that cannot be done, so the walk stops with the name of the step.
        if (!w)
            return false;
        w->close();
    } else
        return false;
    // Windows closed by the step may only be marked for deletion, and others may be queued to
    // open; both are done before the caller looks at what is visible.
    settle();
    return true;
}

// The state every other walk starts from: one visible window, a hidden and halted player, and a
// script with one area and an interval of 100.
void TestWindowFlow::startUpShowsOnlyTheCentredEditor() {
    QCOMPARE(visibleWindows(), QStringLiteral("Setup"));
    // The player is made hidden, by its load step, once the editor has been painted.
    QTRY_VERIFY(flow_->player());
    QVERIFY(!flow_->player()->isVisible());
    QCOMPARE(flow_->player()->pos(), QPoint(220, 245));
    QCOMPARE(flow_->player()->engine().rollTop(), 3000);
    QVERIFY(flow_->player()->engine().isHalted());
    QVERIFY(flow_->editor()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(flow_->script().AreaCount, 1);
    QCOMPARE(flow_->script().ScrollInterval, 100);
}

// The flow from init() has long been shown, so it is replaced by one whose whole start happens
// under the watch.
void TestWindowFlow::editorIsShownEarlyAndFirstPaintedWhole() {
    delete flow_;
    settle();
    EditorStartWatch watch;
    flow_ = new WindowFlow(sound_);
    flow_->start();
    // Checked before an event loop has run: start() itself shows the editor.
    QVERIFY(flow_->editor()->isVisible());
    QTRY_VERIFY(watch.painted);
    // Shown (asked to be mapped) before the command buttons were made, so that the window
    // manager maps it while they are made...
    QCOMPARE(watch.buttonsWhenShown, 0);
    // ...and yet the first paint shows every control, with the new script's first area.
    QCOMPARE(watch.buttonsWhenPainted, 8);
    QCOMPARE(watch.hiddenWhenPainted, QStringList());
    QCOMPARE(watch.title, QStringLiteral("Script Area 1"));
    QCOMPARE(watch.file, QStringLiteral("New"));
    // Once active, the editor has the caret in its text box, as ever.
    QTRY_VERIFY(flow_->editor()->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(),
             flow_->editor()->findChild<QPlainTextEdit*>(QStringLiteral("Text1")));
}

void TestWindowFlow::triggersBeforeTheEditorIsPainted_data() {
    // Triggers given before the editor's first paint, and the players that exist once it
    // has been painted: never a second one, and none again after a key closed it.
    QTest::addColumn<QStringList>("steps");
    // The number of player windows in existence, hidden ones included, unlike the next column,
    // which lists what is visible.
    QTest::addColumn<int>("players");
    QTest::addColumn<QString>("visible");
    QTest::newRow("nothing") << QStringList{} << 1 << QStringLiteral("Setup");
    QTest::newRow("play") << QStringList{QStringLiteral("play")} << 1 << QStringLiteral("scroll");
    QTest::newRow("play, curtain") << QStringList{QStringLiteral("play"), QStringLiteral("curtain")}
                                   << 1 << QStringLiteral("Setup");
    QTest::newRow("play, key") << QStringList{QStringLiteral("play"), QStringLiteral("key")} << 0
                               << QStringLiteral("Setup");
}

// Each row starts a new flow and calls its methods directly. Going through trigger() would not do,
// because it settles the events after each step and so lets the editor paint in between.
void TestWindowFlow::triggersBeforeTheEditorIsPainted() {
    QFETCH(QStringList, steps);
    QFETCH(int, players);
    QFETCH(QString, visible);
    delete flow_;
    settle();
    flow_ = new WindowFlow(sound_);
    flow_->start();
    // No event has been handled yet: the editor has not been painted.
    for (const QString& step : steps) {
        if (step == QStringLiteral("play"))
            flow_->playScript();
        else if (step == QStringLiteral("curtain"))
            flow_->leavePlayer();
        else if (step == QStringLiteral("key"))
            flow_->closePlayerByKey();
    }
    // The editor painted where it is shown, and whatever was queued behind the paint run.
    if (flow_->editor()->isVisible()) {
        // After a lone "play" the editor is hidden and gets no paint, so waiting for one would
        // time out; the rows that end at the editor wait for it.
        PaintWatch watch(flow_->editor());
        QTRY_VERIFY(watch.painted);
    }
    settle();
    // Hidden windows are counted as well, so a second player made behind the first would show up
    // here.
    int made = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        made += w->objectName() == QStringLiteral("scroll");
    QCOMPARE(made, players);
    // The flow's own pointer must agree with the count: set with one player, null with none.
    QCOMPARE(flow_->player() != nullptr, players == 1);
    QCOMPARE(visibleWindows(), visible);
    if (flow_->player())
        QCOMPARE(flow_->player()->pos(), QPoint(220, 245));
}

// A walk is checked after each step, so a row covers the way back from a window as well as the way
// in.
void TestWindowFlow::windowMap_data() {
    // Each step is "trigger => the windows visible afterwards".
    QTest::addColumn<QStringList>("walk");
    // Turns the plain literals of a row into the one string list column of the table.
    auto row = [](const char* name, std::initializer_list<const char*> steps) {
        QStringList walk;
        for (const char* s : steps)
            walk << QString::fromLatin1(s);
        QTest::newRow(name) << walk;
    };
    // The player is left once by the curtain and once by a key; either way the editor comes back.
    row("play and leave by the curtain",
        {"play => scroll", "curtain => Setup", "play => scroll", "key => Setup"});
    // "blacken" only changes the script, so the visible windows stay the same until the next Play
    // brings the backdrop.
    row("play over the backdrop", {"blacken => Setup", "play => Black,scroll", "curtain => Setup",
                                   "play => Black,scroll", "key => Setup"});
    row("backdrop goes even when switched to Normal meanwhile",
        {"blacken => Setup", "play => Black,scroll", "normal => Black,scroll", "curtain => Setup"});
    // Play hides the editor but not the settings window, and Accept there closes it without
    // touching the player.
    row("settings beside the editor and over the player",
        {"settings => Settings,Setup", "play => Settings,scroll", "accept => scroll",
         "curtain => Setup", "settings => Settings,Setup", "cancel => Setup"});
    // The topic numbers follow the HelpTopic values, not the order of the walk: 4 is Help_Intro, 0
    // Help_Concept, 1 Help_SetUp, 2 Help_Settngs and 3 Help_Playing. An open topic replaces
    // Help_Start until it is left.
    row("help round trip",
        {"help => Help_Start", "topic:4 => Help_Intro", "back:Help_Intro => Help_Start",
         "topic:0 => Help_Concept", "back:Help_Concept => Help_Start", "topic:1 => Help_SetUp",
         "back:Help_SetUp => Help_Start", "topic:2 => Help_Settngs",
         "back:Help_Settngs => Help_Start", "topic:3 => Help_Playing",
         "back:Help_Playing => Help_Start", "exithelp => Setup"});
    row("about stays open over help and player",
        {"about => About_Info,Setup", "help => About_Info,Help_Start",
         "exithelp => About_Info,Setup", "play => About_Info,scroll", "curtain => About_Info,Setup",
         "ok => Setup", "about => About_Info,Setup", "aboutkey => Setup"});
    // Closing by the window system must lead to the same place as the window's own way out: a
    // topic returns to Help_Start, Help_Start to the editor, and the player to the editor with its
    // backdrop gone.
    row("window system close on each window",
        {"settings => Settings,Setup", "close:Settings => Setup", "about => About_Info,Setup",
         "close:About_Info => Setup", "help => Help_Start", "topic:2 => Help_Settngs",
         "close:Help_Settngs => Help_Start", "close:Help_Start => Setup", "blacken => Setup",
         "play => Black,scroll", "close:scroll => Setup"});
}

void TestWindowFlow::windowMap() {
    QFETCH(QStringList, walk);
    for (const QString& step : walk) {
        // "play => Black,scroll" splits into the trigger "play" and the expected string
        // "Black,scroll".
        const QStringList sides = step.split(QStringLiteral(" => "));
        QVERIFY2(trigger(sides.at(0)), qPrintable(QStringLiteral("cannot do ") + sides.at(0)));
        QCOMPARE(visibleWindows(), sides.at(1));
    }
}

// The same pointer after a second opening shows that the existing window was used again rather
// than replaced.
void TestWindowFlow::secondOpeningOnlyBringsToFront() {
    trigger(QStringLiteral("settings"));
    SettingsWindow* first = flow_->settings();
    QVERIFY(first);
    trigger(QStringLiteral("settings"));
    QCOMPARE(flow_->settings(), first);
    trigger(QStringLiteral("about"));
    AboutWindow* about = flow_->about();
    trigger(QStringLiteral("about"));
    QCOMPARE(flow_->about(), about);
    // Counted over hidden windows too: the flow's pointer alone would not reveal an extra one.
    int abouts = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        abouts += w->objectName() == QStringLiteral("About_Info");
    QCOMPARE(abouts, 1);
}

void TestWindowFlow::playerKeepsItsPlaceAcrossPlays() {
    trigger(QStringLiteral("play"));
    ScrollWindow* player = flow_->player();
    // Moved from the centred (220, 245) to (257, 266), so a player centred afresh on the second
    // Play would be noticed.
    player->move(player->pos() + QPoint(37, 21));
    const QPoint moved = player->pos();
    trigger(QStringLiteral("curtain"));
    trigger(QStringLiteral("play"));
    QCOMPARE(flow_->player(), player);
    QCOMPARE(player->pos(), moved);
    // A key destroys it; the next Play makes a new, centred one.
    trigger(QStringLiteral("key"));
    // The old player is deleted by now; its pointer is compared as an address and not followed.
    QVERIFY(flow_->player() == nullptr || flow_->player() != player);
    trigger(QStringLiteral("play"));
    QVERIFY(flow_->player());
    QVERIFY(flow_->player()->isVisible());
    // Centred on the offscreen platform's 800 x 800 screen: the 361 x 310 player's
    // top-left corner at (400 - 180, 400 - 155).
    QCOMPARE(flow_->player()->screen()->geometry(), QRect(0, 0, 800, 800));
    QCOMPARE(flow_->player()->pos(), QPoint(220, 245));
}

// Covers both cases of Accept with a player: a halted roll stays halted and just the script's
// interval changes, while a running roll takes the new interval at once.
void TestWindowFlow::acceptChangesTheSpeedOfARunningRoll() {
    // The settings window stays open over the player.
    trigger(QStringLiteral("settings"));
    trigger(QStringLiteral("play"));
    // The reference stays good through this test because the curtain only hides the player; a key
    // would destroy it along with its engine.
    RollEngine& engine = flow_->player()->engine();
    QVERIFY(engine.isHalted());
    QVERIFY(flow_->settings());
    // Speed value 5 turns the interval of 100 into 50; further down, -10 makes it 200.
    flow_->settings()->setSpeedValue(5);
    trigger(QStringLiteral("accept"));
    QCOMPARE(flow_->script().ScrollInterval, 50);
    QVERIFY2(engine.isHalted(), "a halted roll is not started by Accept");

    // Started directly on the engine with the accepted interval of 50, so the 200 at the end can
    // only come from the second Accept.
    engine.run(flow_->script().ScrollInterval);
    trigger(QStringLiteral("curtain")); // the roll runs on behind the editor
    trigger(QStringLiteral("settings"));
    QVERIFY(flow_->settings());
    flow_->settings()->setSpeedValue(-10);
    trigger(QStringLiteral("accept"));
    QCOMPARE(engine.interval(), 200);
}

// Checks the script and the editor's controls separately: the text and font size must arrive in
// both, and the file label must show the path as it was given.
void TestWindowFlow::fileFromTheCommandLineIsShownAsLoadShowsIt() {
    const QString path =
        rollvane::test::SourceDir() + QStringLiteral("/tests/app/fixtures/the-end.rvs");
    flow_->openFile(path);
    settle();
    QCOMPARE(flow_->script().area(1).Text, QStringLiteral("THE END"));
    QCOMPARE(flow_->script().area(1).FontSize, 24);
    auto* text = flow_->editor()->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    QVERIFY(text);
    QCOMPARE(text->toPlainText(), QStringLiteral("THE END"));
    QCOMPARE(text->font().pointSize(), 24);
    auto* file = flow_->editor()->findChild<QLabel*>(QStringLiteral("Label4"));
    QVERIFY(file);
    QCOMPARE(file->text(), path);
    QCOMPARE(visibleWindows(), QStringLiteral("Setup"));
}

// Two files of the same relative name are laid out, and the program's current folder holds the
// wrong one.
void TestWindowFlow::relativeSoundFileIsFoundBesideTheScript() {
    // The same name lies in the current folder and beside the script: the one beside the
    // script plays, wherever the program was started.
    QTemporaryDir started, scripts;
    QVERIFY(started.isValid() && scripts.isValid());
    QVERIFY(QDir(scripts.path()).mkdir(QStringLiteral("sounds")));
    for (const QString& wav : {started.filePath(QStringLiteral("sounds/theme.wav")),
                               scripts.filePath(QStringLiteral("sounds/theme.wav"))}) {
        // mkpath also succeeds where the folder exists already, as it does beside the script.
        QDir().mkpath(QFileInfo(wav).absolutePath());
        QFile f(wav);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A few bytes are enough, since the test compares the path given to the sound system and
        // not what is heard.
        f.write("RIFF");
    }
    const QString script = scripts.filePath(QStringLiteral("credits.rvs"));
    {
        // The inner block closes the file, so its content is written out before openFile() reads
        // it.
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1\r\n100\r\n0\r\n\"sounds/theme.wav\"\r\n1\r\n2\r\n\"THE END\"\r\n"
                "\"Arial\"\r\n24\r\n-1\r\n0\r\n0\r\n0\r\n255\r\n");
    }
    // The current folder belongs to the whole process, so it is remembered for the tests that
    // follow.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(started.path()));
    // init() leaves no output device; this test needs one, and the next init() takes it away
    // again.
    sound_.outputs = 1;
    sound_.recordSources = true;
    flow_->openFile(script);
    settle();
    // The script keeps the relative name as written; the full path is worked out only for playing.
    QCOMPARE(flow_->script().SoundFile, QStringLiteral("sounds/theme.wav"));
    trigger(QStringLiteral("play"));
    QWidget* player = topLevel(QStringLiteral("scroll"));
    QVERIFY(player);
    QTest::mouseClick(player->findChild<QWidget*>(QStringLiteral("Picture2")), Qt::LeftButton, {},
                      QPoint(20, 20));
    // Folder and recording are put back before the comparison, because a failing QCOMPARE leaves
    // the function at once. They stay in place until the bar has been clicked, so that the wrong
    // file could be found.
    QDir::setCurrent(before);
    sound_.recordSources = false;
    // Exactly one source is expected, with its full path in the script's folder.
    QCOMPARE(sound_.sources, QStringList{scripts.filePath(QStringLiteral("sounds/theme.wav"))});
}

// Also checks that taking the pictures leaves no trace: the script is the same afterwards and no
// further window is visible.
void TestWindowFlow::helpPicturesOfWindowsThatAreNotOpen() {
    // After a key has closed the player, and with no settings window open, the help still
    // gets real pictures of both.
    trigger(QStringLiteral("play"));
    trigger(QStringLiteral("key"));
    QVERIFY(!flow_->settings());
    // A copy, not a reference, so that a change made while the pictures are taken would show in
    // the comparison.
    const Script before = flow_->script();
    for (const QString& name :
         {QStringLiteral("scroll"), QStringLiteral("Settings"), QStringLiteral("Setup")}) {
        const QPixmap picture =
            AnnotatedWindowPicture(flow_->windowGrabber(), name, WindowClientSize(name));
        QVERIFY2(!picture.isNull(), qPrintable(name));
    }
    // The player's picture is the real stage: its screen is black, where the stand-in
    // frame drawn without a window would be grey.
    const QImage player =
        AnnotatedWindowPicture(flow_->windowGrabber(), QStringLiteral("scroll"), QSize(372, 319))
            .toImage();
    QCOMPARE(player.pixelColor(150, 120), QColor(Qt::black));
    QCOMPARE(flow_->script(), before);
    QCOMPARE(visibleWindows(), QStringLiteral("Setup"));
}

// Each row builds up a different set of open windows; the first one exits straight from the
// editor.
void TestWindowFlow::exitProgramFromEveryState_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("editor") << QStringList{};
    // "run" presses the player's Play button: the roll runs behind the backdrop.
    QTest::newRow("roll running with backdrop")
        << QStringList{QStringLiteral("blacken"), QStringLiteral("play"), QStringLiteral("run")};
    QTest::newRow("help topic open")
        << QStringList{QStringLiteral("help"), QStringLiteral("topic:1")};
    QTest::newRow("settings open") << QStringList{QStringLiteral("settings")};
    QTest::newRow("settings over the player")
        << QStringList{QStringLiteral("settings"), QStringLiteral("play")};
    QTest::newRow("about open") << QStringList{QStringLiteral("about")};
}

void TestWindowFlow::exitProgramFromEveryState() {
    QFETCH(QStringList, steps);
    for (const QString& step : steps) {
        // "run" is handled here because trigger() does not know it. The check on the engine proves
        // that the click at (29, 20) started the roll, and the row has set the black background
        // beforehand, so a backdrop must be there.
        if (step == QStringLiteral("run")) {
            auto* bar = flow_->player()->findChild<QWidget*>(QStringLiteral("Picture2"));
            QVERIFY(bar);
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(29, 20));
            QVERIFY(!flow_->player()->engine().isHalted());
            QVERIFY(flow_->backdrop());
        } else {
            QVERIFY2(trigger(step), qPrintable(step));
        }
    }
    // Guards the check after the exit: an empty list there means something only if windows were
    // visible before.
    QVERIFY(!visibleWindows().isEmpty());
    flow_->exitProgram();
    settle();
    // Every window is gone, not only hidden: nothing is left to keep the program running.
    QCOMPARE(visibleWindows(), QString());
    // Hidden windows count here, so a player or help window that was merely hidden would still be
    // found.
    int left = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        left += KnownWindows.contains(w->objectName());
    QCOMPARE(left, 0);
    // The flow itself lives on with its window pointers null, and cleanup() deletes it as usual.
    QVERIFY(!flow_->editor() && !flow_->player() && !flow_->backdrop());
    QVERIFY(!flow_->settings() && !flow_->help() && !flow_->about());
}

// Accept must work with no engine to pass the speed to: the interval still goes into the script,
// and no player comes back because of it.
void TestWindowFlow::acceptAfterAKeyDestroyedThePlayer() {
    // The settings stay open over a running roll whose player a key then destroys.
    trigger(QStringLiteral("settings"));
    trigger(QStringLiteral("play"));
    auto* bar = flow_->player()->findChild<QWidget*>(QStringLiteral("Picture2"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(29, 20));
    // Makes sure the roll really runs before the key; a halted one would test a different case.
    QVERIFY(!flow_->player()->engine().isHalted());
    trigger(QStringLiteral("key"));
    QVERIFY(!flow_->player());
    QVERIFY(flow_->settings());
    flow_->settings()->setSpeedValue(5);
    trigger(QStringLiteral("accept"));
    QCOMPARE(flow_->script().ScrollInterval, 50);
    QCOMPARE(visibleWindows(), QStringLiteral("Setup"));
    // The next Play makes a new player, halted at the start.
    trigger(QStringLiteral("play"));
    // The player is new, so it starts from rollTop 3000 again and not from where the destroyed
    // roll had got to.
    QVERIFY(flow_->player());
    QVERIFY(flow_->player()->engine().isHalted());
    QCOMPARE(flow_->player()->engine().rollTop(), 3000);
}

// A file that cannot be read as a script must change nothing: the message names the path, while
// the script, the file label and the visible windows stay as they were.
void TestWindowFlow::badFileFromTheCommandLine() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("broken.rvs"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a script\r\n");
    }
    const Script before = flow_->script();
    QString text;
    // Queued before openFile(), which does not return while the message box is up. The text is
    // copied out because the box is gone by the time it is compared.
    QTimer::singleShot(0, [&text] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    flow_->openFile(path);
    settle();
    // Just the first sentence is fixed, so the message may go on with a reason. With no box at all
    // the text is empty and the check fails.
    QVERIFY2(text.startsWith(QStringLiteral("The script could not be loaded from %1.").arg(path)),
             qPrintable(text));
    QCOMPARE(flow_->script(), before);
    auto* file = flow_->editor()->findChild<QLabel*>(QStringLiteral("Label4"));
    QVERIFY(file);
    // The label still reads "New", as for a script that has never been loaded or saved.
    QCOMPARE(file->text(), QStringLiteral("New"));
    QCOMPARE(visibleWindows(), QStringLiteral("Setup"));
}

ROLLVANE_TEST_MAIN(TestWindowFlow)
#include "tst_windowflow.moc"
