/*
 * Checks the About window from outside: its layout and pictures right after construction, and
 * closing it by a click on the OK button or by a key. The closing tests watch the window through a
 * QPointer, send it input, call Flush and then test whether the pointer has gone null, so they
 * rest on the window deleting itself on close.
 */
#include "help/aboutwindow.h"
#include "platform/picturebox.h"
#include "tests/testsupport.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

using namespace rollvane;

namespace {
// Deletion on close is only posted, and processEvents alone does not carry it out while no event
// loop runs, so the deferred deletes are sent by hand first.
void Flush() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
} // namespace

class TestAboutWindow : public QObject {
    Q_OBJECT
private slots:
    void loadStep() {
        AboutWindow about;
        QCOMPARE(about.objectName(), QStringLiteral("About_Info"));
        QCOMPARE(about.size(), QSize(269, 216));
        QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(about.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(about.testAttribute(Qt::WA_DeleteOnClose));
        auto* emblem = about.findChild<QLabel*>(QStringLiteral("Image1"));
        QCOMPARE(emblem->geometry(), QRect(4, 4, 252, 117));
        QCOMPARE(emblem->pixmap().size(), QSize(252, 117));
        QCOMPARE(about.findChild<QWidget*>(QStringLiteral("Label3D1"))->geometry(),
                 QRect(0, 0, 269, 217));
        PictureBox* ok = about.okButton();
        QCOMPARE(ok->objectName(), QStringLiteral("PicBtn9"));
        QCOMPARE(ok->geometry(), QRect(96, 164, 65, 41));
        QCOMPARE(ok->picture().size(), QSize(64, 40));
        // The version of this build is written on the emblem.
        QVERIFY(AboutWindow::EmblemPicture().toImage() !=
                QPixmap(QStringLiteral(":/help/emblem.png")).toImage());
    }

    void okClickCloses() {
        // Made with new because closing deletes it; a window on the stack would be destroyed
        // twice.
        QPointer<AboutWindow> about = new AboutWindow;
        about->show();
        PictureBox* ok = about->okButton();
        QTest::mousePress(ok, Qt::LeftButton, {}, QPoint(20, 20));
        // The inverted area is the pressed look: present while the button is held, empty again
        // after release.
        QVERIFY(!ok->invertedRect().isEmpty());
        // Released off the button: not a click, the window stays.
        QTest::mouseRelease(ok, Qt::LeftButton, {}, QPoint(200, 200));
        QVERIFY(ok->invertedRect().isEmpty());
        Flush();
        QVERIFY(about);
        QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(20, 20));
        Flush();
        QVERIFY(about.isNull());
    }

    void anyKeyCloses_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("letter") << int(Qt::Key_Q);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("F1") << int(Qt::Key_F1);
    }
    void anyKeyCloses() {
        QFETCH(int, key);
        QPointer<AboutWindow> about = new AboutWindow;
        about->show();
        QApplication::setActiveWindow(about);
        QVERIFY(QTest::qWaitForWindowActive(about));
        // The key is sent to the focused widget, so this first pins down that the OK button
        // receives it.
        QCOMPARE(QApplication::focusWidget(), about->okButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        Flush();
        QVERIFY(about.isNull());
    }
};

ROLLVANE_TEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
