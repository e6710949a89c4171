#include "tests/core/roll/fakeclock.h"
#include "tests/platform/fakesoundsystem.h"
#include "tests/testsupport.h"

#include "core/model/script.h"
#include "core/roll/scrolllayout.h"
#include "platform/picturebox.h"
#include "platform/platform.h"
#include "player/blackwindow.h"
#include "player/scrollwindow.h"
#include "player/waveplayer.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

using namespace rollvane;

namespace {
QPoint ButtonCentrePx(int button) {
    const auto& r = buttonbar::Ranges[std::size_t(button - 1)];
    return QPoint((r.xFrom + r.xTo) / 2 / 15, 300 / 15);
}

void Click(QWidget* w, QPoint pos) {
    QTest::mousePress(w, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(w, Qt::LeftButton, {}, pos);
}
} // namespace

class TestScrollWindow : public QObject {
    Q_OBJECT
    Script script;
    FakeSoundSystem sound;

private slots:
    void init() {
        ResetScript(script);
        script.ScrollInterval = 100;
    }

    void loadStepLayout() {
        ScrollWindow w(script, sound);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.objectName(), QStringLiteral("scroll"));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(w.size(), QSize(361, 310));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        // As the load step places them, in pixels (twips / 15, to the nearest): the stage
        // at the top-left corner as wide as the client area, the viewport at (600, 720)
        // 4155 x 3180, the button bar at (-40, 4050) 5490 x 630.
        const struct {
            const char* name;
            QRect pixels;
        } expected[] = {
            {"Image1", {0, 0, 361, 275}},
            {"Picture100", {40, 48, 277, 212}},
            {"Picture2", {-3, 270, 366, 42}},
        };
        for (const auto& c : expected) {
            auto* child = w.findChild<QWidget*>(QString::fromLatin1(c.name));
            QVERIFY2(child, c.name);
            QCOMPARE(child->geometry(), c.pixels);
        }
        // The bar overhangs the client area on the left, right and bottom.
        const QRect bar = w.findChild<QWidget*>(QStringLiteral("Picture2"))->geometry();
        QVERIFY(bar.left() < 0 && bar.right() >= 361 && bar.bottom() >= 310);
        QVERIFY(w.findChild<QTimer*>(QStringLiteral("Timer1")));
        QVERIFY(w.findChild<WavePlayer*>(QStringLiteral("Wave1")));
        QVERIFY(w.engine().isHalted());
        QCOMPARE(w.engine().rollTop(), 3000);
        // Centred on the screen.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY(qAbs(w.geometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(w.geometry().center().y() - screen.center().y()) <= 1);
    }

    void renderAreasReadsTheScript() {
        Script& s = script;
        s.AreaCount = 2;
        s.area(1).Text = QStringLiteral("Cast");
        s.area(2).Text = QStringLiteral("Crew");
        s.area(3).Text = QStringLiteral("Unused");
        ScrollWindow w(script, sound);
        w.RenderAreas(script);
        QCOMPARE(w.renderer().label(2).Caption, QStringLiteral("Crew"));
        QCOMPARE(w.renderer().label(3).Caption, QString());
        QCOMPARE(w.engine().rollTop(), 3000);
        QVERIFY(w.engine().isHalted());
    }

    // Pressing shows the button inverted until the release, which runs the roll.
    void buttonPressAndRelease() {
        FakeClock c;
        ScrollWindow w(script, sound, nullptr, c.clock());
        w.show();
        auto* bar = w.findChild<PictureBox*>(QStringLiteral("Picture2"));
        QTest::mousePress(bar, Qt::LeftButton, {}, ButtonCentrePx(1));
        QCOMPARE(bar->invertedRect(), QRect(8, 7, 45, 26));
        QCOMPARE(w.buttonBar().playerButton(), 1);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, ButtonCentrePx(1));
        QVERIFY(bar->invertedRect().isEmpty());
        QCOMPARE(w.buttonBar().playerButton(), 0);
        QCOMPARE(w.engine().interval(), 100);
        QVERIFY(w.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
        QVERIFY(w.framesActive());
    }

    // What is drawn glides after the ticks, in whole pixels; Pause leaves the picture
    // where it stands; jumps show at once.
    void framesFollowTime() {
        FakeClock c;
        ScrollWindow w(script, sound, nullptr, c.clock());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* bar = w.findChild<PictureBox*>(QStringLiteral("Picture2"));
        Click(bar, ButtonCentrePx(1));
        c.advanceMs(140); // one tick: the roll top is 2975, drawn 40% of the way there
        QCOMPARE(w.engine().rollTop(), 2975);
        QTRY_COMPARE(w.paintedRollTop(), 199); // 2990 twips = 199.3 px
        c.advanceMs(1000);
        QCOMPARE(w.engine().rollTop(), 2725);
        QTRY_COMPARE(w.paintedRollTop(), 183); // 2740 twips = 182.7 px
        Click(bar, ButtonCentrePx(3));         // Pause
        QVERIFY(w.engine().isHalted());
        QCOMPARE(w.paintedRollTop(), 183);
        c.advanceMs(500);
        Click(bar, ButtonCentrePx(3)); // and on
        QCOMPARE(w.paintedRollTop(), 183);
        c.advanceMs(50);
        QTRY_COMPARE(w.paintedRollTop(), 182); // 2732.5 twips = 182.2 px
        // Go Back shows its new place without waiting for a frame.
        Click(bar, ButtonCentrePx(6));
        QCOMPARE(w.paintedRollTop(), 278); // (2725 + 1450) / 15 = 278.3
        Click(bar, ButtonCentrePx(2));
        QCOMPARE(w.paintedRollTop(), 200);
        QVERIFY(!w.framesActive());
    }

    // A fresh player shows black; the first area enters at the viewport's bottom edge.
    void firstAreaEntersFromBelow() {
        Script& s = script;
        s.AreaCount = 1;
        s.area(1).Text = QStringLiteral("MMMMMMMM");
        FillAreaDefaults(s.area(1));
        s.area(1).FontSize = 24;
        FakeClock c;
        ScrollWindow w(script, sound, nullptr, c.clock());
        w.show();
        w.RenderAreas(script);
        auto* viewport = w.findChild<QWidget*>(QStringLiteral("Picture100"));
        auto inkRows = [&] {
            const QImage shot = viewport->grab().toImage();
            int first = -1;
            for (int y = 0; y < shot.height() && first < 0; ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if ((shot.pixel(x, y) & 0xFFFFFF) != 0) {
                        first = y;
                        break;
                    }
            return first;
        };
        QCOMPARE(inkRows(), -1);
        Click(w.findChild<PictureBox*>(QStringLiteral("Picture2")), ButtonCentrePx(1));
        c.advanceMs(4000); // 40 ticks: the label's top at 2180 twips, 145 pixels down
        const int first = inkRows();
        QVERIFY2(first >= 145 && first < 170, qPrintable(QString::number(first)));
    }

    // Hidden, the roll goes on; frames stop.
    void rollGoesOnWhileHidden() {
        FakeClock c;
        ScrollWindow w(script, sound, nullptr, c.clock());
        w.show();
        auto* bar = w.findChild<PictureBox*>(QStringLiteral("Picture2"));
        script.ScrollInterval = 10;
        Click(bar, ButtonCentrePx(1));
        w.hide();
        QVERIFY(!w.framesActive());
        // Hidden, the tick timer goes on: each tick it handles arms the next.
        auto* timer1 = w.findChild<QTimer*>(QStringLiteral("Timer1"));
        QSignalSpy ticks(timer1, &QTimer::timeout);
        for (int n = 1; n <= 3; ++n) {
            c.advanceMs(10);
            QVERIFY2(ticks.wait(2000), qPrintable(QStringLiteral("tick %1").arg(n)));
            QVERIFY(timer1->isActive());
        }
        QCOMPARE(w.engine().rollTop(), 3000 - 25 * 3);
        w.show();
        QVERIFY(w.framesActive());
    }

    void characterKeyCloses_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("letter") << int(Qt::Key_A) << true;
        QTest::newRow("digit") << int(Qt::Key_7) << true;
        QTest::newRow("space") << int(Qt::Key_Space) << true;
        QTest::newRow("escape") << int(Qt::Key_Escape) << true;
        QTest::newRow("enter") << int(Qt::Key_Return) << true;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << true;
        QTest::newRow("shift") << int(Qt::Key_Shift) << false;
        QTest::newRow("arrow") << int(Qt::Key_Up) << false;
        QTest::newRow("function key") << int(Qt::Key_F5) << false;
        // Tab moves the focus in a window; it is not typed into the player.
        QTest::newRow("tab") << int(Qt::Key_Tab) << false;
        QTest::newRow("backtab") << int(Qt::Key_Backtab) << false;
        // X11 gives Delete the character DEL; it is an editing key, not a typed character.
        QTest::newRow("delete") << int(Qt::Key_Delete) << false;
    }
    void characterKeyCloses() {
        QFETCH(int, key);
        QFETCH(bool, closes);
        ScrollWindow w(script, sound);
        QSignalSpy spy(&w, &ScrollWindow::closeRequested);
        w.show();
        auto* viewport = w.findChild<QWidget*>(QStringLiteral("Picture100"));
        QTest::keyClick(viewport, Qt::Key(key));
        if (key == Qt::Key_Delete) {
            // QTest types no character for Delete; X11 gives it DEL.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
            QApplication::sendEvent(viewport, &press);
        }
        QCOMPARE(spy.count(), closes ? 1 : 0);
    }

    // The keys that type no character work the buttons without closing the player.
    void keysWorkTheButtons_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("rollTop");
        // From a roll halted at 3000 in a four-area script (end position -2900).
        QTest::newRow("media play") << int(Qt::Key_MediaPlay) << true << 3000;
        QTest::newRow("play/pause") << int(Qt::Key_MediaTogglePlayPause) << true << 3000;
        QTest::newRow("pause key") << int(Qt::Key_Pause) << true << 3000;
        QTest::newRow("home: restart") << int(Qt::Key_Home) << true << 3000;
        QTest::newRow("end: goto end") << int(Qt::Key_End) << true << -2900;
        QTest::newRow("page up: back an area") << int(Qt::Key_PageUp) << true << 4450;
        QTest::newRow("page down: on an area") << int(Qt::Key_PageDown) << true << 1550;
        QTest::newRow("media stop") << int(Qt::Key_MediaStop) << false << 3000;
        QTest::newRow("an arrow does nothing") << int(Qt::Key_Left) << false << 3000;
    }
    void keysWorkTheButtons() {
        QFETCH(int, key);
        QFETCH(bool, running);
        QFETCH(int, rollTop);
        script.AreaCount = 4;
        FakeClock c;
        ScrollWindow w(script, sound, nullptr, c.clock());
        QSignalSpy closed(&w, &ScrollWindow::closeRequested);
        w.show();
        // As the window system sends them: these keys carry no text.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w.findChild<QWidget*>(QStringLiteral("Picture100")), &press);
        QCOMPARE(closed.count(), 0);
        QCOMPARE(!w.engine().isHalted(), running);
        QCOMPARE(w.engine().rollTop(), rollTop);
        // The bar shows no button held afterwards.
        QVERIFY(w.findChild<PictureBox*>(QStringLiteral("Picture2"))->invertedRect().isEmpty());
    }

    // A screen reader's Press on each button drawn in the bar does what a click there does.
    void accessiblePressWorksEachButton_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("rollTop");
        // From a roll halted at 1550 in a four-area script (end position -2900).
        QTest::newRow("Play") << QStringLiteral("Play") << true << 1550;
        QTest::newRow("Stop") << QStringLiteral("Stop") << false << 3000;
        QTest::newRow("Pause") << QStringLiteral("Pause") << true << 1550;
        QTest::newRow("Restart") << QStringLiteral("Restart") << true << 3000;
        QTest::newRow("Goto End") << QStringLiteral("Goto End") << true << -2900;
        QTest::newRow("Go Back") << QStringLiteral("Go Back 1 area") << true << 3000;
        QTest::newRow("Go Forward") << QStringLiteral("Go Forward 1 area") << true << 100;
    }
    void accessiblePressWorksEachButton() {
        QFETCH(QString, name);
        QFETCH(bool, running);
        QFETCH(int, rollTop);
        script.AreaCount = 4;
        FakeClock c;
        ScrollWindow w(script, sound, nullptr, c.clock());
        w.show();
        auto* barWidget = w.findChild<PictureBox*>(QStringLiteral("Picture2"));
        // Go Forward and Pause with the pointer: halted at 1550, where every button
        // changes something.
        Click(barWidget, ButtonCentrePx(7));
        Click(barWidget, ButtonCentrePx(3));
        QVERIFY(w.engine().isHalted());
        QCOMPARE(w.engine().rollTop(), 1550);

        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(barWidget);
        QVERIFY(bar);
        QCOMPARE(bar->childCount(), 7);
        QAccessibleInterface* button = nullptr;
        for (int i = 0; i < bar->childCount(); ++i)
            if (bar->child(i)->text(QAccessible::Name) == name)
                button = bar->child(i);
        QVERIFY(button);
        QCOMPARE(button->role(), QAccessible::Button);
        QVERIFY(button->actionInterface());
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The press runs once the reader's call has returned.
        QTRY_VERIFY(!w.engine().isHalted() || w.engine().rollTop() != 1550);
        QCOMPARE(!w.engine().isHalted(), running);
        QCOMPARE(w.engine().rollTop(), rollTop);
        QVERIFY(barWidget->invertedRect().isEmpty());
    }

    void doubleClickOnlyOnTheCurtain() {
        ScrollWindow w(script, sound);
        QSignalSpy spy(&w, &ScrollWindow::curtainDoubleClicked);
        w.show();
        QTest::mouseDClick(w.findChild<QWidget*>(QStringLiteral("Picture100")), Qt::LeftButton, {},
                           QPoint(100, 100));
        QCOMPARE(spy.count(), 0);
        QTest::mouseDClick(w.findChild<QWidget*>(QStringLiteral("Image1")), Qt::LeftButton, {},
                           QPoint(10, 100));
        QCOMPARE(spy.count(), 1);
    }

    // Without a window manager the window follows the pointer from the press to the release.
    void dragFromTheStage_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("curtain") << QStringLiteral("Image1") << QPoint(10, 100);
        QTest::newRow("viewport") << QStringLiteral("Picture100") << QPoint(100, 100);
    }
    void dragFromTheStage() {
        QFETCH(QString, from);
        QFETCH(QPoint, at);
        ScrollWindow w(script, sound);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget* source = w.findChild<QWidget*>(from);
        const QPoint start = w.pos();
        const QPoint g = source->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, g, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(source, &press);
        QMouseEvent move(QEvent::MouseMove, at + QPoint(30, 20), g + QPoint(30, 20), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(source, &move);
        QCOMPARE(w.pos(), start + QPoint(30, 20));
        QMouseEvent release(QEvent::MouseButtonRelease, at + QPoint(30, 20), g + QPoint(30, 20),
                            Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(source, &release);
        QMouseEvent after(QEvent::MouseMove, at + QPoint(80, 80), g + QPoint(80, 80), Qt::NoButton,
                          Qt::NoButton, {});
        QApplication::sendEvent(source, &after);
        QCOMPARE(w.pos(), start + QPoint(30, 20));
    }

    void backdropCoversTheScreenBelowThePlayer() {
        ScrollWindow w(script, sound);
        QVERIFY(!(w.windowFlags() & Qt::WindowStaysOnTopHint));
        auto* black = new BlackWindow(&w);
        QCOMPARE(black->objectName(), QStringLiteral("Black"));
        QCOMPARE(black->geometry(), QGuiApplication::primaryScreen()->geometry());
        QVERIFY(black->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(!(black->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        black->show();
        const QImage shot = black->grab().toImage();
        QCOMPARE(QColor(shot.pixel(shot.width() / 2, shot.height() / 2)), QColor(Qt::black));
        QPointer<BlackWindow> guard(black);
        black->close();
        QTRY_VERIFY(guard.isNull());
        // The player stays above after the backdrop has gone.
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    }
};

ROLLVANE_TEST_MAIN(TestScrollWindow)
#include "tst_scrollwindow.moc"
