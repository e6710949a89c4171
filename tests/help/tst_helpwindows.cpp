#include "help/helplayout.h"
#include "help/helpstartwindow.h"
#include "help/helptexts.h"
#include "help/helptopicwindow.h"
#include "help/windowpictures.h"
#include "tests/testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>

using namespace rollvane;
namespace H = rollvane::helplayout;

// Lets the test data columns hold a HelpTopic. The macro specialises a Qt template, so it has to
// stand outside the namespaces.
Q_DECLARE_METATYPE(rollvane::HelpTopic)

namespace {

void Flush() {
    // Called outside a running event loop, processEvents() does not carry out a deleteLater(), so
    // the deferred deletes are sent by name first. Without this a QPointer to a closed window
    // could still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Reads the palette and not drawn pixels, so it also works on an index that has not been shown.
QColor TextColour(QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

// DarkGreen is a topic label at rest, Blue the same label while the mouse button is held on it.
const QColor DarkGreen(0, 128, 0);
const QColor Blue(0, 0, 255);

// Opens a topic the way the user does: press on its label, release somewhere else.
QWidget* OpenByLabel(HelpStartWindow& index, HelpTopic topic) {
    // The labels are 2475 by 375 twips, which is 165 by 25 pixels, so (5, 5) lies on the label and
    // (400, 300) well outside it. Callers keep the result in a QPointer, as the window can be
    // deleted before the test ends.
    QLabel* label = index.topicLabel(topic);
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(400, 300));
    return index.openTopic();
}

// Only an exact match counts, so a colour that appears solely in blended edges is not found. An
// empty image gives false.
bool HasColour(const QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

} // namespace

// QtTest runs the private slots as tests. A slot ending in _data fills a table, and the slot it is
// named after then runs once for each row, reading the columns by name through QFETCH and QTEST.
class TestHelpWindows : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after each test function and data row, so a window still waiting for its
    // delete does not live on into the next one.
    void cleanup() { Flush(); }

    // The index is not shown here: texts, size, colours and position must be right as soon as the
    // constructor returns.
    void indexLoadStep() {
        HelpStartWindow index;
        QCOMPARE(index.objectName(), QStringLiteral("Help_Start"));
        QCOMPARE(index.windowTitle(), QStringLiteral("Rollvane Help"));
        QCOMPARE(index.size(), QSize(495, 353));
        QVERIFY(index.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(index.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("WELCOME TO ROLLVANE HELP"));
        QCOMPARE(
            index.findChild<QLabel*>(QStringLiteral("Label6"))->text(),
            QStringLiteral("Click on any of the following help topics for further information."));
        QCOMPARE(index.findChild<QPushButton*>(QStringLiteral("Command1"))->text(),
                 QStringLiteral("Exit Help"));
        // The five topic labels share one object name and are told apart by their "index"
        // property, which must equal the numeric value of the topic.
        const QList<QLabel*> labels = index.findChildren<QLabel*>(QStringLiteral("Label2"));
        QCOMPARE(labels.size(), 5);
        for (const H::Topic& t : H::Topics) {
            QLabel* label = index.topicLabel(t.topic);
            QCOMPARE(label->text(), QString::fromLatin1(t.labelCaption));
            QCOMPARE(label->property("index").toInt(), int(t.topic));
            // At 15 twips to the pixel, the left edge 2400 becomes 160, the width 2475 becomes 165
            // and the height 375 becomes 25; only the top differs between topics.
            QCOMPARE(label->geometry(), (TwipsRect{2400, t.labelTop, 2475, 375}.toPixels()));
            QCOMPARE(TextColour(label), DarkGreen);
        }
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // QRect::center() rounds to whole pixels, so a window centred on a screen of even size may
        // be off by one.
        QVERIFY(qAbs(index.geometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(index.geometry().center().y() - screen.center().y()) <= 1);
    }

    void topicOpensOnReleaseAndBackReturns_data() {
        // Each window's client size, picture, text box and Back button in pixels (twips
        // / 15, to the nearest), written out.
        QTest::addColumn<HelpTopic>("topic");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("picture");
        QTest::addColumn<QRect>("text");
        QTest::addColumn<QRect>("back");
        QTest::newRow("Help_Concept")
            << HelpTopic::Concept << QSize(487, 425) << QRect(8, 0, 152, 423)
            << QRect(172, 4, 305, 373) << QRect(272, 388, 89, 29);
        QTest::newRow("Help_SetUp") << HelpTopic::SetUp << QSize(665, 451) << QRect(4, 4, 326, 402)
                                    << QRect(344, 4, 313, 401) << QRect(240, 416, 89, 29);
        QTest::newRow("Help_Settngs")
            << HelpTopic::Settings << QSize(702, 378) << QRect(4, 4, 428, 331)
            << QRect(440, 4, 253, 329) << QRect(320, 344, 89, 29);
        QTest::newRow("Help_Playing")
            << HelpTopic::Playing << QSize(657, 369) << QRect(4, 4, 372, 319)
            << QRect(388, 4, 261, 317) << QRect(284, 332, 89, 29);
        // This topic has no picture rectangle; the test reads that column only where the layout
        // table names a kind of picture.
        QTest::newRow("Help_Intro") << HelpTopic::Intro << QSize(495, 392) << QRect()
                                    << QRect(12, 8, 469, 337) << QRect(204, 356, 89, 29);
    }
    void topicOpensOnReleaseAndBackReturns() {
        QFETCH(HelpTopic, topic);
        const H::Topic& t = H::topic(topic);
        HelpStartWindow index;
        index.show();
        // An off-centre place, so that the last check can tell an index that kept its position
        // from one that was centred again.
        index.move(37, 41);
        const QPoint placed = index.pos();

        QLabel* label = index.topicLabel(topic);
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
        // The press alone changes the colour and opens nothing; the topic must wait for the
        // release.
        QCOMPARE(TextColour(label), Blue);
        QVERIFY(!index.openTopic());
        // The release counts wherever the pointer is.
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(-300, 500));
        QPointer<QWidget> window = index.openTopic();
        QVERIFY(window);
        QVERIFY(!index.isVisible());
        QVERIFY(window->isVisible());
        QCOMPARE(TextColour(label), DarkGreen);
        QCOMPARE(window->objectName(), QString::fromLatin1(t.windowName));
        QCOMPARE(window->windowTitle(), QString::fromLatin1(t.caption));
        QTEST(window->size(), "size");
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        // The Back button has the same object name as the index's Exit Help button, so it is
        // looked up within the topic window.
        auto* back = window->findChild<QPushButton*>(QStringLiteral("Command1"));
        QCOMPARE(back->text(), QStringLiteral("Back"));
        QTEST(back->geometry(), "back");
        QTEST(window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->geometry(), "text");
        if (t.pictureKind != H::PictureKind::None) {
            auto* picture = window->findChild<QLabel*>(QString::fromLatin1(t.pictureName));
            QVERIFY(picture);
            QTEST(picture->geometry(), "picture");
            QVERIFY(picture->pixmap().width() >= t.pictureWidthPx);
        }

        QTest::mouseClick(back, Qt::LeftButton);
        // Carries out a delete left to the event loop, so that the pointer check below sees its
        // result.
        Flush();
        QVERIFY(window.isNull());
        QVERIFY(!index.openTopic());
        QVERIFY(index.isVisible());
        QCOMPARE(index.pos(), placed);
    }

    void topicTextIsReadOnlyButUsable_data() {
        QTest::addColumn<HelpTopic>("topic");
        for (const H::Topic& t : H::Topics)
            QTest::newRow(t.windowName) << t.topic;
    }
    void topicTextIsReadOnlyButUsable() {
        QFETCH(HelpTopic, topic);
        // Built directly, without an index, since only the text box is under test.
        HelpTopicWindow window(topic, {});
        window.show();
        QPlainTextEdit* text = window.textBox();
        const QString shown = text->toPlainText();
        // The help texts break lines with CR LF, while QPlainTextEdit hands its text back with LF
        // alone, so the expected text is converted first.
        QCOMPARE(shown, HelpText(topic).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QCOMPARE(text->verticalScrollBar()->value(), 0);
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(text->isReadOnly());
        text->setFocus();
        // Typing, Delete and Backspace are three separate ways to edit, and the text must survive
        // them all.
        QTest::keyClicks(text, QStringLiteral("typed"));
        QTest::keyClick(text, Qt::Key_Delete);
        QTest::keyClick(text, Qt::Key_Backspace);
        QCOMPARE(text->toPlainText(), shown);
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        // selectedText() holds U+2029 where the document has a line break, so only the lengths can
        // be compared here. The clipboard check below compares the text itself.
        QCOMPARE(text->textCursor().selectedText().size(), shown.size());
        text->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), shown);
        // Long texts can be scrolled.
        text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
        QCOMPARE(text->verticalScrollBar()->value(), text->verticalScrollBar()->maximum());
    }

    void topicTexts_data() {
        QTest::addColumn<HelpTopic>("topic");
        QTest::addColumn<int>("paragraphs");
        QTest::addColumn<QString>("opening");
        QTest::newRow("Introduction") << HelpTopic::Intro << 1 << QString();
        QTest::newRow("Concept") << HelpTopic::Concept << 2
                                 << "Each script area is assigned a specific place as it is "
                                    "scrolled.";
        QTest::newRow("Set-Up") << HelpTopic::SetUp << 4
                                << "The Set-Up display is where you create your script.";
        QTest::newRow("Settings") << HelpTopic::Settings << 5
                                  << "The Settings window is where you may select attributes "
                                     "for your current script.";
        QTest::newRow("Playing") << HelpTopic::Playing << 2
                                 << "When you have finished editing your script then you may "
                                    "want to play it back.";
    }
    void topicTexts() {
        QFETCH(HelpTopic, topic);
        QFETCH(QString, opening);
        const QString text = HelpText(topic);
        // Paragraphs are parted by exactly one blank line. Three line breaks in a row leave a CR
        // LF at the head of the next paragraph, and four leave an empty paragraph; the checks in
        // the loop fail on both.
        const QStringList paragraphs = text.split(QStringLiteral("\r\n\r\n"));
        QTEST(int(paragraphs.size()), "paragraphs");
        QVERIFY(text.startsWith(opening));
        for (const QString& p : paragraphs) {
            QVERIFY(!p.isEmpty());
            QVERIFY(!p.contains(QLatin1Char('\n')));
            QVERIFY(!p.contains(QLatin1Char('\r')));
            QCOMPARE(p.trimmed(), p);
        }
    }

    // What the Settings topic must say, and must not, about what the program does.
    void settingsTopicTellsTheTruth_data() {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<bool>("said");
        QTest::newRow("+10 is twenty times 0") << "twenty times as fast" << true;
        QTest::newRow("not about twice") << "about twice as fast as 0" << false;
        QTest::newRow("up is faster") << "up to roll faster" << true;
        // With no sound device Accept clears the chosen file as well as the switch.
        QTest::newRow("no device forgets the file") << "forgets the sound file" << true;
    }
    void settingsTopicTellsTheTruth() {
        QFETCH(QString, phrase);
        // The search is case-sensitive. A row with false passes only if the phrase is absent,
        // which keeps a wrong statement from coming back into the text.
        QTEST(HelpText(HelpTopic::Settings).contains(phrase), "said");
    }

    void exitHelpAndWindowSystemClose_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("exits");
        QTest::newRow("Exit Help") << QStringLiteral("button") << 1;
        QTest::newRow("the index closed by the window system") << QStringLiteral("close") << 1;
        // A topic closed by the window system is a Back.
        QTest::newRow("a topic closed by the window system") << QStringLiteral("topic") << 0;
    }
    void exitHelpAndWindowSystemClose() {
        QFETCH(QString, how);
        HelpStartWindow index;
        index.show();
        // The spy must be connected before the window is closed, or the signal would be missed.
        // The count also catches an exit that is announced twice.
        QSignalSpy exit(&index, &HelpStartWindow::exitHelp);
        if (how == u"button") {
            QTest::mouseClick(index.findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
        } else if (how == u"close") {
            index.close();
        } else {
            QPointer<QWidget> topic = OpenByLabel(index, HelpTopic::Playing);
            QVERIFY(topic);
            // Closes the topic without its Back button. The index must come back just the same,
            // and exitHelp must not be emitted.
            topic->close();
            Flush();
            QVERIFY(topic.isNull());
            QVERIFY(index.isVisible());
        }
        QTEST(int(exit.count()), "exits");
    }

    void closingTheHelpTakesTheTopicWithIt() {
        // On the heap, so that the index can be destroyed in the middle of the test.
        auto* index = new HelpStartWindow;
        index->show();
        QPointer<QWidget> topic = OpenByLabel(*index, HelpTopic::Concept);
        QVERIFY(topic);
        delete index;
        // There is no Flush() before this check: the topic must be gone by the time the delete
        // returns.
        QVERIFY(topic.isNull());
    }

    void topicsAreCentredOnEachOpening() {
        HelpStartWindow index;
        index.show();
        QPointer<QWidget> first = OpenByLabel(index, HelpTopic::SetUp);
        const QPoint centred = first->pos();
        // Moves the first window away from its opening place, so that a remembered position would
        // show up as a difference of (50, 60) in the second.
        first->move(centred + QPoint(50, 60));
        first->close();
        Flush();
        QPointer<QWidget> second = OpenByLabel(index, HelpTopic::SetUp);
        QCOMPARE(second->pos(), centred);
        second->close();
        Flush();
    }

    void windowPicturesUseTheLiveWindows_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("size");
        // The sizes are those of the picture rectangles in
        // topicOpensOnReleaseAndBackReturns_data() for the Set-Up, Settings and Playing topics.
        QTest::newRow("editor") << "Setup" << QSize(326, 402);
        QTest::newRow("settings") << "Settings" << QSize(428, 331);
        QTest::newRow("player") << "scroll" << QSize(372, 319);
    }
    void windowPicturesUseTheLiveWindows() {
        QFETCH(QString, window);
        QFETCH(QSize, size);
        // Without a grabber: a placeholder of the right size, callouts and all.
        QImage plain = AnnotatedWindowPicture({}, window, size).toImage();
        QCOMPARE(plain.size(), size);
        QVERIFY(HasColour(plain, QColor(255, 0, 0)));

        QStringList asked;
        // Notes the name it is asked for and returns a magenta picture of that window's client
        // size. Magenta in the result then proves that the grab was used, and red that the
        // callouts were drawn over it.
        const WindowGrabber grabber = [&](const QString& name) {
            asked << name;
            QPixmap grab(WindowClientSize(name));
            grab.fill(QColor(0xFF, 0x00, 0xFF));
            return grab;
        };
        const QImage picture = AnnotatedWindowPicture(grabber, window, size).toImage();
        // The grabber must be asked once only, and for this window.
        QCOMPARE(asked, QStringList{window});
        QCOMPARE(picture.size(), size);
        QVERIFY(HasColour(picture, QColor(0xFF, 0x00, 0xFF)));
        QVERIFY(HasColour(picture, QColor(255, 0, 0)));
        // Every callout points into the window's picture.
        const QRect inside(QPoint(0, 0), size);
        for (const Callout& c : WindowCallouts(window)) {
            // PictureAnchor() turns a callout's anchor into a point of the scaled picture. For a
            // size of 326 by 402 the points inside run from (0, 0) to (325, 401), and the pixel
            // there must be pure red.
            const QPoint at = PictureAnchor(window, size, c.anchor);
            QVERIFY2(inside.contains(at), qPrintable(c.text));
            QCOMPARE(picture.pixelColor(at), QColor(255, 0, 0));
        }
        // An empty grab falls back to the placeholder.
        const WindowGrabber empty = [](const QString&) { return QPixmap(); };
        QCOMPARE(AnnotatedWindowPicture(empty, window, size).size(), size);
    }

    void playerPictureNamesTheSevenButtons() {
        QStringList names;
        for (const Callout& c : WindowCallouts(QStringLiteral("scroll")))
            names << c.text;
        // Checks that the seven names are present; further callouts are allowed. The message
        // prints the missing name.
        for (const char* button : {"Play", "Stop", "Pause", "Restart", "Goto End", "Go Back 1 area",
                                   "Go Forward 1 area"})
            QVERIFY2(names.contains(QString::fromLatin1(button)), button);
    }
};

ROLLVANE_TEST_MAIN(TestHelpWindows)
#include "tst_helpwindows.moc"
