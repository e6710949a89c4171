// The caret stops blinking 10 s after the last input and stays shown; input or a focus
// change starts it again; the desktop's flash time is kept, and a desktop that never
// blinks the caret is left alone.

#include "platform/caretblink.h"
#include "tests/testsupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyleHints>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>

using namespace rollvane;

namespace {

// One thing that happens, at `at` on the test's clock, and what follows from it: the
// application's flash time and whether the program waits to wake up.
struct Step {
    enum Kind {
        Start, // the controller is made
        Check, // its timer is due
        Key,
        KeyRelease,
        Press,
        Release,
        Wheel,
        Motion,
        DesktopSets, // someone else sets the flash time to `value`
        End,         // the controller is gone
    } kind;
    qint64 at;
    bool caret; // whether the focus shows a caret at that time
    int flashAfter;
    bool pendingAfter;
    int value = 0;
};

void Deliver(QObject* target, Step::Kind kind) {
    const QPointF at(3, 3);
    switch (kind) {
    case Step::Key:
    case Step::KeyRelease: {
        QKeyEvent e(kind == Step::Key ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_A,
                    Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(target, &e);
        break;
    }
    case Step::Press:
    case Step::Release:
    case Step::Motion: {
        const QEvent::Type type = kind == Step::Press     ? QEvent::MouseButtonPress
                                  : kind == Step::Release ? QEvent::MouseButtonRelease
                                                          : QEvent::MouseMove;
        const Qt::MouseButton button = kind == Step::Motion ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, at, button, kind == Step::Press ? button : Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(target, &e);
        break;
    }
    case Step::Wheel: {
        QWheelEvent e(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &e);
        break;
    }
    default:
        break;
    }
}

// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Whether the box as drawn now shows its caret: a dark pixel where the caret stands in an
// empty white box.
bool CaretDrawn(QWidget* box) {
    const QImage drawn = box->grab().toImage();
    // A line box's caret rectangle has a margin either side of the caret; the frame is
    // outside its middle.
    const QRect around = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QRect caret = QRect(around.center().x() - 1, around.top() + 1, 3, around.height() - 2)
                            .intersected(drawn.rect());
    for (int y = caret.top(); y <= caret.bottom(); ++y)
        for (int x = caret.left(); x <= caret.right(); ++x)
            if (qGray(drawn.pixel(x, y)) < 100)
                return true;
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(QList<Step>)

class TestCaretBlink : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void timeout_data();
    void timeout();
    void textBoxStopsRepainting_data();
    void textBoxStopsRepainting();
};

void TestCaretBlink::initTestCase() {
    // The program's set-up installs one for the whole application; each test makes its own.
    auto* installed = qApp->findChild<CaretBlinkTimeout*>();
    QVERIFY(installed);
    delete installed;
}

void TestCaretBlink::timeout_data() {
    QTest::addColumn<int>("desktopFlashMs");
    QTest::addColumn<QList<Step>>("steps");
    using S = Step;
    QTest::newRow("stops 10 s after start, caret shown")
        << 1000
        << QList<Step>{{S::Start, 0, true, 1000, true},
                       {S::Check, 9999, true, 1000, true},
                       {S::Check, 10000, true, 0, false},
                       {S::End, 10000, true, 1000, false}};
    QTest::newRow("a key defers the stop") << 1000
                                           << QList<Step>{{S::Start, 0, true, 1000, true},
                                                          {S::Key, 4000, true, 1000, true},
                                                          {S::Check, 10000, true, 1000, true},
                                                          {S::Check, 13999, true, 1000, true},
                                                          {S::Check, 14000, true, 0, false}};
    QTest::newRow("a key after the stop restarts it")
        << 1200
        << QList<Step>{{S::Start, 0, true, 1200, true},
                       {S::Check, 10000, true, 0, false},
                       {S::Key, 15000, true, 1200, true},
                       {S::Check, 24999, true, 1200, true},
                       {S::Check, 25000, true, 0, false}};
    QTest::newRow("a mouse press restarts it") << 1000
                                               << QList<Step>{{S::Start, 0, true, 1000, true},
                                                              {S::Check, 10000, true, 0, false},
                                                              {S::Press, 11000, true, 1000, true},
                                                              {S::Check, 21000, true, 0, false}};
    QTest::newRow("the wheel restarts it") << 1000
                                           << QList<Step>{{S::Start, 0, true, 1000, true},
                                                          {S::Check, 10000, true, 0, false},
                                                          {S::Wheel, 12000, true, 1000, true}};
    QTest::newRow("pointer motion and releases do not")
        << 1000
        << QList<Step>{{S::Start, 0, true, 1000, true},
                       {S::Check, 10000, true, 0, false},
                       {S::Motion, 11000, true, 0, false},
                       {S::Release, 11500, true, 0, false},
                       {S::KeyRelease, 12000, true, 0, false}};
    QTest::newRow("motion does not defer the stop")
        << 1000
        << QList<Step>{{S::Start, 0, true, 1000, true},
                       {S::Motion, 5000, true, 1000, true},
                       {S::Check, 10000, true, 0, false}};
    QTest::newRow("no caret in the focus: nothing blinks, nothing waits")
        << 1000
        << QList<Step>{{S::Start, 0, false, 0, false},
                       {S::Press, 3000, false, 0, false},
                       {S::Key, 4000, true, 1000, true},
                       {S::Check, 14000, true, 0, false},
                       {S::End, 14000, true, 1000, false}};
    QTest::newRow("the caret leaves the focus while blinking")
        << 1000 << QList<Step>{{S::Start, 0, true, 1000, true}, {S::Press, 2000, false, 0, false}};
    QTest::newRow("a desktop that never blinks is left alone")
        << 0
        << QList<Step>{{S::Start, 0, true, 0, false},
                       {S::Check, 10000, true, 0, false},
                       {S::Key, 11000, true, 0, false},
                       {S::End, 11000, true, 0, false}};
    QTest::newRow("a flash time set while stopped is the one from then on")
        << 1000
        << QList<Step>{{S::Start, 0, true, 1000, true},
                       {S::Check, 10000, true, 0, false},
                       {S::DesktopSets, 12000, true, 1200, true, 1200},
                       {S::Check, 21999, true, 1200, true},
                       {S::Check, 22000, true, 0, false},
                       {S::Key, 23000, true, 1200, true},
                       {S::End, 23000, true, 1200, false}};
    QTest::newRow("a flash time set to never while blinking")
        << 1000
        << QList<Step>{{S::Start, 0, true, 1000, true},
                       {S::DesktopSets, 3000, true, 0, false, 0},
                       {S::Key, 4000, true, 0, false},
                       {S::Check, 14000, true, 0, false}};
}

void TestCaretBlink::timeout() {
    QFETCH(int, desktopFlashMs);
    QFETCH(QList<Step>, steps);
    QStyleHints* hints = QGuiApplication::styleHints();
    hints->setCursorFlashTime(desktopFlashMs);
    qint64 now = 0;
    bool caret = true;
    std::unique_ptr<CaretBlinkTimeout> timeout;
    QObject target;
    for (int i = 0; i < steps.size(); ++i) {
        const Step& step = steps.at(i);
        now = step.at;
        caret = step.caret;
        switch (step.kind) {
        case Step::Start:
            timeout = std::make_unique<CaretBlinkTimeout>(
                *qApp, [&now] { return now; }, [&caret] { return caret; });
            break;
        case Step::Check:
            timeout->checkTimeout();
            break;
        case Step::DesktopSets:
            hints->setCursorFlashTime(step.value);
            break;
        case Step::End:
            timeout.reset();
            break;
        default:
            Deliver(&target, step.kind);
            break;
        }
        const QByteArray where = "step " + QByteArray::number(i);
        QVERIFY2(hints->cursorFlashTime() == step.flashAfter,
                 where + ": flash time " + QByteArray::number(hints->cursorFlashTime()));
        if (timeout)
            QVERIFY2(timeout->checkPending() == step.pendingAfter, where + ": wake-up pending");
    }
}

void TestCaretBlink::textBoxStopsRepainting_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("plain text box") << QStringLiteral("plain");
    QTest::newRow("line box") << QStringLiteral("line");
}

// The real text boxes follow the flash time: their caret stops repainting once the blink
// stops, stays drawn, and blinks again after a key or in the box the focus moves to.
void TestCaretBlink::textBoxStopsRepainting() {
    QFETCH(QString, kind);
    // A fast blink: a repaint every 100 ms.
    QGuiApplication::styleHints()->setCursorFlashTime(200);
    const int halfFlash = 100;

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QWidget* box = nullptr;
    QWidget* painted = nullptr;
    if (kind == QLatin1String("line")) {
        box = painted = new QLineEdit(&window);
    } else {
        auto* plain = new QPlainTextEdit(&window);
        box = plain;
        painted = plain->viewport();
    }
    auto* other = new QLineEdit(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    window.resize(240, 160);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());

    qint64 now = 0;
    CaretBlinkTimeout timeout(
        *qApp, [&now] { return now; }, &CaretBlinkTimeout::FocusShowsCaret);
    PaintCounter boxPaints(painted);
    PaintCounter otherPaints(other);
    QVERIFY(timeout.blinking());
    // Blinking: it repaints, and is drawn both with and without its caret.
    QTRY_VERIFY(boxPaints.paints >= 3);
    QTRY_VERIFY(!CaretDrawn(box));
    QTRY_VERIFY(CaretDrawn(box));

    now += CaretBlinkTimeout::DefaultTimeoutMs;
    timeout.checkTimeout();
    QVERIFY(!timeout.blinking());
    QVERIFY(!timeout.checkPending());
    QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);
    QVERIFY(CaretDrawn(box));
    // The repaint that shows it, and then none for several blinks.
    int settled = boxPaints.paints;
    (void)QTest::qWaitFor([&] { return boxPaints.paints > settled; }, 5 * halfFlash);
    settled = boxPaints.paints;
    QVERIFY2(!QTest::qWaitFor([&] { return boxPaints.paints > settled; }, 6 * halfFlash),
             "the caret still repaints");
    QVERIFY(CaretDrawn(box));

    // A key brings the blink back.
    QTest::keyClick(box, Qt::Key_End);
    QVERIFY(timeout.blinking());
    settled = boxPaints.paints;
    QTRY_VERIFY(boxPaints.paints >= settled + 3);

    // Stopped again, the focus moving to another box starts its caret blinking.
    now += CaretBlinkTimeout::DefaultTimeoutMs;
    timeout.checkTimeout();
    QVERIFY(!timeout.blinking());
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QVERIFY(timeout.blinking());
    settled = otherPaints.paints;
    QTRY_VERIFY(otherPaints.paints >= settled + 3);
}

ROLLVANE_TEST_MAIN(TestCaretBlink)
#include "tst_caretblink.moc"
