/*
 * Drives the settings window through its real controls and compares the script it edits before and
 * after. A window loads the script's values when it is constructed; Accept writes the speed,
 * background and sound switch back, while a picked sound file is stored at once and survives
 * Cancel. Modal dialogs block the click that opens them, so a test arms WhenModal first and then
 * clicks. Windows that a test closes are made with new and deleted by the window itself, which
 * Flush brings about; the others live on the stack and are not closed.
 */
#include "core/model/script.h"
#include "platform/dialogfolder.h"
#include "platform/picturebox.h"
#include "settings/settingslayout.h"
#include "settings/settingswindow.h"
#include "tests/platform/fakesoundsystem.h"
#include "tests/settings/modalhelper.h"
#include "tests/testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdio>

using namespace rollvane;
namespace L = rollvane::settingslayout;

namespace {

// Searches the whole tree below w, and both the type and the object name must match. The result is
// nullptr when nothing does, and most callers use it unchecked, so a renamed control stops the
// test at that point.
template <typename T> T* Child(QWidget* w, const char* name) {
    return w->findChild<T*>(QString::fromLatin1(name));
}

// Starts from a fresh Script so that nothing set by an earlier test remains. The numbers arrive as
// int because the test tables hold int columns, and are narrowed to the script's 16-bit fields
// here.
void SetScript(Script& s, int interval, int black, const QString& sound, int active) {
    s = Script{};
    s.AreaCount = 1;
    s.ScrollInterval = int16_t(interval);
    s.BlackBackground = int16_t(black);
    s.SoundFile = sound;
    s.SoundActive = int16_t(active);
}

// Lets a closed window's deferred deletion happen.
void Flush() {
    // deleteLater is not carried out by processEvents alone when called from a test function, so
    // the DeferredDelete events are sent first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Gives a point in the bar's own coordinates, as QTest::mouseClick expects. The option is filled
// by hand because QScrollBar keeps initStyleOption protected. The style works out thumb and track
// from the range and value in it, so the point is right only until the value changes and must be
// asked for again after that.
QPoint SubControlCentre(QScrollBar* bar, QStyle::SubControl sc) {
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, sc, bar).center();
}

} // namespace

// The script, devices and folder are shared by the tests and handed to each window. The script is
// set afresh in init, so a test may change it freely.
class TestSettingsWindow : public QObject {
    Q_OBJECT
    Script script;
    FakeSoundSystem devices;
    DialogFolder folder;

private slots:
    void init() {
        SetScript(script, 100, 0, QString(), 0);
        // One output means that Accept finds a sound device. The test for a missing device sets
        // this to 0, and init puts it back for the next one.
        devices.outputs = 1;
    }
    // A failed check returns from the test at once, which can leave a window made with new still
    // open. It is found by its object name and deleted here, so it cannot disturb the next test.
    // topLevelWidgets returns a list of its own, so deleting during the loop is allowed.
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("Settings"))
                delete w;
    }

    void layoutFollowsTheTable() {
        SettingsWindow w(script, devices, folder);
        QCOMPARE(w.objectName(), QStringLiteral("Settings"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Settings"));
        QCOMPARE(w.size(), QSize(418, 303));
        // Equal limits mean that the window cannot be resized.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        const Qt::WindowFlags flags = w.windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        QVERIFY(!(flags & Qt::WindowSystemMenuHint));
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        // The layout in pixels (twips / 15, to the nearest) and the tab indices, written out.
        const struct {
            const char* name;
            QRect pixels;
            int tabIndex;
        } expected[] = {
            {"Label1", {16, 8, 153, 25}, 1},      {"Label8", {44, 44, 93, 93}, 8},
            {"Label7", {52, 68, 57, 41}, 7},      {"VScroll1", {116, 48, 17, 85}, 0},
            {"Label2", {192, 8, 209, 25}, 2},     {"Option1", {244, 48, 121, 17}, 4},
            {"Option2", {244, 68, 121, 17}, 3},   {"Label5", {16, 160, 385, 25}, 5},
            {"Picture1", {176, 192, 42, 44}, 10}, {"Check1", {228, 204, 137, 17}, 12},
            {"Label4", {16, 220, 137, 17}, 13},   {"Label3", {16, 240, 385, 21}, 11},
            {"Command1", {8, 276, 61, 25}, 9},    {"Command2", {80, 276, 61, 25}, 6},
        };
        // geometry() is relative to the parent, so these numbers are also a check that the
        // controls sit directly in window coordinates: Label7 is expected at 52, 68 although it
        // lies inside the area of Label8.
        for (const auto& c : expected) {
            QWidget* control = Child<QWidget>(&w, c.name);
            QVERIFY2(control, c.name);
            QCOMPARE(control->geometry(), c.pixels);
            QCOMPARE(control->property("tabIndex").toInt(), c.tabIndex);
        }
        QCOMPARE(Child<QLabel>(&w, "Label1")->text(), QStringLiteral("Set Scroll Speed"));
        QCOMPARE(Child<QLabel>(&w, "Label2")->text(), QStringLiteral("Set Screen Background"));
        QCOMPARE(Child<QLabel>(&w, "Label5")->text(), QStringLiteral("Sound Set-Up"));
        QCOMPARE(Child<QLabel>(&w, "Label4")->text(), QStringLiteral("Current Sound File:"));
        QCOMPARE(Child<QRadioButton>(&w, "Option1")->text(), QStringLiteral("Normal"));
        QCOMPARE(Child<QRadioButton>(&w, "Option2")->text(), QStringLiteral("Blacken"));
        QCOMPARE(Child<QCheckBox>(&w, "Check1")->text(), QStringLiteral("Activate Sounds"));
        QCOMPARE(Child<QPushButton>(&w, "Command1")->text(), QStringLiteral("Accept"));
        QCOMPARE(Child<QPushButton>(&w, "Command2")->text(), QStringLiteral("Cancel"));
        // Two pixels less each way than the 42 by 44 control, which leaves a border of one pixel
        // around the picture.
        QCOMPARE(Child<PictureBox>(&w, "Picture1")->picture().size(), QSize(40, 42));
        // The raised frames and the three lines are painted on the window.
        const QImage shot = w.grab().toImage();
        // Label8 starts at x 44 and is 93 wide, and QRect::right() is the last column inside it,
        // 136. The samples are therefore taken at x 43 and x 138, both outside the label, where
        // the window's own painting shows.
        const QRect label8 = L::control("Label8").rect.toPixels();
        QCOMPARE(shot.pixelColor(label8.left() - 1, label8.center().y()), QColor(Qt::white));
        QCOMPARE(shot.pixelColor(label8.right() + 2, label8.center().y()),
                 QColor(0x80, 0x80, 0x80));
        // The three points lie in gaps between controls, since a child widget would cover the
        // line. Label1 ends at x 168 and Label2 starts at 192, so x 180 is free.
        QCOMPARE(shot.pixelColor(180, 70), QColor(0, 0, 255));         // the upright blue line
        QCOMPARE(shot.pixelColor(300, 148), QColor(0, 0, 255));        // the level blue line
        QCOMPARE(shot.pixelColor(300, 272), QColor(0x80, 0x80, 0x80)); // the grey line
    }

    void loadStepShowsTheScript_data() {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("black");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<int>("active");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<bool>("blacken");
        QTest::addColumn<QString>("soundShown");
        QTest::addColumn<bool>("checked");
        QTest::newRow("start-up") << 100 << 0 << QString() << 0 << "0" << false << "None" << false;
        QTest::newRow("fastest, black, sound") << 5 << 1 << QStringLiteral("/music/theme.wav") << 1
                                               << "10" << true << "/music/theme.wav" << true;
        QTest::newRow("slowest") << 200 << 0 << QString() << 0 << "-10" << false << "None" << false;
        // In these rows the interval is 100 minus ten times the speed, so 30 shows as 7 and 200 as
        // -10. Speed 10 is the exception: it stands for 5 and not for 0.
        QTest::newRow("speed 7") << 30 << 0 << QString() << 0 << "7" << false << "None" << false;
        // An interval that matches no speed is shown as the slowest one. Looking at it changes
        // nothing, but accepting it does, as the table for Accept shows.
        QTest::newRow("interval not in the table")
            << 123 << 0 << QString() << 0 << "-10" << false << "None" << false;
        // Only the value 1 turns a flag on. Neither 2 nor -1 does, so a plain test for nonzero
        // would fail this row.
        QTest::newRow("odd flag values count as off")
            << 100 << 2 << QStringLiteral("/a.wav") << -1 << "0" << false << "/a.wav" << false;
    }
    void loadStepShowsTheScript() {
        QFETCH(int, interval);
        QFETCH(int, black);
        QFETCH(QString, sound);
        QFETCH(int, active);
        SetScript(script, interval, black, sound, active);
        const Script before = script;
        // The window is not shown, so the constructor alone has to fill the controls.
        SettingsWindow w(script, devices, folder);
        // QTEST compares with the named column of the current row, which saves fetching it first.
        QTEST(Child<QLabel>(&w, "Label7")->text(), "speed");
        QFETCH(bool, blacken);
        QCOMPARE(Child<QRadioButton>(&w, "Option2")->isChecked(), blacken);
        QCOMPARE(Child<QRadioButton>(&w, "Option1")->isChecked(), !blacken);
        QTEST(Child<QLabel>(&w, "Label3")->text(), "soundShown");
        QTEST(Child<QCheckBox>(&w, "Check1")->isChecked(), "checked");
        // Opening reads the script and writes nothing.
        QCOMPARE(script, before);
    }

    void acceptWritesTheSettings_data() {
        QTest::addColumn<int>("interval");
        // The marker lies outside the range of -10 to 10, so it cannot be mistaken for a speed.
        QTest::addColumn<int>("speed"); // 99 = leave the bar alone
        QTest::addColumn<bool>("blacken");
        QTest::addColumn<bool>("check");
        QTest::addColumn<int>("expectedInterval");
        QTest::addColumn<int>("expectedBlack");
        QTest::addColumn<int>("expectedActive");
        QTest::newRow("untouched") << 100 << 99 << false << false << 100 << 0 << 0;
        QTest::newRow("+10 stores 5") << 100 << 10 << false << false << 5 << 0 << 0;
        QTest::newRow("-10 stores 200") << 100 << -10 << false << false << 200 << 0 << 0;
        QTest::newRow("+9 stores 10") << 100 << 9 << false << false << 10 << 0 << 0;
        QTest::newRow("blacken and sound on") << 60 << 99 << true << true << 60 << 1 << 1;
        // The bar stands at -10 for an unknown interval, and Accept writes back what the bar says.
        // 123 therefore becomes 200 although nobody touched the speed.
        QTest::newRow("interval not in the table becomes 200")
            << 123 << 99 << false << false << 200 << 0 << 0;
    }
    void acceptWritesTheSettings() {
        QFETCH(int, interval);
        QFETCH(int, speed);
        QFETCH(bool, blacken);
        QFETCH(bool, check);
        SetScript(script, interval, 0, QStringLiteral("/keep.wav"), 0);
        // Made with new because the window deletes itself once it is closed; on the stack it would
        // be destroyed twice. The QPointer shows when it has gone.
        QPointer<SettingsWindow> w = new SettingsWindow(script, devices, folder);
        w->show();
        if (speed != 99)
            w->setSpeedValue(speed);
        // The two options exclude each other, so checking one is enough to clear the other.
        Child<QRadioButton>(w, blacken ? "Option2" : "Option1")->setChecked(true);
        Child<QCheckBox>(w, "Check1")->setChecked(check);
        QSignalSpy accepted(w.data(), &SettingsWindow::accepted);
        QTest::mouseClick(Child<QPushButton>(w, "Command1"), Qt::LeftButton);
        QCOMPARE(accepted.count(), 1);
        QTEST(int(script.ScrollInterval), "expectedInterval");
        QTEST(int(script.BlackBackground), "expectedBlack");
        QTEST(int(script.SoundActive), "expectedActive");
        // The switch is off in most rows and the file name still stays: turning sounds off does
        // not forget the sound.
        QCOMPARE(script.SoundFile, QStringLiteral("/keep.wav"));
        // The deletion is only posted by the click, so the pointer turns null after this and not
        // before.
        Flush();
        QVERIFY(w.isNull());
    }

    void cancelAndWindowCloseWriteNothing_data() {
        QTest::addColumn<bool>("windowSystemClose");
        QTest::newRow("Cancel") << false;
        QTest::newRow("window system close") << true;
    }
    void cancelAndWindowCloseWriteNothing() {
        QFETCH(bool, windowSystemClose);
        // 123 is in no speed row, so a stray write of the speed would always show, whatever the
        // bar stands at.
        SetScript(script, 123, 0, QString(), 0);
        const Script before = script;
        QPointer<SettingsWindow> w = new SettingsWindow(script, devices, folder);
        w->show();
        // Speed, background and sound switch are all changed first, so that a value written on the
        // way out would make the scripts differ.
        w->setSpeedValue(4);
        Child<QRadioButton>(w, "Option2")->setChecked(true);
        Child<QCheckBox>(w, "Check1")->setChecked(true);
        QSignalSpy accepted(w.data(), &SettingsWindow::accepted);
        // close() stands for a close request from the window system, since the window has no close
        // button of its own to click.
        if (windowSystemClose)
            w->close();
        else
            QTest::mouseClick(Child<QPushButton>(w, "Command2"), Qt::LeftButton);
        Flush();
        QVERIFY(w.isNull());
        // The spy is an object of its own and keeps its count after the window it watched has been
        // deleted.
        QCOMPARE(accepted.count(), 0);
        QCOMPARE(script, before);
    }

    void keyboardFollowsTheTabOrder_data() {
        QTest::addColumn<int>("black");
        QTest::addColumn<QString>("option");
        QTest::newRow("Normal selected") << 0 << "Option1";
        QTest::newRow("Blacken selected") << 1 << "Option2";
    }
    // The order follows the tab indices checked in the layout test: VScroll1 0, the option group 3
    // or 4, Command2 6, Command1 9, Check1 12. Picture1 has index 10 but is not a stop, so the
    // sounds picture is passed over.
    void keyboardFollowsTheTabOrder() {
        QFETCH(int, black);
        QFETCH(QString, option);
        SetScript(script, 100, black, QString(), 0);
        SettingsWindow w(script, devices, folder);
        w.show();
        QApplication::setActiveWindow(&w);
        // focusWidget() gives nullptr while no window of the program is active, and the lines
        // below use it directly.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), Child<QWidget>(&w, "VScroll1"));
        // Up is faster, from the keyboard as from the mouse.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(w.speedValue(), 1);
        QCOMPARE(Child<QLabel>(&w, "Label7")->text(), QStringLiteral("1"));

        // Two rounds: the speed bar stays a stop, and the option group is entered at the
        // option that is selected.
        const QStringList round = {option, QStringLiteral("Command2"), QStringLiteral("Command1"),
                                   QStringLiteral("Check1"), QStringLiteral("VScroll1")};
        QStringList visited;
        // Focus starts on VScroll1, so the first Tab lands on the option and the fifth returns to
        // the bar. Ten presses make two rounds, and the second shows that nothing dropped out of
        // the order after the first visit.
        for (int i = 0; i < 2 * round.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, round + round);
    }

    void soundFileIsShownAsItIs() {
        // A file name is shown as written, even when it looks like markup.
        const QString path = QStringLiteral("/music/<b>loud</b> & <i>soft</i>.wav");
        SetScript(script, 100, 0, path, 0);
        SettingsWindow w(script, devices, folder);
        auto* shown = Child<QLabel>(&w, "Label3");
        QCOMPARE(shown->text(), path);
        // Laid out as rich text, the tags would vanish and the label would ask for less room than
        // the full path needs. A width of at least the whole path shows that the tags are drawn as
        // characters.
        QVERIFY2(shown->sizeHint().width() >= shown->fontMetrics().horizontalAdvance(path),
                 "the name is not laid out as plain text");
        // The tooltip that shows the whole name reads it as written too.
        QTextDocument tip;
        // Qt renders a tooltip that looks like markup as rich text, so the path has to be escaped
        // in it. Reading the tooltip as HTML must give back the exact path, tags and ampersand
        // included.
        tip.setHtml(shown->toolTip());
        QCOMPARE(tip.toPlainText(), path);
    }

    // The bar's value is the speed with its sign turned, because a scroll bar has its minimum at
    // the top: value -10 is speed 10. Clicks go to the real parts of the bar, so its steps and
    // direction are tested together.
    void speedBarRunsUpFaster() {
        SettingsWindow w(script, devices, folder);
        w.show();
        auto* bar = Child<QScrollBar>(&w, "VScroll1");
        auto* shown = Child<QLabel>(&w, "Label7");
        QCOMPARE(w.speedValue(), 0);
        // The top arrow is one step faster, the track below the thumb four slower.
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          SubControlCentre(bar, QStyle::SC_ScrollBarSubLine));
        QCOMPARE(w.speedValue(), 1);
        QCOMPARE(shown->text(), QStringLiteral("1"));
        // The thumb has moved since the last click, so the point is worked out again. A page is
        // four steps: from 1 the speed drops to -3.
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          SubControlCentre(bar, QStyle::SC_ScrollBarAddPage));
        QCOMPARE(w.speedValue(), -3);
        QCOMPARE(shown->text(), QStringLiteral("-3"));
        // Neither limit can be passed.
        w.setSpeedValue(10);
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          SubControlCentre(bar, QStyle::SC_ScrollBarSubLine));
        QCOMPARE(w.speedValue(), 10);
        w.setSpeedValue(-10);
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          SubControlCentre(bar, QStyle::SC_ScrollBarAddLine));
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          SubControlCentre(bar, QStyle::SC_ScrollBarAddPage));
        QCOMPARE(w.speedValue(), -10);
        // A value beyond the range is brought to the nearest limit and not ignored: the speed was
        // -10 and becomes 10.
        w.setSpeedValue(25);
        QCOMPARE(w.speedValue(), 10);
        // The thumb of +10 stands at the top.
        w.setSpeedValue(10);
        // This point must be taken before the speed changes, as it describes the thumb only where
        // it now stands. A smaller y is higher up.
        const QPoint topThumb = SubControlCentre(bar, QStyle::SC_ScrollBarSlider);
        w.setSpeedValue(-10);
        QVERIFY(topThumb.y() < SubControlCentre(bar, QStyle::SC_ScrollBarSlider).y());
    }

    void speedDisplayWaitsForTheEndOfADrag() {
        SettingsWindow w(script, devices, folder);
        w.show();
        auto* bar = Child<QScrollBar>(&w, "VScroll1");
        auto* shown = Child<QLabel>(&w, "Label7");
        // The drag is played through the slider's own calls instead of mouse moves, so the thumb
        // lands on exactly -6 whatever the style's pixel sizes are.
        bar->setSliderDown(true);
        bar->setSliderPosition(-6); // speed 6
        QCOMPARE(shown->text(), QStringLiteral("0"));
        bar->setSliderDown(false);
        QCOMPARE(shown->text(), QStringLiteral("6"));
    }

    void soundsPictureLooksPressedUntilTheRelease() {
        SettingsWindow w(script, devices, folder);
        w.show();
        auto* picture = Child<PictureBox>(&w, "Picture1");
        QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(10, 10));
        // The inverted area is the 40 by 42 picture without the one-pixel border, hence the offset
        // of 1, 1.
        QCOMPARE(picture->invertedRect(), QRect(1, 1, 40, 42));
        // Released away from the picture: repainted, and no dialog is opened.
        QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(200, -50));
        QVERIFY(picture->invertedRect().isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
    }

    void pickingASoundStoresItAtOnce() {
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("fanfare.wav"));
        QFile f(wav);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Four bytes are no complete sound file. The file only has to exist for the dialog to
        // accept it, and its contents play no part in the pick.
        f.write("RIFF");
        f.close();

        SetScript(script, 100, 0, QString(), 0);
        QPointer<SettingsWindow> w = new SettingsWindow(script, devices, folder);
        w->show();
        QString title, filter;
        QStringList filters;
        // The references captured here stay valid because the click below returns only after the
        // dialog has closed.
        test::WhenModal<QFileDialog>([&](QFileDialog* d) {
            title = d->windowTitle();
            filters = d->nameFilters();
            filter = d->selectedNameFilter();
            // fileNameEdit is the object name inside Qt's own file dialog. A native dialog has no
            // such child, so the test relies on the Qt one being used.
            auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->setText(wav);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QTest::mouseClick(Child<PictureBox>(w, "Picture1"), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(title, QStringLiteral("Load WAV File"));
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE(filters, (QStringList{QStringLiteral("All Files (*.*)"),
                                       QStringLiteral("wav Files (*.wav)")}));
        // The wav filter comes second in the list, so it has to be selected explicitly and is not
        // just the default first entry.
        QCOMPARE(filter, QStringLiteral("wav Files (*.wav)"));
        // Accept has not been clicked yet: closing the file dialog was enough to store the name.
        QCOMPARE(script.SoundFile, wav);
        QCOMPARE(Child<QLabel>(w, "Label3")->text(), wav);

        // Cancel keeps the picked file and leaves the switch alone.
        QTest::mouseClick(Child<QPushButton>(w, "Command2"), Qt::LeftButton);
        Flush();
        QVERIFY(w.isNull());
        QCOMPARE(script.SoundFile, wav);
        // Picking a file does not turn sounds on; the switch is written by Accept.
        QCOMPARE(int(script.SoundActive), 0);
    }

    // A sound whose name is not UTF-8 is listed with U+FFFD in place of the bad byte; picked,
    // it is refused by its own name escaped, and the file whose name holds a real U+FFFD
    // is not taken in its place.
    void aSoundNameQtCannotHoldIsRefused() {
        QTemporaryDir dir;
        // Made by the bytes of their names.
        for (const char* name : {"/s\xff.wav", "/s\xef\xbf\xbd.wav"}) {
            // fopen takes the bytes as they are. QFile could not make the first file, since a
            // QString cannot hold the lone 0xff byte. The second name holds EF BF BD, the UTF-8
            // form of U+FFFD, so Qt shows both names alike.
            FILE* f = std::fopen((QFile::encodeName(dir.path()) + name).constData(), "w");
            QVERIFY(f);
            std::fputs("RIFF", f);
            std::fclose(f);
        }
        SetScript(script, 100, 0, QStringLiteral("/music/old.wav"), 1);
        SettingsWindow w(script, devices, folder);
        w.show();
        QString boxText;
        test::WhenModal<QFileDialog>([&](QFileDialog* d) {
            auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            // This second wait is armed before Return is pressed, because the message box comes up
            // as a result of it. While the file dialog is still the active modal widget the type
            // does not match, and the wait simply tries again.
            test::WhenModal<QMessageBox>([&](QMessageBox* box) {
                boxText = box->text();
                box->button(QMessageBox::Ok)->click();
            });
            // The text typed is the name as Qt lists it, which fits both files. The window has to
            // find out that one of them cannot be named and refuse.
            edit->setText(dir.filePath(QStringLiteral("s\uFFFD.wav")));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QTest::mouseClick(Child<PictureBox>(&w, "Picture1"), Qt::LeftButton, {}, QPoint(20, 20));
        // The doubled backslash makes the expected text contain a backslash followed by xff, four
        // plain characters and not the byte itself.
        QVERIFY2(boxText.contains(dir.path() + QStringLiteral("/s\\xff.wav: the name is not valid "
                                                              "UTF-8")),
                 qPrintable(boxText));
        // A refusal leaves both the script and the label with the sound chosen before.
        QCOMPARE(script.SoundFile, QStringLiteral("/music/old.wav"));
        QCOMPARE(Child<QLabel>(&w, "Label3")->text(), QStringLiteral("/music/old.wav"));
    }

    void cancellingTheDialogKeepsTheSound_data() {
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none chosen") << QString() << "None";
        QTest::newRow("one chosen before") << QStringLiteral("/music/old.wav") << "/music/old.wav";
    }
    void cancellingTheDialogKeepsTheSound() {
        QFETCH(QString, sound);
        SetScript(script, 100, 0, sound, 1);
        SettingsWindow w(script, devices, folder);
        w.show();
        bool seen = false;
        test::WhenModal<QFileDialog>([&](QFileDialog* d) {
            // Without this flag the test would also pass if no dialog had opened, since nothing
            // would have changed then either.
            seen = true;
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::mouseClick(Child<PictureBox>(&w, "Picture1"), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(seen);
        QCOMPARE(script.SoundFile, sound);
        QTEST(Child<QLabel>(&w, "Label3")->text(), "shown");
        // Leaving the dialog does not touch the switch, even in the row where it is on and no
        // sound is chosen.
        QCOMPARE(int(script.SoundActive), 1);
    }

    void relativeSoundOpensTheDialogBesideTheScript() {
        // The dialog opens where the player would find the sound: beside the script's
        // file, whatever the current folder.
        QTemporaryDir scripts;
        // The folder has to exist for the dialog to open in it. Neither the script file nor the
        // sound is made: only their paths matter here.
        QVERIFY(QDir(scripts.path()).mkdir(QStringLiteral("sounds")));
        // A folder memory of its own is used, so the remembered script does not reach the other
        // tests through the shared one.
        DialogFolder loaded;
        loaded.rememberScript(scripts.filePath(QStringLiteral("credits.rvs")));
        SetScript(script, 100, 0, QStringLiteral("sounds/theme.wav"), 1);
        SettingsWindow w(script, devices, loaded);
        w.show();
        QString opened;
        test::WhenModal<QFileDialog>([&](QFileDialog* d) {
            opened = d->directory().absolutePath();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::mouseClick(Child<PictureBox>(&w, "Picture1"), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(opened, scripts.filePath(QStringLiteral("sounds")));
        // The name stays relative in the label; the full path served only to place the dialog.
        QCOMPARE(Child<QLabel>(&w, "Label3")->text(), QStringLiteral("sounds/theme.wav"));
    }

    void noSoundDeviceRefusesTheSound_data() {
        QTest::addColumn<QString>("sound");
        QTest::addColumn<bool>("check");
        QTest::newRow("sound chosen and on") << QStringLiteral("/music/theme.wav") << true;
        // The device is checked on every Accept, so the message also appears when there is no
        // sound to refuse.
        QTest::newRow("no sound at all") << QString() << false;
    }
    void noSoundDeviceRefusesTheSound() {
        QFETCH(QString, sound);
        QFETCH(bool, check);
        devices.outputs = 0;
        SetScript(script, 100, 0, sound, 0);
        QPointer<SettingsWindow> w = new SettingsWindow(script, devices, folder);
        w->show();
        w->setSpeedValue(3);
        Child<QRadioButton>(w, "Option2")->setChecked(true);
        Child<QCheckBox>(w, "Check1")->setChecked(check);
        QString text, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        // Takes a copy of the script while the message is still open. Looking at the script
        // afterwards could not tell whether the sound was cleared before or after OK.
        Script duringMessage;
        test::WhenModal<QMessageBox>([&](QMessageBox* box) {
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            buttons = box->standardButtons();
            duringMessage = script;
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        QTest::mouseClick(Child<QPushButton>(w, "Command1"), Qt::LeftButton);
        QCOMPARE(text, QStringLiteral(
                           "No Sound Card has been detected...Unable to allow sound selection."));
        QCOMPARE(title, QStringLiteral("Rollvane"));
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // The sound is cleared only once the message is closed.
        QCOMPARE(duringMessage.SoundFile, sound);
        // Here the file name is dropped as well as the switch, unlike an Accept with a device
        // present, which keeps the name.
        QCOMPARE(script.SoundFile, QString());
        QCOMPARE(int(script.SoundActive), 0);
        // Speed 3 is stored as 100 minus 30. A missing sound device does not hold back the other
        // settings, and the window closes as after any Accept.
        QCOMPARE(int(script.ScrollInterval), 70);
        QCOMPARE(int(script.BlackBackground), 1);
        Flush();
        QVERIFY(w.isNull());
    }
};

ROLLVANE_TEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
