// The shared procedures: placement, keep-above, the 3-D frame and picture buttons.

#include "core/style/twips.h"
#include "platform/filedialogs.h"
#include "platform/picturebox.h"
#include "platform/platform.h"
#include "platform/procedures.h"
#include "tests/testsupport.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QWidget>

using namespace rollvane;

// Checks the shared window and picture helpers against fixed numbers: unit conversion, centring,
// frame lines, picture buttons, window dragging and file filters. The arithmetic helpers are
// called directly with table rows, while the widget tests show a real window, wait until it is
// exposed and then feed it mouse events. Drag state is held outside the windows and read through
// the static counts of WindowDrag, so each drag test ends its drag and runs the deferred deletions
// before it expects both counts at zero. The expected positions assume the 800 x 800 screen of the
// offscreen platform.
class TestProcedures : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs the slots by name: the one ending in _data fills a table, and its partner runs
    // once for each row. Renaming one without the other breaks the pair, and QFETCH then finds no
    // data.
    void twipsToPixels_data();
    void twipsToPixels();
    void centerWindow_data();
    void centerWindow();
    void makeTopmostKeepsPlace();
    void frameLines_data();
    void frameLines();
    void frameIsPaintedWithItsColours();
    void pictureBoxInvertsUntilRepaint();
    void pictureBoxClickNeedsPressAndReleaseOnIt();
    void dragStartsBeyondTheDragDistance_data();
    void dragStartsBeyondTheDragDistance();
    void pictureBoxClickIsTheLeftButton_data();
    void pictureBoxClickIsTheLeftButton();
    void dragFollowsPointerWithoutWindowManager();
    void clickWithoutMotionNeverDrags();
    void centeredFramePosition_data();
    void centeredFramePosition();
    void fileFilters_data();
    void fileFilters();
};

void TestProcedures::twipsToPixels_data() {
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    // One pixel is 15 twips, so 4755 / 15 = 317 exactly. The rows below that do not divide evenly
    // fix the rounding to nearest: 8 / 15 = 0.53 gives 1, 7 / 15 = 0.47 gives 0 and 25 / 15 = 1.67
    // gives 2.
    QTest::newRow("editor width") << 4755 << 317;
    QTest::newRow("editor height") << 5610 << 374;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("half rounds up") << 8 << 1;
    QTest::newRow("below half") << 7 << 0;
    QTest::newRow("negative") << -60 << -4;
    QTest::newRow("roll step") << 25 << 2;
}

void TestProcedures::twipsToPixels() {
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(Px(twips), pixels);
}

void TestProcedures::centerWindow_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("position"); // on the offscreen platform's 800 x 800 screen
    // Each coordinate is half the space left over, with a half rounded up: (800 - 317) / 2 = 241.5
    // gives 242, and (800 - 374) / 2 = 213.
    QTest::newRow("small") << QSize(317, 374) << QPoint(242, 213);
    QTest::newRow("odd size") << QSize(101, 33) << QPoint(350, 384);
    // A window larger than the screen is still centred and not held at the corner: (800 - 5000) /
    // 2 = -2100, so it hangs over equally on both sides.
    QTest::newRow("larger than the screen") << QSize(5000, 4000) << QPoint(-2100, -1600);
}

void TestProcedures::centerWindow() {
    QFETCH(QSize, size);
    QWidget window;
    window.setFixedSize(size);
    CenterWindow(&window);
    // The expected positions hold only for this screen, so a different platform plug-in fails here
    // with a clear reason and not with a puzzling offset.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 800));
    QTEST(window.pos(), "position");
    // Centring may only move the window; even the 5000 x 4000 one must not be shrunk to fit.
    QCOMPARE(window.size(), size);
}

void TestProcedures::makeTopmostKeepsPlace() {
    QWidget window;
    window.resize(200, 100);
    window.move(40, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect before = window.geometry();
    // QWidget::setWindowFlags hides a visible window, which would show as a flicker. Counting Hide
    // events catches that even if the window is visible again by the time it is checked. Returning
    // false lets every event go on to the window.
    struct HideCounter : QObject {
        int hides = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            hides += e->type() == QEvent::Hide;
            return false;
        }
    } counter;
    // Installed after the window is shown and exposed, so the count covers only what MakeTopmost
    // causes.
    window.installEventFilter(&counter);
    MakeTopmost(&window);
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The window system is told, and the window is not hidden and shown again for it.
    QVERIFY(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(counter.hides, 0);
    QVERIFY(window.isVisible());
    QCOMPARE(window.geometry(), before);
}

void TestProcedures::centeredFramePosition_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QMargins>("frame");
    // The position is that of the outer frame, while the size given is that of the client area, so
    // the margins have to be added before centring.
    QTest::addColumn<QPoint>("outerTopLeft");
    // The editor (317 x 374) under a frame of 1, 20, 1, 1 on 1024 x 768: the outer frame
    // is 319 x 395.
    QTest::newRow("framed editor")
        << QRect(0, 0, 1024, 768) << QSize(317, 374) << QMargins(1, 20, 1, 1) << QPoint(353, 187);
    // Without margins the client area itself is centred: (1024 - 317) / 2 = 353.5 gives 354, and
    // (768 - 374) / 2 = 197.
    QTest::newRow("no window manager")
        << QRect(0, 0, 1024, 768) << QSize(317, 374) << QMargins() << QPoint(354, 197);
    // The screen's own origin is added: the outer width is 418 + 8 = 426, so x = 1024 + (800 -
    // 426) / 2 = 1211. The outer height is 303 + 28 = 331, so y = 134.5, rounded to 135.
    QTest::newRow("second screen") << QRect(1024, 0, 800, 600) << QSize(418, 303)
                                   << QMargins(4, 24, 4, 4) << QPoint(1211, 135);
    // Halves round upwards for negative results too: the outer height is 721, and (480 - 721) / 2
    // = -120.5 gives -120, not -121.
    QTest::newRow("larger than the screen")
        << QRect(0, 0, 640, 480) << QSize(1000, 700) << QMargins(1, 20, 1, 1) << QPoint(-181, -120);
}

void TestProcedures::centeredFramePosition() {
    QFETCH(QRect, screen);
    QFETCH(QSize, client);
    QFETCH(QMargins, frame);
    QFETCH(QPoint, outerTopLeft);
    QCOMPARE(CenteredFramePosition(screen, client, frame), outerTopLeft);
}

void TestProcedures::frameLines_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("blackLines");
    // A raised or sunken edge takes four lines, one for each side, and the black outline takes
    // four more. The two are independent, so an unknown style can still have its outline.
    QTest::newRow("raised with outer line") << 1 << 1 << 8 << 4;
    QTest::newRow("raised without") << 1 << 0 << 4 << 0;
    QTest::newRow("sunken") << 0 << 0 << 4 << 0;
    QTest::newRow("unknown style, outer only") << 7 << 1 << 4 << 4;
    QTest::newRow("outer other than 1 is not drawn") << 1 << 2 << 4 << 0;
}

void TestProcedures::frameLines() {
    QFETCH(int, style);
    QFETCH(int, outer);
    QFETCH(int, lines);
    QFETCH(int, blackLines);
    // The styles are cast from plain numbers so that the table can also pass values outside the
    // known ones, such as style 7 or outline 2.
    const FrameLines f =
        Frame3DLines(QRect(8, 8, 301, 25), FrameStyle(style), 2, FrameOutline(outer));
    QCOMPARE(f.count, lines);
    int black = 0;
    // Only the first f.count entries are looked at. A comparison adds 1 when it is true, so the
    // sum is the number of black lines.
    for (int i = 0; i < f.count; ++i)
        black += f.lines[i].colour == FrameColours::Black;
    QCOMPARE(black, blackLines);
}

void TestProcedures::frameIsPaintedWithItsColours() {
    // A raised frame: white above and left, dark grey below and right, black outer line
    // 4 pixels outside the top and left edges and 3 outside the others.
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(QColor(0xC0, 0xC0, 0xC0));
    const QRect control(20, 15, 40, 30);
    {
        // The block ends the painter before the image is read.
        QPainter painter(&image);
        DrawFrame3D(painter, control, FrameStyle::Raised, 2, FrameOutline::Black);
    }
    // L + W and T + H are the first column and row past the control, here 60 and 45, because
    // QRect::right() and bottom() would be one less. Offsets to the right and below therefore
    // start at 0, but those to the left and above start at 1. The added 10 keeps the samples away
    // from the corners.
    const int L = control.left(), T = control.top(), W = control.width(), H = control.height();
    QCOMPARE(image.pixelColor(L + 10, T - 1), FrameColours::White);
    QCOMPARE(image.pixelColor(L - 1, T + 10), FrameColours::White);
    QCOMPARE(image.pixelColor(L + W + 1, T + 10), FrameColours::DarkGrey);
    QCOMPARE(image.pixelColor(L + 10, T + H + 1), FrameColours::DarkGrey);
    QCOMPARE(image.pixelColor(L + 10, T - 4), FrameColours::Black);
    QCOMPARE(image.pixelColor(L - 4, T + 10), FrameColours::Black);
    QCOMPARE(image.pixelColor(L + W + 3, T + 10), FrameColours::Black);
    QCOMPARE(image.pixelColor(L + 10, T + H + 3), FrameColours::Black);
    // Inside the control nothing is drawn.
    QCOMPARE(image.pixelColor(L + 10, T + 10), QColor(0xC0, 0xC0, 0xC0));
}

void TestProcedures::pictureBoxInvertsUntilRepaint() {
    QPixmap picture(40, 20);
    picture.fill(QColor(0xC0, 0xC0, 0xC0));
    PictureBox box;
    box.resize(40, 20);
    box.setPicture(picture);
    // The rectangle covers columns 0 to 9, so the sample at x = 5 lies inside it and the one at x
    // = 15 outside.
    box.invertRect(QRect(0, 0, 10, 20));
    QImage shot = box.grab().toImage();
    // Inverting takes each channel from 0xFF: 0xFF - 0xC0 = 0x3F. grab() makes the box paint
    // itself, so the inversion has to survive an ordinary paint and goes only with
    // repaintPicture().
    QCOMPARE(shot.pixelColor(5, 5), QColor(0x3F, 0x3F, 0x3F));
    QCOMPARE(shot.pixelColor(15, 5), QColor(0xC0, 0xC0, 0xC0));
    box.repaintPicture();
    shot = box.grab().toImage();
    QCOMPARE(shot.pixelColor(5, 5), QColor(0xC0, 0xC0, 0xC0));
}

namespace {
// A picture box in a shown window, for the pointer tests.
struct BoxInWindow {
    QWidget window;
    // The window is declared first because the box needs it as its parent. The parent also owns
    // the box and deletes it, so this pointer must not be deleted.
    PictureBox* box = new PictureBox(&window);
    BoxInWindow() {
        window.resize(200, 100);
        box->setGeometry(10, 10, 40, 40);
        window.show();
    }
};
} // namespace

void TestProcedures::pictureBoxClickNeedsPressAndReleaseOnIt() {
    BoxInWindow shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    PictureBox* box = shown.box;
    QSignalSpy pressed(box, &PictureBox::pressed);
    QSignalSpy clicked(box, &PictureBox::clicked);
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(2, 3));
    QCOMPARE(pressed.count(), 1);
    // The signal carries the point within the box in twips: 2 x 15 = 30 and 3 x 15 = 45.
    QCOMPARE(pressed.at(0).at(0).toPoint(), QPoint(30, 45));      // twips
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(100, 3)); // outside
    QCOMPARE(clicked.count(), 0);
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(6, 6));
    // The spy counts from its creation, so this single click comes from the second pair alone. The
    // release one pixel away from the press still counts, as it is on the box.
    QCOMPARE(clicked.count(), 1);
}

void TestProcedures::dragStartsBeyondTheDragDistance_data() {
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("starts");
    // Drag distance 10: the pointer must travel more than that (Manhattan length).
    QTest::newRow("in place") << QPoint(0, 0) << false;
    QTest::newRow("at the distance") << QPoint(10, 0) << false;
    QTest::newRow("one beyond, right") << QPoint(11, 0) << true;
    QTest::newRow("one beyond, up") << QPoint(0, -11) << true;
    QTest::newRow("diagonal at the distance") << QPoint(-5, 5) << false;
    // The lengths of both axes are added: 6 + 5 = 11 is beyond 10, while the diagonal of 5 and 5
    // above comes to exactly 10 and does not start a drag.
    QTest::newRow("diagonal beyond") << QPoint(6, -5) << true;
}

void TestProcedures::dragStartsBeyondTheDragDistance() {
    QFETCH(QPoint, offset);
    QFETCH(bool, starts);
    const QPoint press(400, 300);
    QCOMPARE(DragMotionStartsMove(press, press + offset, 10), starts);
}

namespace {
// Sends the event straight to the widget, so its effect can be checked as soon as the call
// returns. The local point is worked out afresh each time because the window may have moved since
// the last event. `held` is the state after the event, which is why a release passes NoButton.
void SendMouse(QWidget* to, QEvent::Type type, QPoint global, Qt::MouseButtons held) {
    const QPoint local = to->mapFromGlobal(global);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(local), QPointF(global), button, held, Qt::NoModifier);
    QApplication::sendEvent(to, &e);
}
} // namespace

// Any button shows the press and its release; only the left button clicks.
void TestProcedures::pictureBoxClickIsTheLeftButton_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left") << Qt::LeftButton << 1;
    QTest::newRow("right") << Qt::RightButton << 0;
    QTest::newRow("middle") << Qt::MiddleButton << 0;
}
void TestProcedures::pictureBoxClickIsTheLeftButton() {
    QFETCH(Qt::MouseButton, button);
    BoxInWindow shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    PictureBox* box = shown.box;
    QSignalSpy pressed(box, &PictureBox::pressed);
    QSignalSpy released(box, &PictureBox::released);
    QSignalSpy clicked(box, &PictureBox::clicked);
    QTest::mouseClick(box, button, {}, QPoint(5, 5));
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(released.count(), 1);
    // QTEST needs the same type as the table column, and the spy's count is not an int in every Qt
    // version, hence the cast.
    QTEST(int(clicked.count()), "clicks");
    // A right press while the left is held does not end the left click.
    clicked.clear();
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 5));
    // The whole right click, press and release, falls between the left button's press and its
    // release.
    QTest::mouseClick(box, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(clicked.count(), 0);
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicked.count(), 1);
}

void TestProcedures::dragFollowsPointerWithoutWindowManager() {
    QWidget window;
    window.resize(120, 80);
    window.move(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();
    const QPoint pressGlobal = window.mapToGlobal(QPoint(10, 10));
    const int distance = QApplication::startDragDistance();
    // The press point is in screen coordinates, which stay valid while the window moves under the
    // pointer.
    PrepareWindowDrag(&window, &window, pressGlobal);
    QCOMPARE(WindowDrag::preparedCount(), 1);
    // Within the drag distance nothing moves yet.
    SendMouse(&window, QEvent::MouseMove, pressGlobal + QPoint(distance, 0), Qt::LeftButton);
    QCOMPARE(window.pos(), start);
    QCOMPARE(WindowDrag::followingCount(), 0);
    // Beyond it the window takes the pointer's whole offset, not what is left of it.
    SendMouse(&window, QEvent::MouseMove, pressGlobal + QPoint(30, 20), Qt::LeftButton);
    QCOMPARE(window.pos(), start + QPoint(30, 20));
    QCOMPARE(WindowDrag::followingCount(), 1);
    SendMouse(&window, QEvent::MouseMove, pressGlobal + QPoint(45, -5), Qt::LeftButton);
    // Offsets count from the press and not from the previous motion: the window stands at start +
    // (45, -5), not at the sum of both moves.
    QCOMPARE(window.pos(), start + QPoint(45, -5));
    SendMouse(&window, QEvent::MouseButtonRelease, pressGlobal + QPoint(45, -5), Qt::NoButton);
    // No event loop runs between the release and the checks, so objects waiting for deleteLater()
    // are deleted here by hand before the counts are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(WindowDrag::followingCount(), 0);
    QCOMPARE(WindowDrag::preparedCount(), 0);
    // After the release the window no longer follows.
    SendMouse(&window, QEvent::MouseMove, pressGlobal + QPoint(90, 90), Qt::NoButton);
    QCOMPARE(window.pos(), start + QPoint(45, -5));
}

void TestProcedures::clickWithoutMotionNeverDrags() {
    QWidget window;
    window.resize(120, 80);
    window.move(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();
    const QPoint at = window.mapToGlobal(QPoint(10, 10));
    // Two clicks in place, as a double-click gives them: no drag is ever started.
    for (int click = 0; click < 2; ++click) {
        PrepareWindowDrag(&window, &window, at);
        QCOMPARE(WindowDrag::preparedCount(), 1);
        SendMouse(&window, QEvent::MouseButtonRelease, at, Qt::NoButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(WindowDrag::preparedCount(), 0);
        QCOMPARE(WindowDrag::followingCount(), 0);
    }
    // A press whose release went elsewhere is replaced by the next press.
    PrepareWindowDrag(&window, &window, at);
    PrepareWindowDrag(&window, &window, at);
    // Read before any deferred deletion is run, so the first preparation has to stop counting as
    // soon as the second is made.
    QCOMPARE(WindowDrag::preparedCount(), 1);
    SendMouse(&window, QEvent::MouseButtonRelease, at, Qt::NoButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(WindowDrag::preparedCount(), 0);
    QCOMPARE(window.pos(), start);
}

void TestProcedures::fileFilters_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("modelFilters");
    // The index counts from 1 over the pairs of label and pattern, so 2 picks the second pair.
    QTest::newRow("scripts preselected")
        << 2 << QStringLiteral("rvs Files (*.rvs)") << QStringList{QStringLiteral("*.rvs")};
    // "*.*" lists names without a dot too.
    QTest::newRow("all files") << 1 << QStringLiteral("All Files (*.*)")
                               << QStringList{QStringLiteral("*")};
}

void TestProcedures::fileFilters() {
    QFETCH(int, index);
    QFETCH(QString, selected);
    QFETCH(QStringList, modelFilters);
    QFileDialog dialog;
    // Only Qt's own dialog has the file system model that is looked up below; a native one would
    // leave nothing to find.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    SetFileFilters(dialog, QStringLiteral("All Files (*.*)|*.*|rvs Files (*.rvs)|*.rvs"), index);
    QCOMPARE(dialog.nameFilters(),
             (QStringList{QStringLiteral("All Files (*.*)"), QStringLiteral("rvs Files (*.rvs)")}));
    QCOMPARE(dialog.selectedNameFilter(), selected);
    auto* model = dialog.findChild<QFileSystemModel*>();
    QVERIFY(model);
    // The model holds the patterns of the selected filter only, without the label, whereas
    // nameFilters() of the dialog lists all the labels.
    QCOMPARE(model->nameFilters(), modelFilters);
}

// The class with Q_OBJECT is defined in a source file, so the .moc include has to stay after it
// for the test slots to be found.
ROLLVANE_TEST_MAIN(TestProcedures)
#include "tst_procedures.moc"
