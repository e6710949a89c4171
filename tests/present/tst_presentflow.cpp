// Presenting from the editor: F5 and the context menu, and the way back with Escape.

#include "tests/platform/fakesoundsystem.h"
#include "tests/present/screens.h"
#include "tests/testsupport.h"

#include "app/windowflow.h"
#include "present/presenter.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QWindow>

using namespace rollvane;

namespace {
// Runs what a window switch leaves behind. processEvents alone does not carry out deleteLater
// here, so the DeferredDelete events are sent by hand first. Three passes are made because
// handling one event may post another.
void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}
// Gives nullptr for an unknown name. The geometry comparisons dereference the result directly, so
// the names passed in must match those of the two offscreen screens.
QScreen* ScreenNamed(const QString& name) {
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == name)
            return s;
    return nullptr;
}
} // namespace

// Each test drives a WindowFlow of its own, made in init and torn down in cleanup, so no window or
// roll carries over from one test to the next.
class TestPresentFlow : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // The tests look screens up by name and expect two of them. When this check fails, Qt Test
        // skips the test function instead of running it on one screen.
        QCOMPARE(QGuiApplication::screens().size(), 2);
        flow_ = std::make_unique<WindowFlow>(sound_);
        flow_->start();
        flow_->script().AreaCount = 2;
        flow_->script().area(1).Text = QStringLiteral("Cast");
        flow_->script().area(2).Text = QStringLiteral("Crew");
        Settle();
    }
    void cleanup() {
        // The flow goes first and the event queue is emptied after it, so deletions it has posted
        // are done before the next init builds another one.
        flow_.reset();
        Settle();
    }

    void f5PresentsOnTheOtherScreenAndEscapeComesBack() {
        // The player holds a roll of its own, left halfway.
        flow_->playScript();
        ScrollWindow* player = flow_->player();
        // The odd position and the halt are marks: both are compared again after Escape, which
        // shows that presenting did not touch the player's own engine.
        player->engine().setRollTop(-1234);
        player->engine().halt();
        flow_->leavePlayer();
        Settle();

        SetupWindow* editor = flow_->editor();
        QCOMPARE(editor->screen()->name(), QStringLiteral("Laptop"));
        editor->activateWindow();
        // A window shortcut fires only in the active window, so the key is held back until the
        // editor is active.
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QTest::keyClick(editor, Qt::Key_F5);
        Presenter* presenter = flow_->presenter();
        QVERIFY(presenter);
        QCOMPARE(presenter->screen()->name(), QStringLiteral("Projector"));
        QVERIFY(!editor->isVisible());
        // The geometry is read only after the window has been exposed, when it has really been
        // placed on its screen.
        QVERIFY(QTest::qWaitForWindowExposed(presenter->window()));
        QCOMPARE(presenter->window()->geometry(),
                 ScreenNamed(QStringLiteral("Projector"))->geometry());

        QTest::keyClick(presenter->window(), Qt::Key_Escape);
        // Escape may leave windows to deleteLater, so the queue is run before the presenter is
        // expected to be gone.
        Settle();
        QVERIFY(!flow_->presenter());
        QVERIFY(editor->isVisible());
        // The player is the same window, still hidden, its roll where it was left.
        QCOMPARE(flow_->player(), player);
        QVERIFY(!player->isVisible());
        QCOMPARE(player->engine().rollTop(), -1234);
        QVERIFY(player->engine().isHalted());
        // No presentation window is left on the screen.
        for (QWindow* w : QGuiApplication::topLevelWindows())
            QVERIFY(!(w->isVisible() && w->objectName() == QStringLiteral("Present")));
    }

    // F5 takes the screen the editor is not on, whichever of the two it stands on; the
    // menu marks that screen with F5.
    void f5TakesTheScreenTheEditorIsNotOn_data() {
        QTest::addColumn<QString>("editorOn");
        QTest::addColumn<QString>("presentedOn");
        QTest::newRow("editor on screen 1")
            << QStringLiteral("Laptop") << QStringLiteral("Projector");
        QTest::newRow("editor on screen 2")
            << QStringLiteral("Projector") << QStringLiteral("Laptop");
    }
    void f5TakesTheScreenTheEditorIsNotOn() {
        QFETCH(QString, editorOn);
        QFETCH(QString, presentedOn);
        SetupWindow* editor = flow_->editor();
        QScreen* screen = ScreenNamed(editorOn);
        QVERIFY(screen);
        editor->windowHandle()->setScreen(screen);
        // The native window is assigned to the screen and the widget is then moved there. The
        // offset of 40 by 30 keeps its top left corner inside either screen.
        editor->move(screen->geometry().topLeft() + QPoint(40, 30));
        // The widget's screen can follow the move late. F5 depends on it, so the test waits up to
        // five seconds for it to agree.
        QVERIFY(QTest::qWaitFor([&] { return editor->screen() == screen; }, 5000));

        QMenu menu;
        editor->fillContextMenu(menu);
        // The first entry of the context menu carries the submenu with one action for each screen.
        const QList<QAction*> screens = menu.actions().constFirst()->menu()->actions();
        QCOMPARE(screens.size(), 2);
        // Both sides are yes or no, so this checks two things at once: the expected screen has F5,
        // and the other one does not. With the editor on Projector, only the Laptop entry may
        // carry it.
        for (QAction* action : screens)
            QCOMPARE(action->shortcut() == QKeySequence(Qt::Key_F5),
                     action->text().startsWith(presentedOn));

        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QTest::keyClick(editor, Qt::Key_F5);
        Presenter* presenter = flow_->presenter();
        QVERIFY(presenter);
        QCOMPARE(presenter->screen()->name(), presentedOn);
        QVERIFY(QTest::qWaitForWindowExposed(presenter->window()));
        QCOMPARE(presenter->window()->geometry(), ScreenNamed(presentedOn)->geometry());
        flow_->leavePresentation();
        Settle();
    }

    // The editor is left where start put it, on Laptop, so Projector is the entry that must carry
    // F5.
    void contextMenuOffersEveryScreen() {
        QMenu menu;
        flow_->editor()->fillContextMenu(menu);
        QCOMPARE(menu.actions().size(), 2); // and Export Video
        QAction* present = menu.actions().constFirst();
        QCOMPARE(present->text(), QStringLiteral("Present Full Screen"));
        QVERIFY(present->menu());
        const QList<QAction*> screens = present->menu()->actions();
        QCOMPARE(screens.size(), 2);
        QCOMPARE(screens.at(0)->text(), QStringLiteral("Laptop (1024 \u00d7 768)"));
        QCOMPARE(screens.at(1)->text(), QStringLiteral("Projector (1280 \u00d7 720)"));
        // F5's choice is marked: the screen the editor is not on.
        QCOMPARE(screens.at(0)->shortcut(), QKeySequence());
        QCOMPARE(screens.at(1)->shortcut(), QKeySequence(Qt::Key_F5));

        // Choosing the editor's own screen presents there.
        screens.at(0)->trigger();
        QVERIFY(flow_->presenter());
        QCOMPARE(flow_->presenter()->screen()->name(), QStringLiteral("Laptop"));
        QVERIFY(QTest::qWaitForWindowExposed(flow_->presenter()->window()));
        QCOMPARE(flow_->presenter()->window()->geometry(), QRect(0, 0, 1024, 768));
        // A second request while presenting makes no second window.
        Presenter* first = flow_->presenter();
        // The request names the other screen, yet the presenter on Laptop stays as it is and is
        // not moved.
        flow_->presentScript(2);
        QCOMPARE(flow_->presenter(), first);
        flow_->leavePresentation();
        Settle();
        QVERIFY(flow_->editor()->isVisible());
    }

    void aScreenUnpluggedEndsThePresentation() {
        flow_->presentScript(2);
        // QPointer turns null when the presenter is destroyed, so the test can tell a deleted
        // presenter from one the flow has merely let go of.
        QPointer<Presenter> presenter = flow_->presenter();
        QVERIFY(presenter);
        QVERIFY(QTest::qWaitForWindowExposed(presenter->window()));
        // Another screen going away changes nothing.
        emit qGuiApp->screenRemoved(ScreenNamed(QStringLiteral("Laptop")));
        QCOMPARE(flow_->presenter(), presenter.data());
        // The window system says the projector has gone.
        emit qGuiApp->screenRemoved(ScreenNamed(QStringLiteral("Projector")));
        Settle();
        QVERIFY(!presenter);
        QVERIFY(!flow_->presenter());
        QVERIFY(flow_->editor()->isVisible());
    }

    void exitWhilePresentingLeavesNothing() {
        flow_->presentScript(0);
        QVERIFY(flow_->presenter());
        QPointer<Presenter> presenter = flow_->presenter();
        flow_->exitProgram();
        Settle();
        QVERIFY(!presenter);
    }

private:
    // Declared before flow_, so it is destroyed after the flow that was given it.
    FakeSoundSystem sound_;
    std::unique_ptr<WindowFlow> flow_;
};

// Written out instead of using the usual test macro because the two screens have to be set up
// before QApplication starts the platform plugin.
int main(int argc, char** argv) {
    rollvane::test::PrepareWidgetTestEnvironment();
    rollvane::test::UseTwoOffscreenScreens();
    QApplication app(argc, argv);
    // The flow hides and closes windows as it switches. Without this, losing the last visible one
    // would ask the application to quit in the middle of a test.
    app.setQuitOnLastWindowClosed(false);
    rollvane::test::PrepareTestApplication(app);
    TestPresentFlow tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_presentflow.moc"
