// The built program on a real X server under a window manager (openbox on Xvfb), driven
// with real pointer and key input and checked by what the window manager sees.

#include "tests/desktop/xsession.h"
#include "tests/testsupport.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QMargins>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

using namespace rollvane::desktop;

namespace {
// Client sizes of the windows (pixels at 96 dots per inch).
const QSize Editor(317, 374);
const QSize Player(361, 310);
const QSize Settings(418, 303);
const QSize HelpIndex(495, 353);
const QSize ConceptTopic(487, 425);
const QSize About(269, 216);
const QSize Screen(1024, 768);

// Where to click, in client pixels.
const QPoint EditorPlay(97, 326);
const QPoint EditorSettings(277, 326);
const QPoint EditorHelp(37, 354);
const QPoint EditorAbout(97, 354);
const QPoint HelpConcept(200, 148);
const QPoint HelpExit(62, 328);
const QPoint BarPlay(26, 290);
const QPoint Curtain(15, 100);
const QPoint Viewport(150, 150);

QString Script(int scrollInterval, int blackBackground, int colour = 255) {
    const QStringList records = {QStringLiteral("1"),
                                 QString::number(scrollInterval),
                                 QString::number(blackBackground),
                                 QStringLiteral("\"\""),
                                 QStringLiteral("0"),
                                 QStringLiteral("2"),
                                 QStringLiteral("\"THE END\""),
                                 QStringLiteral("\"Arial\""),
                                 QStringLiteral("24"),
                                 QStringLiteral("-1"),
                                 QStringLiteral("0"),
                                 QStringLiteral("0"),
                                 QStringLiteral("0"),
                                 QString::number(colour)};
    return records.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The last roll row the frame log holds, and how many frames it holds.
struct Frames {
    int count = 0;
    int lastRow = 0;
};
Frames ReadFrames(const QString& path) {
    Frames f;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return f;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() != 2)
            continue;
        ++f.count;
        f.lastRow = parts[1].toInt();
    }
    return f;
}
} // namespace

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    // Every check runs under each window manager of this table.
    void initTestCase_data();
    void initTestCase();
    void init();
    void cleanup();
    void captions_data();
    void captions();
    void centredByTheOuterFrame_data();
    void centredByTheOuterFrame();
    void fixedFramesOfferOnlyAMove_data();
    void fixedFramesOfferOnlyAMove();
    void keptAboveAfterHideAndShow();
    void dragMovesThePlayerByThePointerOffset_data();
    void dragMovesThePlayerByThePointerOffset();
    void curtainDoubleClickReturnsWithTheRollRunning();
    void backdropCoversTheScreenBelowThePlayer();
    void newWindowsGetTheFocus_data();
    void newWindowsGetTheFocus();
    void playerAndBackdropStayOffTaskbars();
    void iconifiedFixedFramesComeBack_data();
    void iconifiedFixedFramesComeBack();
    void closingThroughTheWindowManager_data();
    void closingThroughTheWindowManager();
    void withoutAWindowManager();
    void presentsOnTheChosenOutput_data();
    void presentsOnTheChosenOutput();
    void withoutKeepAboveThereIsNoBackdrop();
    void nativeWayland();

private:
    // Starts the program on the session; with a script file when interval > 0.
    bool launch(int scrollInterval = 0, int blackBackground = 0, const QStringList& env = {});
    XWindow waitForMapped(QSize size, bool mapped = true);
    // Launches the program, presses these places of the editor, then of the help index,
    // and waits for the window of that size.
    XWindow open(const QList<QPoint>& editorClicks, const QList<QPoint>& helpClicks, QSize window);
    // The rows of the tests of the two fixed-frame windows, the editor and Settings.
    static void addFixedFrameRows();
    bool hasState(const XWindow& w, const QString& state);
    // Kept above ordinary windows, as the window manager says it.
    bool keptAbove(const XWindow& w);
    // The checks that need no window manager or another display than the session's run
    // once, under the first.
    bool firstWindowManager() const {
        return session_.windowManager() == WindowManagers().constFirst();
    }

    // Writes a script file and returns its path.
    QString writeScript(int scrollInterval, int blackBackground, int colour = 255);

    // sway with two outputs, started on first use; empty, or what went wrong.
    QString startSway();
    // A screenshot of output n (0 for the first) of sway.
    QImage outputShot(int output);
    // Whether output n shows the roll's one line whole, laid out at that output's size:
    // empty, or what it shows instead.
    QString rollShownAtItsSize(int output);

    // Opens a window from the editor on this session: empty when it got the focus, else
    // what happened.
    QString focusOfNewWindow(const XSession& session, QPoint button, QSize window);

    XSession session_;
    XSession sway_;
    XSession metacity_;
    QTemporaryDir files_;
    std::unique_ptr<Program> program_;
};

void TestDesktop::initTestCase_data() {
    QTest::addColumn<QString>("windowManager");
    // ROLLVANE_DESKTOP_WM picks one, so that the build runs them side by side.
    const QString only = qEnvironmentVariable("ROLLVANE_DESKTOP_WM");
    for (const QString& wm : WindowManagers())
        if (only.isEmpty() || only == wm)
            QTest::newRow(qPrintable(wm)) << wm;
}

void TestDesktop::initTestCase() {
    QStringList missing;
    for (const QString& wm : WindowManagers())
        missing << MissingTools(wm);
    missing.removeDuplicates();
    ROLLVANE_REQUIRE(missing.isEmpty(),
                     QStringLiteral("not installed: ") + missing.join(QStringLiteral(", ")) +
                         QStringLiteral(" (tools/install-deps.sh installs them)"));
}

void TestDesktop::init() {
    QFETCH_GLOBAL(QString, windowManager);
    if (session_.windowManager() == windowManager)
        return;
    session_.stop();
    const QString problem = session_.start(windowManager);
    if (!problem.isEmpty())
        QFAIL(qPrintable(problem));
}

void TestDesktop::cleanup() {
    program_.reset();
}

QString TestDesktop::writeScript(int scrollInterval, int blackBackground, int colour) {
    const QString path = files_.filePath(QStringLiteral("script.rvs"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(Script(scrollInterval, blackBackground, colour).toLatin1());
    return path;
}

bool TestDesktop::launch(int scrollInterval, int blackBackground, const QStringList& env) {
    QStringList args;
    if (scrollInterval > 0) {
        const QString path = writeScript(scrollInterval, blackBackground);
        if (path.isEmpty())
            return false;
        args << path;
    }
    program_ = std::make_unique<Program>(session_);
    if (program_->start(QStringLiteral(ROLLVANE_EXE), args, env))
        return true;
    qWarning("%s", qPrintable(program_->errors()));
    return false;
}

XWindow TestDesktop::waitForMapped(QSize size, bool mapped) {
    XWindow found;
    WaitFor([&] {
        found = program_->windowOfSize(size);
        return !found.id.isEmpty() && found.mapped == mapped;
    });
    return found;
}

XWindow TestDesktop::open(const QList<QPoint>& editorClicks, const QList<QPoint>& helpClicks,
                          QSize window) {
    if (!launch())
        return {};
    for (const QPoint& at : editorClicks)
        Click(session_, program_->windowOfSize(Editor), at);
    for (const QPoint& at : helpClicks)
        Click(session_, waitForMapped(HelpIndex), at);
    return waitForMapped(window);
}

bool TestDesktop::hasState(const XWindow& w, const QString& state) {
    return ListProperty(session_, w.id, QStringLiteral("_NET_WM_STATE")).contains(state);
}

bool TestDesktop::keptAbove(const XWindow& w) {
    // icewm says it with its layer: above the ordinary windows' (4), on top (6) or higher.
    const QStringList layer = ListProperty(session_, w.id, QStringLiteral("_WIN_LAYER"));
    return hasState(w, QStringLiteral("_NET_WM_STATE_ABOVE")) ||
           (layer.size() == 1 && layer.first().toInt() >= 6);
}

void TestDesktop::captions_data() {
    QTest::addColumn<QList<QPoint>>("editorClicks");
    QTest::addColumn<QList<QPoint>>("helpClicks");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("caption");
    QTest::newRow("editor") << QList<QPoint>{} << QList<QPoint>{} << Editor << "Set-Up";
    QTest::newRow("settings") << QList<QPoint>{EditorSettings} << QList<QPoint>{} << Settings
                              << "Settings";
    QTest::newRow("help index") << QList<QPoint>{EditorHelp} << QList<QPoint>{} << HelpIndex
                                << "Rollvane Help";
    // The leading space and the two spaces after "Help" are the caption's own.
    QTest::newRow("help topic") << QList<QPoint>{EditorHelp} << QList<QPoint>{HelpConcept}
                                << ConceptTopic << " Help  (Concept)";
    // The frameless windows have none, not even the program's name.
    QTest::newRow("player") << QList<QPoint>{EditorPlay} << QList<QPoint>{} << Player << "";
    QTest::newRow("about") << QList<QPoint>{EditorAbout} << QList<QPoint>{} << About << "";
}

void TestDesktop::captions() {
    QFETCH(QList<QPoint>, editorClicks);
    QFETCH(QList<QPoint>, helpClicks);
    QFETCH(QSize, window);
    QFETCH(QString, caption);
    const XWindow w = open(editorClicks, helpClicks, window);
    QVERIFY2(w.mapped, "the window did not appear");
    QCOMPARE(TextProperty(session_, w.id, QStringLiteral("_NET_WM_NAME")), caption);
    QCOMPARE(TextProperty(session_, w.id, QStringLiteral("WM_NAME")), caption);
}

void TestDesktop::addFixedFrameRows() {
    QTest::addColumn<QList<QPoint>>("editorClicks");
    QTest::addColumn<QSize>("window");
    QTest::newRow("editor") << QList<QPoint>{} << Editor;
    QTest::newRow("settings") << QList<QPoint>{EditorSettings} << Settings;
}

void TestDesktop::centredByTheOuterFrame_data() {
    addFixedFrameRows();
}

void TestDesktop::centredByTheOuterFrame() {
    QFETCH(QList<QPoint>, editorClicks);
    QFETCH(QSize, window);
    const XWindow w = open(editorClicks, {}, window);
    QVERIFY(w.mapped);
    const QMargins frame = FrameExtents(session_, w.id);
    QVERIFY2(frame.top() > 0, "openbox gave the window no title bar");
    const QRect outer = w.client.marginsAdded(frame);
    // The outer frame's centre within a pixel of the screen's centre.
    const double dx = outer.x() + outer.width() / 2.0 - Screen.width() / 2.0;
    const double dy = outer.y() + outer.height() / 2.0 - Screen.height() / 2.0;
    QVERIFY2(qAbs(dx) <= 1.0 && qAbs(dy) <= 1.0,
             qPrintable(QStringLiteral("outer frame %1,%2 %3x%4 is off centre by %5, %6")
                            .arg(outer.x())
                            .arg(outer.y())
                            .arg(outer.width())
                            .arg(outer.height())
                            .arg(dx)
                            .arg(dy)));
}

void TestDesktop::fixedFramesOfferOnlyAMove_data() {
    addFixedFrameRows();
}

void TestDesktop::fixedFramesOfferOnlyAMove() {
    QFETCH(QList<QPoint>, editorClicks);
    QFETCH(QSize, window);
    const XWindow w = open(editorClicks, {}, window);
    QVERIFY(w.mapped);
    // Motif hints: functions and decorations given (3), move only (4), border and
    // title (2 + 8), no window menu, no minimise or maximise button.
    QCOMPARE(ListProperty(session_, w.id, QStringLiteral("_MOTIF_WM_HINTS")),
             (QStringList{QStringLiteral("0x3"), QStringLiteral("0x4"), QStringLiteral("0xa"),
                          QStringLiteral("0x0"), QStringLiteral("0x0")}));
    // Fixed size hints: the window manager offers no resize and no maximise.
    const QStringList actions =
        ListProperty(session_, w.id, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
    QVERIFY(actions.contains(QStringLiteral("_NET_WM_ACTION_MOVE")));
    for (const char* refused :
         {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        QVERIFY2(!actions.contains(QLatin1String(refused)), refused);
}

void TestDesktop::keptAboveAfterHideAndShow() {
    QVERIFY(launch(100, 1));
    const QString above = QStringLiteral("_NET_WM_STATE_ABOVE");
    XWindow editor = waitForMapped(Editor);
    QVERIFY(hasState(editor, above));
    // Hidden for the help and shown again.
    Click(session_, editor, EditorHelp);
    Click(session_, waitForMapped(HelpIndex), HelpExit);
    editor = waitForMapped(Editor);
    QVERIFY(editor.mapped);
    QVERIFY(WaitFor([&] { return hasState(editor, above); }));
    // The player joins the band with the backdrop and stays in it after a hide and show.
    for (int playback = 0; playback < 2; ++playback) {
        Click(session_, editor, EditorPlay);
        const XWindow player = waitForMapped(Player);
        QVERIFY(player.mapped);
        QVERIFY(WaitFor([&] { return keptAbove(player); }));
        Click(session_, player, Curtain, 2);
        editor = waitForMapped(Editor);
        QVERIFY(editor.mapped);
        QVERIFY(WaitFor([&] { return hasState(editor, above); }));
    }
}

void TestDesktop::dragMovesThePlayerByThePointerOffset_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<int>("steps");
    QTest::newRow("curtain, in steps") << Curtain << QPoint(60, -40) << 6;
    // A single motion: the window manager's move begins after the pointer has travelled.
    QTest::newRow("curtain, one motion") << Curtain << QPoint(25, 15) << 1;
    QTest::newRow("viewport") << Viewport << QPoint(-70, 30) << 5;
}

void TestDesktop::dragMovesThePlayerByThePointerOffset() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, offset);
    QFETCH(int, steps);
    QVERIFY(launch());
    Click(session_, program_->windowOfSize(Editor), EditorPlay);
    const XWindow before = waitForMapped(Player);
    QVERIFY(before.mapped);
    // Centred when it was made.
    QCOMPARE(before.client.topLeft(), QPoint(332, 229));
    Drag(session_, before, from, offset, steps);
    XWindow after;
    WaitFor([&] {
        after = waitForMapped(Player);
        return after.client.topLeft() == before.client.topLeft() + offset;
    });
    QCOMPARE(after.client.topLeft(), before.client.topLeft() + offset);
    // A click in place moves nothing: the player must not leave its place.
    Click(session_, after, from);
    QPoint moved;
    QVERIFY2(!WaitFor(
                 [&] {
                     moved = program_->windowOfSize(Player).client.topLeft();
                     return moved != after.client.topLeft();
                 },
                 1000),
             qPrintable(QStringLiteral("a click in place moved the player to %1,%2")
                            .arg(moved.x())
                            .arg(moved.y())));
    // Hidden and shown again, the player is where it was left.
    Click(session_, after, Curtain, 2);
    QVERIFY(waitForMapped(Editor).mapped);
    Click(session_, program_->windowOfSize(Editor), EditorPlay);
    const XWindow again = waitForMapped(Player);
    QVERIFY(again.mapped);
    QCOMPARE(again.client.topLeft(), after.client.topLeft());
}

void TestDesktop::curtainDoubleClickReturnsWithTheRollRunning() {
    const QString log = files_.filePath(QStringLiteral("frames.log"));
    QVERIFY(launch(100, 0, {QStringLiteral("ROLLVANE_FRAME_LOG=") + log}));
    Click(session_, program_->windowOfSize(Editor), EditorPlay);
    XWindow player = waitForMapped(Player);
    QVERIFY(player.mapped);
    Click(session_, player, BarPlay);
    QVERIFY(WaitFor([&] { return ReadFrames(log).count >= 3; }));
    // A double-click on the viewport is only two presses: the player stays. Three frames
    // drawn after the presses show that the program has read them; the player must stay
    // mapped all the while.
    const int beforeClicks = ReadFrames(log).count;
    Click(session_, player, Viewport, 2);
    bool unmapped = false;
    QVERIFY(WaitFor([&] {
        unmapped = unmapped || !program_->windowOfSize(Player).mapped;
        return unmapped || ReadFrames(log).count >= beforeClicks + 3;
    }));
    QVERIFY2(!unmapped, "a double-click on the viewport hid the player");
    const Frames shown = ReadFrames(log);

    Click(session_, player, Curtain, 2);
    QVERIFY2(waitForMapped(Editor).mapped, "the editor did not come back");
    QVERIFY(!waitForMapped(Player, false).mapped);
    // The roll goes on in the hidden player: 1.5 s at speed 0 is 15 ticks of 25 twips,
    // 25 pixels. No frame is drawn meanwhile: the first one fails at once.
    const int hiddenFrames = ReadFrames(log).count;
    QVERIFY2(!WaitFor([&] { return ReadFrames(log).count > hiddenFrames; }, 1500),
             "the hidden player drew a frame");
    Click(session_, waitForMapped(Editor), EditorPlay);
    player = waitForMapped(Player);
    QVERIFY(player.mapped);
    QVERIFY(WaitFor([&] { return ReadFrames(log).count > hiddenFrames; }));
    const Frames again = ReadFrames(log);
    QVERIFY2(shown.lastRow - again.lastRow >= 20,
             qPrintable(QStringLiteral("the roll stood at row %1 and is at row %2")
                            .arg(shown.lastRow)
                            .arg(again.lastRow)));
}

void TestDesktop::backdropCoversTheScreenBelowThePlayer() {
    QVERIFY(launch(100, 1));
    Click(session_, program_->windowOfSize(Editor), EditorPlay);
    const XWindow player = waitForMapped(Player);
    const XWindow backdrop = waitForMapped(Screen);
    QVERIFY(player.mapped);
    QVERIFY2(backdrop.mapped, "no backdrop of the screen's size (only of the work area?)");
    QCOMPARE(backdrop.client, QRect(QPoint(0, 0), Screen));
    QVERIFY(hasState(backdrop, QStringLiteral("_NET_WM_STATE_FULLSCREEN")));
    QVERIFY(!waitForMapped(Editor, false).mapped);
    QVERIFY(WaitFor([&] {
        const QStringList order = Stacking(session_);
        return order.contains(player.id) && order.contains(backdrop.id) &&
               order.indexOf(player.id) > order.indexOf(backdrop.id);
    }));
    QVERIFY(keptAbove(player));
    // What the screen shows: black everywhere but where the player is, panels and
    // taskbars included.
    auto strayPixels = [&](QPoint* first) {
        const QImage shot = Screenshot(session_);
        if (shot.size() != Screen)
            return -1;
        int stray = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (!player.client.contains(x, y) && (shot.pixel(x, y) & 0xFFFFFF) != 0) {
                    if (stray++ == 0)
                        *first = QPoint(x, y);
                }
        return stray;
    };
    QPoint first;
    int stray = 0;
    QVERIFY2(WaitFor([&] { return (stray = strayPixels(&first)) == 0; }),
             qPrintable(QStringLiteral("%1 pixels beside the player are not black, the first "
                                       "at %2,%3")
                            .arg(stray)
                            .arg(first.x())
                            .arg(first.y())));
    // A click on the black raises the backdrop as far as the window manager allows: the
    // player stays above it.
    Click(session_, backdrop, QPoint(5, 5));
    QVERIFY2(!WaitFor(
                 [&] {
                     const QStringList order = Stacking(session_);
                     return order.indexOf(player.id) < order.indexOf(backdrop.id);
                 },
                 1000),
             "the backdrop was raised above the player");
    // The player is what the pointer finds there: a double-click on its curtain reaches it.
    Click(session_, player, Curtain, 2);
    QVERIFY(waitForMapped(Editor).mapped);
    QVERIFY(WaitFor([&] { return !program_->windowOfSize(Screen).mapped; }));
}

void TestDesktop::newWindowsGetTheFocus_data() {
    QTest::addColumn<QPoint>("button");
    QTest::addColumn<QSize>("window");
    QTest::newRow("settings") << EditorSettings << Settings;
    QTest::newRow("about") << EditorAbout << About;
    QTest::newRow("help") << EditorHelp << HelpIndex;
    QTest::newRow("player") << EditorPlay << Player;
}

// A window the user has just opened takes the keys, also where the window manager holds
// back the focus from new windows (metacity's focus-stealing prevention).
void TestDesktop::newWindowsGetTheFocus() {
    QFETCH(QPoint, button);
    QFETCH(QSize, window);
    QString problem = focusOfNewWindow(session_, button, window);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // And under metacity, once.
    if (!firstWindowManager())
        return;
    ROLLVANE_REQUIRE(MissingTools(QStringLiteral("metacity")).isEmpty(),
                     QStringLiteral("not installed: metacity (tools/install-deps.sh installs it)"));
    if (metacity_.display().isEmpty()) {
        problem = metacity_.start(QStringLiteral("metacity"));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    problem = focusOfNewWindow(metacity_, button, window);
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("metacity: ") + problem));
}

QString TestDesktop::focusOfNewWindow(const XSession& session, QPoint button, QSize window) {
    Program program(session);
    if (!program.start(QStringLiteral(ROLLVANE_EXE)))
        return QStringLiteral("the program did not start: ") + program.errors();
    const XWindow editor = program.windowOfSize(Editor);
    Click(session, editor, QPoint(3, 3));
    if (!WaitFor([&] { return ActiveWindow(session) == editor.id; }))
        return QStringLiteral("a click did not make the editor active");
    Click(session, editor, button);
    XWindow opened;
    if (!WaitFor([&] { return (opened = program.windowOfSize(window)).mapped; }))
        return QStringLiteral("the window did not open");
    if (!WaitFor([&] { return ActiveWindow(session) == opened.id; }))
        return QStringLiteral("the active window is %1, not the new one, %2")
            .arg(ActiveWindow(session), opened.id);
    return {};
}

// The player and its backdrop are parts of one show: no entries of their own in taskbars
// and pagers (where the window manager has them).
void TestDesktop::playerAndBackdropStayOffTaskbars() {
    QVERIFY(launch(100, 1));
    const QStringList supported = Supported(session_);
    for (int playback = 0; playback < 2; ++playback) {
        Click(session_, program_->windowOfSize(Editor), EditorPlay);
        const XWindow player = waitForMapped(Player);
        const XWindow backdrop = waitForMapped(Screen);
        QVERIFY(player.mapped && backdrop.mapped);
        const QStringList states{QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"),
                                 QStringLiteral("_NET_WM_STATE_SKIP_PAGER")};
        for (const XWindow& w : {player, backdrop})
            for (const QString& state : states)
                if (supported.contains(state))
                    QVERIFY2(WaitFor([&] { return hasState(w, state); }),
                             qPrintable(w.id + QLatin1Char(' ') + state));
        // The editor is a window to switch to.
        Click(session_, player, Curtain, 2);
        const XWindow editor = waitForMapped(Editor);
        QVERIFY(editor.mapped);
        QVERIFY(!hasState(editor, QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
    }
}

void TestDesktop::iconifiedFixedFramesComeBack_data() {
    addFixedFrameRows();
}

// The window manager iconifies the window although its hints offer no minimise (openbox's
// button, or a taskbar's): it is shown again at once, not left where no taskbar shows it.
void TestDesktop::iconifiedFixedFramesComeBack() {
    QFETCH(QList<QPoint>, editorClicks);
    QFETCH(QSize, window);
    const XWindow w = open(editorClicks, {}, window);
    QVERIFY(w.mapped);
    session_.run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), w.id});
    // It went (the window manager did iconify it) ...
    QVERIFY(WaitFor([&] { return !program_->windowOfSize(window).mapped; }, 2000) ||
            !hasState(w, QStringLiteral("_NET_WM_STATE_HIDDEN")));
    // ... and is back.
    XWindow back;
    QVERIFY2(WaitFor([&] {
                 back = program_->windowOfSize(window);
                 return back.mapped && !hasState(back, QStringLiteral("_NET_WM_STATE_HIDDEN"));
             }),
             "the window stayed iconified");
    QCOMPARE(back.client, w.client);
}

// Where the window manager offers a close, it does what the window's own button does, so
// the program never runs on with no window on the screen.
void TestDesktop::closingThroughTheWindowManager_data() {
    QTest::addColumn<QList<QPoint>>("editorClicks");
    QTest::addColumn<QList<QPoint>>("helpClicks");
    QTest::addColumn<QSize>("closed");
    QTest::addColumn<QSize>("shownAfter"); // empty: the program ends
    QTest::newRow("editor ends the program")
        << QList<QPoint>{} << QList<QPoint>{} << Editor << QSize();
    QTest::newRow("settings, as Cancel")
        << QList<QPoint>{EditorSettings} << QList<QPoint>{} << Settings << Editor;
    QTest::newRow("help index, as Exit Help")
        << QList<QPoint>{EditorHelp} << QList<QPoint>{} << HelpIndex << Editor;
    QTest::newRow("help topic, as Back")
        << QList<QPoint>{EditorHelp} << QList<QPoint>{HelpConcept} << ConceptTopic << HelpIndex;
}

void TestDesktop::closingThroughTheWindowManager() {
    QFETCH(QList<QPoint>, editorClicks);
    QFETCH(QList<QPoint>, helpClicks);
    QFETCH(QSize, closed);
    QFETCH(QSize, shownAfter);
    const XWindow w = open(editorClicks, helpClicks, closed);
    QVERIFY(w.mapped);
    // A window manager that honours the move-only hints of the editor and the settings
    // (icewm) offers them no close at all: nothing to check there.
    if (!ListProperty(session_, w.id, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"))
             .contains(QStringLiteral("_NET_WM_ACTION_CLOSE"))) {
        QCOMPARE(ListProperty(session_, w.id, QStringLiteral("_MOTIF_WM_HINTS")).value(1),
                 QStringLiteral("0x4"));
        return;
    }
    // Focus it with a click on its background, then openbox's own close: Alt+F4, which
    // goes to the active window, so wait until the window manager has made it so.
    Click(session_, w, QPoint(3, 3));
    QVERIFY(WaitFor([&] { return ActiveWindow(session_) == w.id; }));
    Key(session_, QStringLiteral("alt+F4"));
    if (shownAfter.isEmpty()) {
        // Generous: the whole suite runs in parallel beside this on a loaded machine.
        const bool ended = program_->waitForExit(15000);
        QVERIFY2(ended, qPrintable(QStringLiteral("the program went on running (editor %1 "
                                                  "mapped %2, active window %3): %4")
                                       .arg(w.id)
                                       .arg(program_->windowOfSize(closed).mapped)
                                       .arg(ActiveWindow(session_), program_->errors())));
        QCOMPARE(program_->exitCode(), 0);
        return;
    }
    QVERIFY(WaitFor([&] { return !program_->windowOfSize(closed).mapped; }));
    QVERIFY(waitForMapped(shownAfter).mapped);
    QVERIFY(program_->running());
}

// On a bare X server: the client area is centred, and the window follows the pointer
// itself, with the same rule for a double-click.
void TestDesktop::withoutAWindowManager() {
    if (!firstWindowManager())
        return;
    XSession bare;
    const QString problem = bare.start(QString());
    if (!problem.isEmpty())
        QFAIL(qPrintable(problem));
    Program program(bare);
    QVERIFY(program.start(QStringLiteral(ROLLVANE_EXE)));
    const XWindow editor = program.windowOfSize(Editor);
    QCOMPARE(editor.client.topLeft(), QPoint(354, 197));
    Click(bare, editor, EditorPlay);
    XWindow player;
    QVERIFY(WaitFor([&] { return (player = program.windowOfSize(Player)).mapped; }));
    QCOMPARE(player.client.topLeft(), QPoint(332, 229));
    Drag(bare, player, Curtain, QPoint(40, 30), 4);
    QVERIFY(
        WaitFor([&] { return program.windowOfSize(Player).client.topLeft() == QPoint(372, 259); }));
    Click(bare, program.windowOfSize(Player), Curtain, 2);
    QVERIFY(WaitFor([&] { return program.windowOfSize(Editor).mapped; }));
    QVERIFY(!program.windowOfSize(Player).mapped);
}

namespace {
// The two outputs of the projector desktop: a 16:9 monitor and a 5:4 projector beside it.
const QList<QRect> Outputs{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
const QSize Layout(3200, 1080); // both outputs

// The bounding box of the pixels brighter than mid-grey (the white text on black).
QRect Ink(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QRect box;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (qGray(line[x]) > 128)
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

// "THE END" in bold Liberation Sans (Arial's stand-in) at 24 points, centred in the
// first area, drawn for an output of this size: where its ink stands across the output.
// The player's viewport (4155 x 3180 twips) is scaled to fill the output's height and
// centred across it; the area spans 60 to 4035 twips of it.
struct InkSpan {
    double centre = 0;
    double width = 0;
};
InkSpan ExpectedInk(QSize output) {
    const double pixelsPerTwip = output.height() / 3180.0;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(qRound(24 * 20 * pixelsPerTwip)); // 24 points are 480 twips
    const QFontMetricsF metrics(font);
    const QString text = QStringLiteral("THE END");
    const QRectF ink = metrics.tightBoundingRect(text);
    const double areaCentre = output.width() / 2.0 + (60 + 3975 / 2.0 - 4155 / 2.0) * pixelsPerTwip;
    const double textLeft = areaCentre - metrics.horizontalAdvance(text) / 2.0;
    return {textLeft + ink.center().x(), ink.width()};
}
} // namespace

// On a desktop of two outputs (sway's XWayland, which puts every new window on the output
// it has the focus on), the presentation covers exactly the chosen output and the roll is
// laid out at that output's size.
void TestDesktop::presentsOnTheChosenOutput_data() {
    QTest::addColumn<QStringList>("args");
    // -1: the one the editor is not on; -2: the first, with the editor moved to the second
    QTest::addColumn<int>("output");
    QTest::newRow("--screen 1") << QStringList{QStringLiteral("--screen"), QStringLiteral("1")}
                                << 0;
    QTest::newRow("--screen 2") << QStringList{QStringLiteral("--screen"), QStringLiteral("2")}
                                << 1;
    // The first screen stands for the editor's when there is none.
    QTest::newRow("--present alone") << QStringList{} << 1;
    QTest::newRow("F5 in the editor") << QStringList{} << -1;
    QTest::newRow("F5 in the editor on output 2") << QStringList{} << -2;
}

QString TestDesktop::startSway() {
    if (!sway_.display().isEmpty())
        return {};
    return sway_.startSway(Outputs);
}

QImage TestDesktop::outputShot(int output) {
    QProcess grim;
    QProcessEnvironment env = sway_.environment();
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), sway_.waylandDisplay());
    grim.setProcessEnvironment(env);
    grim.start(
        QStringLiteral("grim"),
        {QStringLiteral("-o"), QStringLiteral("HEADLESS-%1").arg(output + 1), QStringLiteral("-")});
    if (!grim.waitForFinished(5000))
        return {};
    return QImage::fromData(grim.readAllStandardOutput(), "PNG");
}

QString TestDesktop::rollShownAtItsSize(int output) {
    const QRect expected = Outputs.at(output);
    const InkSpan want = ExpectedInk(expected.size());
    // What the output shows once the whole line has come in from below, laid out at this
    // output's size (the other's scale is 5.5 % off, its centre 320 pixels). A window the
    // presenter had to move past the window manager may show a frame or two of the size
    // it was mapped at before the move's resize reaches it: judged until it settles.
    QString problem = QStringLiteral("the text never stood whole on output %1").arg(output + 1);
    WaitFor(
        [&] {
            const QImage shot = outputShot(output);
            const QRect ink = Ink(shot);
            if (ink.isEmpty() || ink.top() <= 4 || ink.bottom() >= shot.height() - 5)
                return false;
            if (shot.size() != expected.size()) {
                problem = QStringLiteral("output %1 is %2x%3")
                              .arg(output + 1)
                              .arg(shot.width())
                              .arg(shot.height());
                return false;
            }
            const double centre = (ink.left() + ink.right() + 1) / 2.0;
            if (qAbs(centre - want.centre) <= 3 &&
                qAbs(ink.width() - want.width) <= 0.015 * want.width) {
                problem.clear();
                return true;
            }
            problem = QStringLiteral("the text spans x %1 to %2 (centre %3, width %4) where at "
                                     "this output's size it has its centre at %5 and is %6 "
                                     "pixels wide")
                          .arg(ink.left())
                          .arg(ink.right())
                          .arg(centre)
                          .arg(ink.width())
                          .arg(want.centre)
                          .arg(want.width);
            return false;
        },
        10000);
    return problem;
}

void TestDesktop::presentsOnTheChosenOutput() {
    QFETCH(QStringList, args);
    QFETCH(int, output);
    if (!firstWindowManager())
        return;
    const QStringList missing = MissingSwayTools();
    ROLLVANE_REQUIRE(missing.isEmpty(),
                     QStringLiteral("not installed: ") + missing.join(QStringLiteral(", ")) +
                         QStringLiteral(" (tools/install-deps.sh installs them)"));
    const QString problem = startSway();
    if (!problem.isEmpty())
        QFAIL(qPrintable(problem));
    // White, moving about 170 pixels a second at 1080 lines.
    const QString script = writeScript(50, 0, 0xFFFFFF);
    QVERIFY(!script.isEmpty());
    program_ = std::make_unique<Program>(sway_);
    if (output >= 0) {
        QVERIFY(program_->start(QStringLiteral(ROLLVANE_EXE),
                                QStringList{QStringLiteral("--present"), script} + args, {},
                                false));
    } else {
        QVERIFY(program_->start(QStringLiteral(ROLLVANE_EXE), {script}));
        if (output == -2) {
            // The editor on the second output, focused there: F5 takes the first. (sway
            // may not know the window by its title yet.)
            QString moved;
            WaitFor([&] {
                moved = sway_.swayCommand(QStringLiteral(
                    "[title=\"^Set-Up$\"] move container to output HEADLESS-2, focus"));
                return moved.isEmpty();
            });
            QVERIFY2(moved.isEmpty(), qPrintable(moved));
            QVERIFY2(WaitFor([&] {
                         return Outputs.at(1).contains(
                             program_->windowOfSize(Editor).client.center());
                     }),
                     "the editor never stood on output 2");
        }
        const XWindow editor = program_->windowOfSize(Editor);
        output = Outputs.at(0).contains(editor.client.center()) ? 1 : 0;
        Key(sway_, QStringLiteral("F5"));
    }
    const QRect expected = Outputs.at(output);
    const QString shown = rollShownAtItsSize(output);
    // Where the window stands once the output shows it (before that, a window manager may
    // not have placed it yet).
    XWindow window;
    for (const XWindow& w : program_->windows())
        if (w.mapped && w.client.size() != Editor)
            window = w;
    const QString where = QStringLiteral("the presentation is at %1,%2 %3x%4, output %5 at "
                                         "%6,%7 %8x%9; %10")
                              .arg(window.client.x())
                              .arg(window.client.y())
                              .arg(window.client.width())
                              .arg(window.client.height())
                              .arg(output + 1)
                              .arg(expected.x())
                              .arg(expected.y())
                              .arg(expected.width())
                              .arg(expected.height())
                              .arg(program_->errors());
    QVERIFY2(shown.isEmpty(), qPrintable(shown + QStringLiteral("; ") + where));
    QVERIFY2(window.client == expected, qPrintable(where));
}

// sway's XWayland offers no keep-above: the player could fall behind a backdrop, so the
// roll plays without one, as on native Wayland, and the program says why, once.
void TestDesktop::withoutKeepAboveThereIsNoBackdrop() {
    if (!firstWindowManager())
        return;
    const QStringList missing = MissingSwayTools();
    ROLLVANE_REQUIRE(missing.isEmpty(),
                     QStringLiteral("not installed: ") + missing.join(QStringLiteral(", ")) +
                         QStringLiteral(" (tools/install-deps.sh installs them)"));
    const QString problem = startSway();
    if (!problem.isEmpty())
        QFAIL(qPrintable(problem));
    const QString script = writeScript(100, 1);
    program_ = std::make_unique<Program>(sway_);
    QVERIFY(program_->start(QStringLiteral(ROLLVANE_EXE), {script}));
    QString errors;
    for (int playback = 0; playback < 2; ++playback) {
        Click(sway_, program_->windowOfSize(Editor), EditorPlay);
        XWindow player;
        QVERIFY(WaitFor([&] { return (player = program_->windowOfSize(Player)).mapped; }));
        for (const XWindow& w : program_->windows())
            QVERIFY2(!w.mapped || w.client.size() == Player,
                     qPrintable(QStringLiteral("a window of %1x%2 is shown beside the player")
                                    .arg(w.client.width())
                                    .arg(w.client.height())));
        Click(sway_, player, Curtain, 2);
        QVERIFY(WaitFor([&] { return program_->windowOfSize(Editor).mapped; }));
    }
    errors = program_->errors();
    const QString line = QStringLiteral(
        "rollvane: the window manager cannot keep the player above other windows (it offers "
        "no _NET_WM_STATE_ABOVE); the roll plays without the black background\n");
    QVERIFY2(errors.count(line) == 1, qPrintable(errors));
}

// With QT_QPA_PLATFORM=wayland the program runs on the compositor itself: the editor
// shows, Play shows the player, and the presentation fills the chosen output at its own
// size.
void TestDesktop::nativeWayland() {
    if (!firstWindowManager())
        return;
    const QStringList missing = MissingSwayTools();
    ROLLVANE_REQUIRE(missing.isEmpty(),
                     QStringLiteral("not installed: ") + missing.join(QStringLiteral(", ")) +
                         QStringLiteral(" (tools/install-deps.sh installs them)"));
    const QString problem = startSway();
    if (!problem.isEmpty())
        QFAIL(qPrintable(problem));
    const QStringList wayland{QStringLiteral("QT_QPA_PLATFORM=wayland"),
                              QStringLiteral("WAYLAND_DISPLAY=") + sway_.waylandDisplay(),
                              QStringLiteral("DISPLAY=")};
    const QString script = writeScript(50, 1, 0xFFFFFF);
    program_ = std::make_unique<Program>(sway_);
    QVERIFY(program_->start(QStringLiteral(ROLLVANE_EXE), {script}, wayland, false));
    // The compositor's view: a window titled "Set-Up" of the editor's size.
    auto window = [&](QSize size) {
        for (const auto& w : sway_.waylandWindows())
            if (w.second.size() == size)
                return w;
        return QPair<QString, QRect>();
    };
    QVERIFY2(WaitFor([&] { return window(Editor).first == QStringLiteral("Set-Up"); }, 10000),
             qPrintable(program_->errors()));
    // Play shows the player, and no backdrop, which it could not be kept above.
    const QRect editor = window(Editor).second;
    QVERIFY(sway_.waylandClick(editor.topLeft() + EditorPlay, Layout));
    QVERIFY2(WaitFor([&] { return !window(Player).second.isEmpty(); }),
             qPrintable(program_->errors()));
    for (const auto& w : sway_.waylandWindows())
        QVERIFY2(w.second.size() == Player || w.second.size() == Editor,
                 qPrintable(QStringLiteral("a window of %1x%2 beside the player")
                                .arg(w.second.width())
                                .arg(w.second.height())));
    QVERIFY(program_->running());
    program_ = std::make_unique<Program>(sway_);
    QVERIFY(program_->start(
        QStringLiteral(ROLLVANE_EXE),
        {QStringLiteral("--present"), script, QStringLiteral("--screen"), QStringLiteral("2")},
        wayland, false));
    const QString shown = rollShownAtItsSize(1);
    QVERIFY2(shown.isEmpty(), qPrintable(shown + QStringLiteral("; ") + program_->errors()));
}

ROLLVANE_TEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
