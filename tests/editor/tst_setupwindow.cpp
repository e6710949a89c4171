// The editor window under the offscreen platform: layout, strip presses, fonts,
// alignment, New, Save and Load through the real dialogs, and the failure messages.

#include "core/model/scriptfile.h"
#include "editor/alignmentbutton.h"
#include "editor/fontsetupdialog.h"
#include "editor/setuplayout.h"
#include "editor/setupwindow.h"
#include "platform/dialogfolder.h"
#include "platform/filedialogs.h"
#include "platform/picturebox.h"
#include "tests/testsupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

using namespace rollvane;

namespace {

// Runs `handle` on the next modal widget that opens (polled, since exec() blocks).
void WhenModal(std::function<void(QWidget*)> handle) {
    // The timer lives on the heap because this function returns before the modal opens; it removes
    // itself once the handler is due. Until a modal opens the poll stays armed, so each call needs
    // one to follow.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // A QPointer goes null when its widget is destroyed, so a later modal allocated at the same
    // address is not mistaken for the one already seen.
    auto* seen = new QPointer<QWidget>;
    // The captures are copies because the callback runs after this function's locals are gone.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, seen, handle] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == seen->data())
            return;
        // Stopped before the handler runs: handlers process events themselves, in nested dialogs
        // or while waiting, and a live timer would call them a second time. The timer is inside
        // its own signal here, hence deleteLater() and not delete.
        timer->stop();
        timer->deleteLater();
        delete seen;
        handle(modal);
    });
    // A modal already showing (the one whose handler arranged this) is not the next one.
    *seen = QApplication::activeModalWidget();
    timer->start();
}

// What AnswerFileDialog notes about a dialog before it answers. The two flags start at the
// opposite of what the save test expects, so a record that was not filled in fails there instead
// of passing by default.
struct FileDialogSeen {
    QString title;
    QStringList filters;
    QString selectedFilter;
    QString suffix;
    bool confirmsOverwrite = false;
    bool native = true;
};

// Types `name` into the file dialog's name field and presses Return. `beforeReturn` may
// arrange for the next modal widget (a confirmation or a message after the dialog);
// `afterReturn` gets the dialog if it is still open after Return.
void AnswerFileDialog(const QString& name, FileDialogSeen* seen = nullptr,
                      std::function<void()> beforeReturn = {},
                      std::function<void(QFileDialog*)> afterReturn = {}) {
    // The handler runs while the caller is blocked in the click that opened the dialog, so `seen`
    // and whatever the callbacks capture by reference must stay alive until that click returns.
    WhenModal([name, seen, beforeReturn, afterReturn](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        // QVERIFY here returns from the handler only, not from the test function; the failure
        // still counts against the running test.
        QVERIFY(dialog);
        if (seen) {
            seen->title = dialog->windowTitle();
            seen->filters = dialog->nameFilters();
            seen->selectedFilter = dialog->selectedNameFilter();
            seen->suffix = dialog->defaultSuffix();
            // Both Qt options are worded as "Don't", so they are turned round to read as plain
            // facts.
            seen->confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            seen->native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        }
        // fileNameEdit is the name Qt gives the line edit in its own widget dialog. A native
        // dialog has no such child, so the lookup depends on the dialog not being native.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        // The completer's popup opens whenever the folder listing arrives and would take
        // the Return; typing without it keeps the test independent of that timing.
        edit->setCompleter(nullptr);
        // Splits the wanted path: the folder is opened in the dialog, and the file name alone is
        // typed.
        const QFileInfo target(name);
        // Open the target folder and let its listing arrive, then drop any selection the
        // listing made: a selected entry would win over the typed name.
        bool loaded = false;
        auto* model = dialog->findChild<QFileSystemModel*>();
        QVERIFY(model);
        const QString folder = target.absolutePath();
        // Connected before setDirectory() so that a quick listing is not missed. The |= keeps a
        // hit once it has come, even if a signal for some other folder follows.
        QObject::connect(model, &QFileSystemModel::directoryLoaded, dialog,
                         [&loaded, folder](const QString& path) { loaded |= path == folder; });
        // A folder the dialog opened in may have been listed before this handler ran, and
        // sends no second signal: then the model already holds what the folder holds.
        const auto listed = [model, folder] {
            QDir dir(folder);
            // Counts with the model's own filter but without "." and "..", since a count higher
            // than the rows the model can show would keep the wait going until it times out.
            dir.setFilter(model->filter() | QDir::NoDotAndDotDot);
            // With nameFilterDisables() on, files that do not match are greyed out but still have
            // rows; only with it off are they hidden, and then the count must leave them out too.
            if (!model->nameFilterDisables())
                dir.setNameFilters(model->nameFilters());
            // An empty folder passes at once with 0 >= 0. With two entries on disk it stays false
            // until the model has two rows.
            return model->rowCount(model->index(folder)) >= dir.entryList().size();
        };
        dialog->setDirectory(folder);
        // Processes events for up to five seconds, since both the signal and the model's rows
        // arrive through the event loop; a timeout fails with the folder's name.
        QVERIFY2(QTest::qWaitFor([&] { return loaded || listed(); }, 5000),
                 qPrintable(QStringLiteral("the dialog never listed ") + folder));
        for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>())
            if (view->selectionModel())
                view->selectionModel()->clearSelection();
        // The name field may already hold text, from the dialog itself or from a selection, and
        // typing would add to it.
        edit->clear();
        // Key events carry ASCII only; a name beyond it is put in as typed by an input
        // method.
        const QString typed = target.fileName();
        if (std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() < 0x80; }))
            QTest::keyClicks(edit, typed);
        else
            edit->insert(typed);
        // The accept button follows the dialog's folder listing, which arrives later.
        auto* box = dialog->findChild<QDialogButtonBox*>();
        QVERIFY(box);
        // Starts from the first button, or null if there is none, and then prefers the one with
        // the accept role. Going by role works for Open and Save alike, whatever the label says.
        QAbstractButton* accept = box->buttons().value(0);
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QDialogButtonBox::AcceptRole)
                accept = b;
        QVERIFY(QTest::qWaitFor([accept] { return accept->isEnabled(); }, 5000));
        // This has to come before Return: the key press can block inside a confirmation box, and
        // nothing after it would run until that box is answered. A WhenModal armed here counts the
        // file dialog as already seen and so waits for the box that follows.
        if (beforeReturn)
            beforeReturn();
        // Return may close the dialog and let it be destroyed before the next line runs. The guard
        // then reads null, and isVisible() rules out a dialog that was accepted but still exists.
        QPointer<QFileDialog> guard(dialog);
        QTest::keyClick(edit, Qt::Key_Return);
        if (afterReturn && guard && guard->isVisible())
            afterReturn(guard);
    });
}

// Presses `button` on the next message box and records its title and text.
void AnswerMessage(QMessageBox::StandardButton button, QString* title = nullptr,
                   QString* text = nullptr, QMessageBox::Icon* icon = nullptr) {
    // Only the pointers are copied, so the strings they point to must outlive the message box.
    // Each of them may be null when the test has no interest in that part.
    WhenModal([=](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        // Title, text and icon are read before the click, because the click ends the box.
        if (title)
            *title = box->windowTitle();
        if (text)
            *text = box->text();
        if (icon)
            *icon = box->icon();
        // button() gives null when the box does not offer that standard button, so a box with the
        // wrong set of buttons fails here.
        QAbstractButton* b = box->button(button);
        QVERIFY(b);
        b->click();
    });
}

// A folder's files by the bytes of their names, with what they hold: Qt would list a name
// that is not UTF-8 as another.
std::map<QByteArray, QByteArray> RawFiles(const QString& folder) {
    // A map sorted by the raw bytes makes two snapshots of the same folder equal, whatever order
    // readdir() returns the entries in.
    std::map<QByteArray, QByteArray> files;
    const QByteArray path = QFile::encodeName(folder);
    // Goes through the POSIX calls with byte paths. A folder that cannot be opened gives an empty
    // map.
    if (DIR* d = ::opendir(path.constData())) {
        while (const dirent* e = ::readdir(d)) {
            const QByteArray name(e->d_name);
            if (name == "." || name == "..")
                continue;
            QByteArray content;
            // An entry that cannot be opened is still listed, with empty content, and so is a
            // subfolder, whose read() fails.
            const int fd = ::open((path + '/' + name).constData(), O_RDONLY);
            char buffer[4096];
            // Reads in pieces until read() returns 0 at the end or -1 on an error. A file of 5000
            // bytes arrives as 4096, then 904, then 0.
            for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                content.append(buffer, n);
            if (fd >= 0)
                ::close(fd);
            files[name] = content;
        }
        ::closedir(d);
    }
    return files;
}

// Puts a window grab and a picture from the resources into one format without alpha, so that
// comparing them depends on the visible colours alone.
QImage Opaque(const QImage& img) {
    return img.convertToFormat(QImage::Format_RGB32);
}

} // namespace

using namespace Qt::StringLiterals;

// Qt Test calls init() before and cleanup() after each test function, and again for each row of
// its _data() table, so every case gets a new window and a reset script. The window works on
// `script` itself: tests act through the controls and then read the result there, or plant values
// in it before the window shows them.
class TestSetupWindow : public QObject {
    Q_OBJECT
    Script script;
    // Declared before the window, as `script` is, and so destroyed after it: the window is built
    // on both.
    DialogFolder folder;
    std::unique_ptr<SetupWindow> window;
    // One folder for the whole run, not one for each test. Tests that write here use file names of
    // their own, and missing.rvs must not be created by any of them.
    QTemporaryDir dir;

    // Finds a control by its object name and gives null if there is none of that name and type.
    // The accessors below use the result unchecked, so renaming a control in the window means
    // changing it here too.
    template <class T> T* child(const char* name) const {
        return window->findChild<T*>(QLatin1String(name));
    }
    // The controls are looked up on each call because init() replaces the window; a pointer kept
    // from an earlier test would dangle.
    QPlainTextEdit* text() const { return child<QPlainTextEdit>("Text1"); }
    PictureBox* strip() const { return child<PictureBox>("Picture4"); }
    PictureBox* fonts() const { return child<PictureBox>("Picture3"); }
    QString title() const { return child<QLabel>("Label2")->text(); }
    QString file() const { return child<QLabel>("Label4")->text(); }
    QColor textColour() const { return text()->palette().color(QPalette::Text); }
    // Gives the index of the one pressed button (state 0), -1 if none is pressed and -2 if several
    // are. With 0 and 1 both pressed, found goes from -1 to 0 and then to -2, where it stays, so a
    // check against a real index also proves that the other two are raised.
    int selectedAlignment() const {
        int found = -1;
        for (int k = 0; k < 3; ++k)
            if (window->alignmentButton(k)->state() == 0)
                found = found == -1 ? k : -2;
        return found;
    }

    // The strip's picture starts one pixel inside its border.
    static QPoint StripPixel(QPoint twips) {
        // There are 15 twips to a pixel, and the division drops the remainder: (1700, 150) becomes
        // (1 + 113, 1 + 10), which is (114, 11).
        return QPoint(1 + twips.x() / 15, 1 + twips.y() / 15);
    }
    // Press and release are separate so that a test can look at the strip in between, or let go
    // somewhere else. The release takes pixels rather than twips, as it may lie outside the
    // picture.
    void pressStrip(QPoint twips) {
        QTest::mousePress(strip(), Qt::LeftButton, {}, StripPixel(twips));
    }
    void releaseStrip(QPoint pixel) { QTest::mouseRelease(strip(), Qt::LeftButton, {}, pixel); }
    void clickStrip(QPoint twips) {
        pressStrip(twips);
        releaseStrip(StripPixel(twips));
    }
    // Replaces the text through real key events. A "\n" is sent as the Return key between the
    // parts, and an empty string only clears the box.
    void typeText(const QString& lines) {
        text()->setFocus();
        text()->selectAll();
        QTest::keyClick(text(), Qt::Key_Delete);
        const QStringList parts = lines.split(QLatin1Char('\n'));
        for (int i = 0; i < parts.size(); ++i) {
            if (i > 0)
                QTest::keyClick(text(), Qt::Key_Return);
            QTest::keyClicks(text(), parts[i]);
        }
    }
    // Opens the font dialog with a real click and fills it in (or cancels).
    void chooseFont(const QString& face, double size, bool bold, bool italic, int colourIndex,
                    bool accept = true, TextLook* presets = nullptr) {
        // Armed before the click at the end, because that click does not return until the dialog
        // is closed.
        WhenModal([=](QWidget* w) {
            auto* dialog = qobject_cast<FontSetupDialog*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Font Set-Up"));
            // Read before the fields are filled in, so it holds what the dialog opened with.
            if (presets)
                *presets = dialog->values();
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fontName"));
            name->setText(face);
            dialog->findChild<QDoubleSpinBox*>(QStringLiteral("fontSize"))->setValue(size);
            dialog->findChild<QCheckBox*>(QStringLiteral("bold"))->setChecked(bold);
            dialog->findChild<QCheckBox*>(QStringLiteral("italic"))->setChecked(italic);
            dialog->findChild<QComboBox*>(QStringLiteral("colour"))->setCurrentIndex(colourIndex);
            auto* box = dialog->findChild<QDialogButtonBox*>();
            box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        // By the time this returns the dialog has been answered, so callers can check the result
        // on their next line.
        QTest::mouseClick(fonts(), Qt::LeftButton, {}, QPoint(10, 10));
    }

private slots:
    // The script is reset before the window is built on it. The previous window is already gone by
    // then, so no live window sees its script change underneath it.
    void init() {
        script = Script{};
        folder = DialogFolder{};
        window = std::make_unique<SetupWindow>(script, folder);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Destroys the window while the script and the folder it was built on are still as the test
    // left them.
    void cleanup() { window.reset(); }

    void windowAndControlsMatchTheLayoutTable() {
        QCOMPARE(window->objectName(), QStringLiteral("Setup"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Set-Up"));
        QCOMPARE(window->size(), QSize(317, 374));
        // Equal minimum and maximum sizes are what make the window fixed in size.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        const Qt::WindowFlags flags = window->windowFlags();
        // With CustomizeWindowHint Qt adds none of its default title bar buttons, so only the
        // hints that were asked for apply. The title stays, while close, minimise, maximise and
        // the system menu must be absent.
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowSystemMenuHint)));
        QVERIFY(!window->windowIcon().isNull());
        // The layout in pixels (twips / 15, to the nearest), written out.
        const struct {
            // On screen the alignment buttons run left, centre, right, but their indices run 0, 2,
            // 1: x is 104 for 0, 140 for 2 and 176 for 1.
            const char* name;
            QRect pixels;
        } expected[] = {
            {"Label2", {8, 8, 301, 25}},          {"Text1", {8, 40, 301, 133}},
            {"Label1", {8, 180, 205, 43}},        {"Label3", {20, 192, 77, 17}},
            {"TextJustify0", {104, 188, 28, 28}}, {"TextJustify2", {140, 188, 28, 28}},
            {"TextJustify1", {176, 188, 28, 28}}, {"Picture3", {272, 180, 38, 43}},
            {"Picture4", {56, 232, 188, 28}},     {"Label5", {8, 264, 93, 16}},
            {"Label4", {8, 280, 301, 21}},        {"Command4", {7, 312, 60, 29}},
            {"Command1", {67, 312, 60, 29}},      {"Command2", {127, 312, 60, 29}},
            {"Command7", {187, 312, 60, 29}},     {"Command8", {247, 312, 60, 29}},
            {"Command6", {7, 340, 60, 29}},       {"Command5", {67, 340, 60, 29}},
            {"Command3", {247, 340, 60, 29}},
        };
        for (const auto& c : expected) {
            const QString name = QLatin1String(c.name);
            QWidget* w = nullptr;
            // The alignment buttons are reached through alignmentButton(), with the index taken
            // from the last character of the name; the rest are found by object name.
            if (name.startsWith(QStringLiteral("TextJustify")))
                w = window->alignmentButton(name.right(1).toInt());
            else
                w = window->findChild<QWidget*>(name);
            QVERIFY2(w, qPrintable(name));
            QCOMPARE(w->geometry(), c.pixels);
        }
        // Equal margins left and right of the title, the text box and the file display.
        for (const char* name : {"Label2", "Text1", "Label4"}) {
            // QRect::right() is the last pixel inside, one less than left plus width. For these
            // controls it is 8 + 301 - 1 = 308, and 317 - 1 - 308 leaves 8 on the right as well.
            const QRect r = child<QWidget>(name)->geometry();
            QCOMPARE(r.left(), 8);
            QCOMPARE(window->width() - 1 - r.right(), 8);
        }
        // These controls show pictures and no text, so an accessible name is all that a screen
        // reader has to go by.
        for (int k = 0; k < 3; ++k)
            QVERIFY(!window->alignmentButton(k)->accessibleName().isEmpty());
        QVERIFY(!fonts()->accessibleName().isEmpty());
        QVERIFY(!strip()->accessibleName().isEmpty());
    }

    void focusFollowsTheTabIndices() {
        // Text1 stands at both ends to prove that the chain closes: ten names, nine steps.
        const char* expected[] = {"Text1",    "Command1", "Command2", "Command3", "Command6",
                                  "Command7", "Command8", "Command4", "Command5", "Text1"};
        QWidget* w = text();
        for (std::size_t i = 1; i < std::size(expected); ++i) {
            // The focus chain also holds labels and the inner widgets of controls. The loop takes
            // at least one step and then passes over whatever is not a direct child of the window
            // or does not accept Tab.
            do
                w = w->nextInFocusChain();
            while (w->parentWidget() != window.get() || !(w->focusPolicy() & Qt::TabFocus));
            QCOMPARE(w->objectName(), QLatin1String(expected[i]));
        }
    }

    void startUpState() {
        // Areas are counted from 1, and a new script already has one.
        QCOMPARE(window->currentArea(), 1);
        QCOMPARE(script.AreaCount, 1);
        QCOMPARE(script.ScrollInterval, 100);
        QCOMPARE(title(), QStringLiteral("Script Area 1"));
        QCOMPARE(text()->toPlainText(), QString());
        const QFont f = text()->font();
        QCOMPARE(f.family(), QStringLiteral("Arial"));
        QCOMPARE(f.pointSizeF(), 12.0);
        QVERIFY(f.bold());
        QVERIFY(!f.italic() && !f.underline() && !f.strikeOut());
        // The same red is the stored value 255, which other tests compare against.
        QCOMPARE(textColour(), QColor(Qt::red));
        QCOMPARE(file(), QStringLiteral("New"));
        QCOMPARE(selectedAlignment(), 0);
        QCOMPARE(child<QLabel>("Label5")->text(), QStringLiteral("Current File:"));
        QCOMPARE(child<QLabel>("Label3")->text(), QStringLiteral("Alignment"));
    }

    void pixelsOfTheWindow() {
        const QImage shot = Opaque(window->grab().toImage());
        QCOMPARE(shot.size(), QSize(317, 374));
        // x = 314 is right of the text box, which ends at x = 308, so this pixel belongs to the
        // window itself.
        QCOMPARE(QColor(shot.pixel(314, 150)), QColor(0xC0, 0xC0, 0xC0)); // background
        // The text box is empty at this point, so a pixel in its middle shows its background and
        // not part of a letter.
        QCOMPARE(QColor(shot.pixel(100, 100)), QColor(Qt::black));        // text box
        QCOMPARE(QColor(shot.pixel(300, 290)), QColor(Qt::black));        // file display
        // Looks for at least one pixel of pure green where "New" is drawn. Smoothed letter edges
        // are blends, so testing a single fixed pixel would depend on the font's shapes.
        bool green = false;
        for (int y = 280; y < 301 && !green; ++y)
            for (int x = 8; x < 60 && !green; ++x)
                green = QColor(shot.pixel(x, y)) == QColor(0x00, 0xFF, 0x00);
        QVERIFY2(green, "the file display shows green text");
        // The 3-D frame of the title: white above it, the black outer line beyond.
        QCOMPARE(QColor(shot.pixel(100, 7)), QColor(Qt::white));
        // The title starts at y = 8, so y = 7 is the line just above it and y = 4 lies further out
        // in the frame.
        QCOMPARE(QColor(shot.pixel(100, 4)), QColor(Qt::black));
        // Left pressed, centre and right raised.
        const struct {
            int button;
            const char* picture;
        } faces[] = {{0, ":/editor/align_left_pressed.png"},
                     {2, ":/editor/align_centre_raised.png"},
                     {1, ":/editor/align_right_raised.png"}};
        for (const auto& f : faces) {
            const QRect r = window->alignmentButton(f.button)->geometry();
            // An exact comparison: one differing pixel in a button's face fails.
            QCOMPARE(shot.copy(r), Opaque(QImage(QLatin1String(f.picture))));
        }
    }

    void stripPressInvertsUntilRelease_data() {
        QTest::addColumn<QPoint>("twips");
        // The parts cover x from 1 to 44, 49 to 90, 96 to 137 and 143 to 186. The "gap" row, 690
        // twips, lands on pixel 47, between the first two. The "below" row lands on y = 25, still
        // inside the 26 inverted rows, so the area that reacts to a press ends higher than the
        // area that is inverted.
        QTest::addColumn<QRect>("inverted"); // in pixels of the box (border included)
        QTest::newRow("first") << QPoint(300, 150) << QRect(1, 1, 44, 26);
        QTest::newRow("previous") << QPoint(1000, 150) << QRect(49, 1, 42, 26);
        QTest::newRow("next") << QPoint(1700, 150) << QRect(96, 1, 42, 26);
        QTest::newRow("last") << QPoint(2400, 150) << QRect(143, 1, 44, 26);
        QTest::newRow("gap") << QPoint(690, 150) << QRect();
        QTest::newRow("below") << QPoint(1000, 360) << QRect();
    }
    void stripPressInvertsUntilRelease() {
        QFETCH(QPoint, twips);
        QFETCH(QRect, inverted);
        pressStrip(twips);
        // Checked between press and release, the only time the inversion is there.
        QCOMPARE(strip()->invertedRect(), inverted);
        releaseStrip(StripPixel(twips));
        QVERIFY(strip()->invertedRect().isNull());
        // The navigator keeps its own note of the pressed button; the picture being back to normal
        // does not prove that it was cleared.
        QCOMPARE(int(window->navigator().pressedButton()), 0);
    }

    void movesThroughTheStrip() {
        // Typing goes into the text box only. It reaches the script when a move stores the area,
        // and First does not store it.
        typeText(QStringLiteral("first area"));
        clickStrip({300, 150}); // First: the typing is lost
        QCOMPARE(text()->toPlainText(), QString());
        typeText(QStringLiteral("one\ntwo"));
        clickStrip({1700, 150}); // Next
        // Next on the last area adds one, so the count goes from 1 to 2 and area 1 is stored on
        // the way.
        QCOMPARE(window->currentArea(), 2);
        QCOMPARE(title(), QStringLiteral("Script Area 2"));
        QCOMPARE(script.AreaCount, 2);
        QCOMPARE(script.area(1).Text, QStringLiteral("one\r\ntwo"));
        QCOMPARE(script.area(1).FontName, QStringLiteral("Arial"));
        // Colours are stored with red in the lowest byte, so pure red is 255.
        QCOMPARE(script.area(1).Colour, 255);
        // Pressed on Previous, released far off the strip: still Previous.
        pressStrip({1000, 150});
        // The mouse stays grabbed from press to release, so the strip gets this release although
        // it lies outside. The button is decided by where the press was.
        releaseStrip(QPoint(-80, 120));
        QCOMPARE(window->currentArea(), 1);
        QCOMPARE(text()->toPlainText(), QStringLiteral("one\ntwo"));
        // A press in a gap does nothing.
        clickStrip({680, 150});
        QCOMPARE(window->currentArea(), 1);
        clickStrip({2400, 150}); // Last
        // Last goes to the highest area in use, which is 2 here.
        QCOMPARE(window->currentArea(), 2);
    }

    void keyboardMovesActLikeTheStrip() {
        // The Alt keys are shortcuts, and Qt delivers those only to an active window.
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        typeText(QStringLiteral("kept"));
        QTest::keyClick(text(), Qt::Key_PageDown, Qt::AltModifier);
        QCOMPARE(window->currentArea(), 2);
        QCOMPARE(script.area(1).Text, QStringLiteral("kept"));
        QTest::keyClick(text(), Qt::Key_PageDown, Qt::AltModifier);
        // The second Next starts from the last area, so it adds area 3; End below relies on there
        // being three.
        QCOMPARE(window->currentArea(), 3);
        QTest::keyClick(text(), Qt::Key_Home, Qt::AltModifier);
        QCOMPARE(window->currentArea(), 1);
        QTest::keyClick(text(), Qt::Key_End, Qt::AltModifier);
        QCOMPARE(window->currentArea(), 3);
        QTest::keyClick(text(), Qt::Key_PageUp, Qt::AltModifier);
        QCOMPARE(window->currentArea(), 2);
        QCOMPARE(text()->toPlainText(), QString());
    }

    // Passing through an area with Previous or Next stores its text exactly as it was
    // shown; only the text box's own line breaks are turned into CR LF.
    void textPassesThroughTheBoxUnchanged_data() {
        QTest::addColumn<QString>("stored");
        // toPlainText() turns a no-break space into an ordinary one, so a window that stored its
        // result as it is would fail this row.
        QTest::newRow("no-break space") << QStringLiteral("THE\u00A0END");
        QTest::newRow("line breaks") << QStringLiteral("one\r\ntwo\r\n\r\nthree");
        QTest::newRow("tab and no-break space") << QStringLiteral("a\tb\r\n\u00A0\u00A0indented");
    }
    void textPassesThroughTheBoxUnchanged() {
        QFETCH(QString, stored);
        // Planted straight into the script while only area 1 is in use. Next then brings area 2
        // into use and shows what it already holds, without clearing it.
        script.area(2).Text = stored;
        script.area(2).FontName = QStringLiteral("Arial");
        clickStrip({1700, 150}); // Next: area 2 is shown
        clickStrip({1000, 150}); // Previous: area 2 is stored from the box
        QCOMPARE(script.area(2).Text, stored);
    }

    void lineBreakTypedWithShiftReturnIsStoredAsCrLf() {
        text()->setFocus();
        QTest::keyClicks(text(), QStringLiteral("a"));
        // Shift+Return puts a line separator (U+2028) inside the paragraph, where Return starts a
        // new paragraph. Both have to be stored as CR LF.
        QTest::keyClick(text(), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(text(), QStringLiteral("b"));
        clickStrip({1700, 150});
        QCOMPARE(script.area(1).Text, QStringLiteral("a\r\nb"));
    }

    void alignmentButtonsStoreAtOnce() {
        clickStrip({1700, 150}); // area 2
        const QFont before = text()->font();
        QTest::mouseClick(window->alignmentButton(1), Qt::LeftButton);
        // Checked with no move in between: alignment goes into the script on the click, while text
        // waits for the area to be stored. Button 1 is right and button 2 is centre.
        QCOMPARE(script.area(2).Alignment, AlignRight);
        QCOMPARE(selectedAlignment(), 1);
        QCOMPARE(text()->font(), before);
        QTest::mouseClick(window->alignmentButton(2), Qt::LeftButton);
        QCOMPARE(script.area(2).Alignment, AlignCentre);
        QCOMPARE(selectedAlignment(), 2);
        // Area 1 still has its own alignment, which shows that only the current area was written.
        QCOMPARE(script.area(1).Alignment, AlignLeft);
    }

    void fontDialogOk() {
        clickStrip({1700, 150});
        clickStrip({1700, 150}); // area 3
        TextLook presets;
        // 10.5 points shows what happens to a fraction, and colour entry 12 is the blue checked
        // below.
        chooseFont(QStringLiteral("Arial"), 10.5, false, true, 12, true, &presets);
        QCOMPARE(presets.FontName, QStringLiteral("Arial"));
        QCOMPARE(presets.PointSize, 12.0);
        const ScriptArea& a = script.area(3);
        QCOMPARE(a.FontName, QStringLiteral("Arial"));
        // The script holds whole point sizes: 10.5 is stored as 10, while the text box goes on
        // showing 10.5.
        QCOMPARE(a.FontSize, 10);
        QCOMPARE(a.Italic, True16);
        QCOMPARE(a.Bold, False16);
        // Blue sits in the third byte, as red is in the lowest: 0x00FF0000 here is blue, not red.
        QCOMPARE(a.Colour, 0x00FF0000);
        QCOMPARE(text()->font().pointSizeF(), 10.5);
        QVERIFY(text()->font().italic());
        QCOMPARE(textColour(), QColor(Qt::blue));
        QCOMPARE(window->currentArea(), 3);
    }

    void fontDialogCancelChangesNothing() {
        const ScriptArea before = script.area(1);
        const QFont fontBefore = text()->font();
        const QColor colourBefore = textColour();
        // The typeface, size, bold, italic and colour all differ from the area's own, so any one
        // of them slipping through a Cancel would show.
        chooseFont(QStringLiteral("Liberation Serif"), 30, false, true, 10, false);
        QCOMPARE(script.area(1), before);
        QCOMPARE(text()->font(), fontBefore);
        QCOMPARE(textColour(), colourBefore);
    }

    // OK without a typeface is refused with a message; the dialog stays open and a
    // Cancel after it leaves the area and the text box as they were.
    void fontDialogRefusesAnEmptyTypeface_data() {
        QTest::addColumn<QString>("face");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
    }
    void fontDialogRefusesAnEmptyTypeface() {
        QFETCH(QString, face);
        const ScriptArea before = script.area(1);
        const QFont fontBefore = text()->font();
        QString boxTitle, boxText;
        bool stayedOpen = false;
        // Capturing by reference works because the mouse click below blocks until this handler has
        // closed the dialog.
        WhenModal([&, face](QWidget* w) {
            auto* dialog = qobject_cast<FontSetupDialog*>(w);
            QVERIFY(dialog);
            dialog->findChild<QLineEdit*>(QStringLiteral("fontName"))->setText(face);
            dialog->findChild<QDoubleSpinBox*>(QStringLiteral("fontSize"))->setValue(30);
            // Armed before OK is clicked, since that click blocks in the message box. The font
            // dialog counts as already seen, so the handler waits for the message.
            AnswerMessage(QMessageBox::Ok, &boxTitle, &boxText);
            auto* box = dialog->findChild<QDialogButtonBox*>();
            box->button(QDialogButtonBox::Ok)->click();
            // OK's click returns once the message has been answered, so this reads whether the
            // dialog survived the refusal.
            stayedOpen = dialog->isVisible();
            // The dialog must still be closed, or the mouse click that opened it would not return.
            box->button(QDialogButtonBox::Cancel)->click();
        });
        QTest::mouseClick(fonts(), Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(stayedOpen);
        QCOMPARE(boxTitle, QStringLiteral("Font Set-Up"));
        QVERIFY2(boxText.contains(QStringLiteral("typeface")), qPrintable(boxText));
        QCOMPARE(script.area(1), before);
        QCOMPARE(text()->font(), fontBefore);
    }

    void fontsPressedAndReleasedOutsideOpensNothing() {
        // A dialog opened after all is noted and closed, and fails the test as it comes.
        QString opened;
        // WhenModal would not do here: it stays armed until a modal comes, and with none expected
        // it would catch a later test's dialog. This timer ends with the function.
        QTimer watch;
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, this, [&opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        watch.start();
        QTest::mousePress(fonts(), Qt::LeftButton, {}, QPoint(10, 10));
        // The inverted part is the picture inside a one-pixel border: the control is 38 by 43, the
        // picture 36 by 41.
        QCOMPARE(fonts()->invertedRect(), QRect(1, 1, 36, 41));
        QTest::mouseRelease(fonts(), Qt::LeftButton, {}, QPoint(-30, 60));
        QVERIFY(fonts()->invertedRect().isNull());
        // The wait returns true as soon as something has opened, so the good case takes the full
        // 300 ms.
        QVERIFY2(!QTest::qWaitFor([&opened] { return !opened.isEmpty(); }, 300),
                 qPrintable(opened + QStringLiteral(" opened")));
        QCOMPARE(script.area(1), ScriptArea{});
    }

    void newAsksFirst() {
        // The typing and the move put the script into a state New would change: text in area 1, a
        // second area and, below, an interval other than 100.
        typeText(QStringLiteral("x"));
        clickStrip({1700, 150});
        script.ScrollInterval = 20;
        // A full copy, so that answering No can be checked against the whole script and not a few
        // fields.
        const Script before = script;
        QString boxTitle, boxText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        AnswerMessage(QMessageBox::No, &boxTitle, &boxText, &icon);
        child<QPushButton>("Command4")->click();
        QCOMPARE(boxTitle, QStringLiteral("Rollvane"));
        QCOMPARE(boxText,
                 QStringLiteral("Do You want to cancel current script and start a new one?"));
        QCOMPARE(icon, QMessageBox::Question);
        QCOMPARE(script, before);
        QCOMPARE(window->currentArea(), 2);

        // The same click again, now answered Yes: the interval goes from 20 back to 100 and the
        // areas from 2 to 1.
        AnswerMessage(QMessageBox::Yes);
        child<QPushButton>("Command4")->click();
        QCOMPARE(window->currentArea(), 1);
        QCOMPARE(script.AreaCount, 1);
        QCOMPARE(script.ScrollInterval, 100);
        QCOMPARE(script.area(1).Text, QString());
        QCOMPARE(script.area(2).Colour, 255);
        QCOMPARE(title(), QStringLiteral("Script Area 1"));
        QCOMPARE(file(), QStringLiteral("New"));
        QCOMPARE(selectedAlignment(), 0);
    }

    void saveNewLoadShowsAreaOneAsSaved() {
        QVERIFY(dir.isValid());
        // Each area gets its own text, font, colour and alignment, so values loaded into the wrong
        // area or field would not match.
        typeText(QStringLiteral("THE END\nby us"));
        chooseFont(QStringLiteral("Liberation Serif"), 20, true, false, 11);
        QTest::mouseClick(window->alignmentButton(2), Qt::LeftButton);
        clickStrip({1700, 150});
        typeText(QStringLiteral("second"));
        chooseFont(QStringLiteral("Liberation Mono"), 14, false, true, 14);
        QTest::mouseClick(window->alignmentButton(1), Qt::LeftButton);
        clickStrip({1700, 150});
        typeText(QStringLiteral("third"));
        clickStrip({1000, 150}); // store area 3 by Previous
        // A copy taken before saving, because New and Load below both change `script`.
        const Script saved = script;
        QCOMPARE(saved.AreaCount, 3);

        const QString path = dir.filePath(QStringLiteral("credits.rvs"));
        FileDialogSeen seen;
        AnswerFileDialog(path, &seen);
        child<QPushButton>("Command2")->click();
        QCOMPARE(seen.title, QStringLiteral("Save Script File"));
        QCOMPARE(seen.filters, QStringList({QStringLiteral("All Files (*.*)"),
                                            QStringLiteral("rvs Files (*.rvs)")}));
        QCOMPARE(seen.selectedFilter, QStringLiteral("rvs Files (*.rvs)"));
        QCOMPARE(seen.suffix, QString());
        QVERIFY(seen.confirmsOverwrite);
        QVERIFY(!seen.native);
        QCOMPARE(file(), path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // In the file a text stands between double quotes, with its line break inside them as CR
        // LF, and another CR LF ends the record.
        QVERIFY(f.readAll().contains("\"THE END\r\nby us\"\r\n"));
        f.close();

        AnswerMessage(QMessageBox::Yes);
        // New empties everything in between, so what is checked after the load can only have come
        // from the file.
        child<QPushButton>("Command4")->click();
        QCOMPARE(text()->toPlainText(), QString());
        QCOMPARE(file(), QStringLiteral("New"));

        AnswerFileDialog(path, &seen);
        child<QPushButton>("Command7")->click();
        QCOMPARE(seen.title, QStringLiteral("Load Script File"));
        QCOMPARE(seen.selectedFilter, QStringLiteral("rvs Files (*.rvs)"));
        QCOMPARE(file(), path);
        // The save was made while area 2 was showing; loading goes to area 1 whatever was current
        // before.
        QCOMPARE(window->currentArea(), 1);
        QCOMPARE(title(), QStringLiteral("Script Area 1"));
        QCOMPARE(text()->toPlainText(), QStringLiteral("THE END\nby us"));
        QCOMPARE(text()->font().family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(text()->font().pointSizeF(), 20.0);
        QCOMPARE(textColour(), QColor(Qt::yellow));
        QCOMPARE(selectedAlignment(), 2);
        QCOMPARE(script.AreaCount, 3);
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(script.area(n), saved.area(n));
    }

    void saveAsksBeforeReplacingAFile() {
        const QString path = dir.filePath(QStringLiteral("existing.rvs"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Bytes that are no script, so any write by the window would show in the comparison at the
        // end.
        f.write("keep me");
        f.close();
        bool asked = false;
        // The confirmation comes from inside the file dialog: answer No, then cancel it.
        AnswerFileDialog(
            path, nullptr,
            [&asked] {
                // Runs while the file dialog is still open. That dialog is noted as already seen,
                // so the handler waits for the confirmation box.
                WhenModal([&asked](QWidget* w) {
                    auto* box = qobject_cast<QMessageBox*>(w);
                    QVERIFY(box);
                    asked = true;
                    box->button(QMessageBox::No)->click();
                });
            },
            [](QFileDialog* d) { d->reject(); });
        child<QPushButton>("Command2")->click();
        // Without this the test could pass although the dialog had closed without asking.
        QVERIFY(asked);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("keep me"));
        QCOMPARE(file(), QStringLiteral("New"));
    }

    void failedLoadNamesTheFileAndKeepsEverything_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // empty: there is no such file
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << QStringLiteral("missing.rvs") << QByteArray()
                                      << QStringLiteral("No such file or directory");
        // The text holds seven records, each ended by CR LF, so the eighth, area 1's FontName, is
        // the first one the reader cannot find.
        QTest::newRow("file cut short")
            << QStringLiteral("short.rvs")
            << QByteArray("1\r\n100\r\n0\r\n\"\"\r\n0\r\n2\r\n\"cut\"\r\n")
            << QStringLiteral("record 8 (area 1 FontName)");
    }
    void failedLoadNamesTheFileAndKeepsEverything() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        const QString path = dir.filePath(name);
        // The "missing file" row has no content, and so no file is made for it.
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        typeText(QStringLiteral("unsaved"));
        // Leaves area 1 stored and area 2 showing text that has not been stored, so both the
        // script and the box have something to lose.
        clickStrip({1700, 150});
        typeText(QStringLiteral("on screen"));
        const Script before = script;
        QString boxTitle, boxText;
        // The message comes after the dialog has closed but within the same button click, so its
        // answer has to be arranged before Return is pressed.
        AnswerFileDialog(path, nullptr, [&boxTitle, &boxText] {
            AnswerMessage(QMessageBox::Ok, &boxTitle, &boxText);
        });
        child<QPushButton>("Command7")->click();
        // The file once, and the reader's own words for what was wrong.
        QCOMPARE(boxTitle, QStringLiteral("Rollvane"));
        // Exactly once: the window and the reader could each add the path to the message.
        QCOMPARE(boxText.count(path), 1);
        QVERIFY2(boxText.contains(reason), qPrintable(boxText));
        // The text on screen must not have been stored by the failed load either; it is in the box
        // alone, as the last check shows.
        QCOMPARE(script, before);
        QCOMPARE(file(), QStringLiteral("New"));
        QCOMPARE(window->currentArea(), 2);
        QCOMPARE(text()->toPlainText(), QStringLiteral("on screen"));
    }

    void failedSaveNamesTheFileAndWritesNothing() {
        typeText(QStringLiteral("say \"cheese\""));
        // Previous on area 1 has nowhere to go but still stores the box.
        clickStrip({1000, 150}); // stores the text with its double quotes
        const QString path = dir.filePath(QStringLiteral("quoted.rvs"));
        QString boxTitle, boxText;
        AnswerFileDialog(path, nullptr, [&boxTitle, &boxText] {
            AnswerMessage(QMessageBox::Ok, &boxTitle, &boxText);
        });
        child<QPushButton>("Command2")->click();
        QCOMPARE(boxTitle, QStringLiteral("Rollvane"));
        QVERIFY2(boxText.contains(path), qPrintable(boxText));
        // Not even an empty file may be left behind, so the refusal has to come before the file is
        // created.
        QVERIFY(!QFile::exists(path));
        QCOMPARE(file(), QStringLiteral("New"));
    }

    void failureMessagesShowNamesAndFileTextAsWritten() {
        // A file name and a token of the file that read as markup are shown as written.
        const QString path = dir.filePath(QStringLiteral("<h1>BIG.rvs"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The second record should be a number, so the reader quotes this token in its message.
        f.write("1\r\n<h1>BIG</h1>\r\n");
        f.close();
        // Starts as the wrong value, so the check below fails if the handler did not run.
        Qt::TextFormat format = Qt::RichText;
        QString boxText;
        WhenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            format = box->textFormat();
            boxText = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        // Called directly, without the file dialog. The message blocks inside this call, which is
        // why its handler is armed above.
        window->loadScriptFile(path);
        QCOMPARE(format, Qt::PlainText);
        QVERIFY2(boxText.contains(QStringLiteral("<h1>BIG.rvs")), qPrintable(boxText));
        QVERIFY2(boxText.contains(QStringLiteral("\"<h1>BIG</h1>\" is not a number")),
                 qPrintable(boxText));
    }

    // A long unbroken run is wrapped anywhere (Qt's word wrapping of it takes the square
    // of its length: minutes for a megabyte); other texts wrap at words. The text itself
    // stays as it was.
    void wrappingFitsTheText_data() {
        QTest::addColumn<QString>("areaText");
        QTest::addColumn<bool>("typed"); // pasted into the box rather than loaded
        QTest::addColumn<QTextOption::WrapMode>("mode");
        // 300 characters is over the longest run still wrapped at words. The row of 256 followed
        // by a space is the longest that passes, so the two sit on either side of the limit.
        const QString run = QString(300, u'x');
        QTest::newRow("words") << QStringLiteral("THE END\r\nby us and them") << false
                               << QTextOption::WrapAtWordBoundaryOrAnywhere;
        QTest::newRow("a word as long as a line may be")
            << QString(256, u'x') + QStringLiteral(" and more") << false
            << QTextOption::WrapAtWordBoundaryOrAnywhere;
        QTest::newRow("an unbroken run among words")
            << QStringLiteral("credits ") + run + QStringLiteral(" end") << false
            << QTextOption::WrapAnywhere;
        QTest::newRow("an unbroken run pasted in") << run << true << QTextOption::WrapAnywhere;
    }
    void wrappingFitsTheText() {
        QFETCH(QString, areaText);
        QFETCH(bool, typed);
        QFETCH(QTextOption::WrapMode, mode);
        if (typed) {
            text()->setFocus();
            // Changes the document in place without a load, so the wrapping has to follow edits as
            // well as files.
            text()->insertPlainText(areaText);
            QCOMPARE(text()->toPlainText(), areaText);
        } else {
            Script s;
            // Gives the script its starting values, so that only the text differs from a new one.
            ResetScript(s);
            s.area(1).Text = areaText;
            const QString path = dir.filePath(QStringLiteral("wrap.rvs"));
            QVERIFY(SaveScriptFile(path, s).ok());
            window->loadScriptFile(path);
            // The box separates lines with "\n" where the script has CR LF; apart from that the
            // text must match exactly.
            QCOMPARE(text()->toPlainText(), QString(areaText).replace(u"\r\n"_s, u"\n"_s));
        }
        QCOMPARE(text()->wordWrapMode(), mode);
    }

    // A file whose name is not UTF-8 is listed by the dialogs with U+FFFD in place of the
    // bad byte; chosen, it is refused by its own name escaped, and no other file (one
    // whose name holds a real U+FFFD) is read or replaced in its place.
    void dialogNamesQtCannotHold_data() {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QByteArrayList>("onDisk"); // scripts "file 0", "file 1", ...
        QTest::addColumn<QString>("refusedAs");     // escaped in the message; empty: done
        // The escape ends at the dot, which is no hex digit, so this is one bad byte followed by
        // ".rvs".
        const QByteArray bad = "bad\xff.rvs";
        const QByteArray shown = "bad\xef\xbf\xbd.rvs"; // U+FFFD in UTF-8
        QTest::newRow("load, the name not UTF-8") << false << QByteArrayList{bad} << "bad\\xff.rvs";
        QTest::newRow("load, beside a file named as it is shown")
            << false << QByteArrayList{bad, shown} << "bad\\xff.rvs";
        QTest::newRow("load, a name holding U+FFFD itself")
            << false << QByteArrayList{shown} << QString();
        QTest::newRow("save, the name not UTF-8") << true << QByteArrayList{bad} << "bad\\xff.rvs";
        QTest::newRow("save, beside a file named as it is shown")
            << true << QByteArrayList{bad, shown} << "bad\\xff.rvs";
        QTest::newRow("save, a new name holding U+FFFD itself")
            << true << QByteArrayList{} << QString();
    }
    void dialogNamesQtCannotHold() {
        QFETCH(bool, save);
        QFETCH(QByteArrayList, onDisk);
        QFETCH(QString, refusedAs);
        // Hides the member of the same name, so the folder holds only this row's files and can be
        // compared as a whole.
        QTemporaryDir dir; // of this case alone
        for (int i = 0; i < onDisk.size(); ++i) {
            Script s;
            ResetScript(s);
            s.area(1).Text = u"file %1"_s.arg(i);
            // SaveScriptFile takes a QString, which cannot hold the bad byte. The script is saved
            // under a plain name and then moved to the real one with rename(), which takes bytes.
            // The move also frees made.rvs for the next round.
            const QString made = dir.filePath(u"made.rvs"_s);
            QVERIFY(SaveScriptFile(made, s).ok());
            QCOMPARE(::rename(QFile::encodeName(made).constData(),
                              (QFile::encodeName(dir.path()) + '/' + onDisk[i]).constData()),
                     0);
        }
        const auto filesBefore = RawFiles(dir.path());
        typeText(u"on screen"_s);
        const Script before = script;
        // The name as the dialog shows it, with U+FFFD standing for the bad byte. It is also the
        // true name of the file in the rows that have `shown` on disk.
        const QString typed = dir.filePath(u"bad\uFFFD.rvs"_s);
        // Qt looks for a file really named with U+FFFD, so this is true only when saving beside
        // one; only then does the dialog ask about replacing.
        const bool replaces = save && QFileInfo::exists(typed);
        QString boxText;
        AnswerFileDialog(typed, nullptr, [&] {
            if (replaces) {
                // The dialog asks before replacing the file of the name it shows.
                WhenModal([&boxText](QWidget* w) {
                    auto* box = qobject_cast<QMessageBox*>(w);
                    QVERIFY(box);
                    // Armed before Yes is clicked, while the confirmation is showing, so that the
                    // refusal after it is the next modal to be answered.
                    AnswerMessage(QMessageBox::Ok, nullptr, &boxText);
                    box->button(QMessageBox::Yes)->click();
                });
            } else if (!refusedAs.isEmpty()) {
                AnswerMessage(QMessageBox::Ok, nullptr, &boxText);
            }
        });
        child<QPushButton>(save ? "Command2" : "Command7")->click();
        if (!refusedAs.isEmpty()) {
            const QString named = dir.path() + u'/' + refusedAs;
            QVERIFY2(boxText.contains(named + u": the name is not valid UTF-8"_s),
                     qPrintable(boxText));
            QCOMPARE(script, before);
            QCOMPARE(file(), u"New"_s);
            // Compares names and contents byte for byte, so neither a replaced file nor an extra
            // one goes unnoticed.
            QVERIFY(RawFiles(dir.path()) == filesBefore);
        } else if (save) {
            QCOMPARE(file(), typed);
            const auto files = RawFiles(dir.path());
            // A single file whose name is the UTF-8 form of U+FFFD shows that an honest use of
            // that character is accepted.
            QCOMPARE(files.size(), size_t(1));
            QCOMPARE(files.begin()->first, QByteArray("bad\xef\xbf\xbd.rvs"));
        } else {
            QCOMPARE(file(), typed);
            // The text tells which file was read: each one holds its own number.
            QCOMPARE(script.area(1).Text, u"file 0"_s);
        }
    }

    // The check sees a folder on the way as well as the file.
    void nameQtCannotHoldNamesTheFolder() {
        const QByteArray folder = QFile::encodeName(dir.path()) + "/d\xff";
        // Made with the system call because the name cannot be passed through QDir.
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        QCOMPARE(NameQtCannotHold(dir.filePath(u"d\uFFFD/x.rvs"_s)), dir.path() + u"/d\\xff"_s);
        QCOMPARE(NameQtCannotHold(dir.filePath(u"x\uFFFD/x.rvs"_s)), QString());
        QCOMPARE(NameQtCannotHold(dir.filePath(u"plain.rvs"_s)), QString());
    }

    // rollvane credits/a.rvs: the current file reads as after a Load, in full.
    void relativeNameIsShownInFull() {
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("credits")));
        const QString full = dir.filePath(QStringLiteral("credits/a.rvs"));
        Script s;
        ResetScript(s);
        QVERIFY(SaveScriptFile(full, s).ok());
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        window->loadScriptFile(QStringLiteral("credits/a.rvs"));
        // Set back before the name is compared, because a failed comparison leaves the function at
        // once. It also shows that the full name was worked out during the load and not on
        // display.
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(file(), full);
    }

    // On an account without ~/Documents the first Save dialog starts in the home folder
    // with an empty name box: Enter must not save a script named like the folder.
    void firstSaveDialogNamesNoFolder() {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        // The place of the Documents folder can be set in a file under this folder, so pointing
        // HOME elsewhere would not be enough.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
        // Runs on every way out, including a QVERIFY that returns early. A variable that was unset
        // comes back from qgetenv() as null and is unset again, which differs from setting it to
        // an empty value.
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            if (oldConfig.isNull())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", oldConfig);
        });
        QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("Documents"))));
        // Starts with text, so the check for an empty name fails if the dialog did not come up.
        QString name = QStringLiteral("(not shown)");
        QString start;
        WhenModal([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            QVERIFY(d);
            auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            name = edit->text();
            start = d->directory().absolutePath();
            d->reject();
        });
        child<QPushButton>("Command2")->click();
        QCOMPARE(name, QString());
        QCOMPARE(start, QDir(home.path()).absolutePath());
        // The home folder is still empty, so opening and cancelling the dialog left nothing in it.
        QCOMPARE(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
    }

    void cancelledDialogsChangeNothing() {
        const Script before = script;
        for (const char* command : {"Command2", "Command7"}) {
            WhenModal([](QWidget* w) {
                auto* d = qobject_cast<QFileDialog*>(w);
                QVERIFY(d);
                d->reject();
            });
            // Returns only after the handler has rejected the dialog, so each round is finished
            // before the next one arms its own.
            child<QPushButton>(command)->click();
            QCOMPARE(script, before);
            QCOMPARE(file(), QStringLiteral("New"));
        }
    }

    void commandButtonsAskTheFlow_data() {
        QTest::addColumn<QString>("button");
        // The SIGNAL() form turns a signal into text, which a data table can hold and QSignalSpy
        // accepts.
        QTest::addColumn<QByteArray>("signal");
        QTest::newRow("Play") << QStringLiteral("Command1") << QByteArray(SIGNAL(playRequested()));
        QTest::newRow("Settings") << QStringLiteral("Command8")
                                  << QByteArray(SIGNAL(settingsRequested()));
        QTest::newRow("Help") << QStringLiteral("Command6") << QByteArray(SIGNAL(helpRequested()));
        QTest::newRow("About") << QStringLiteral("Command5")
                               << QByteArray(SIGNAL(aboutRequested()));
        QTest::newRow("Exit") << QStringLiteral("Command3") << QByteArray(SIGNAL(exitRequested()));
    }
    void commandButtonsAskTheFlow() {
        QFETCH(QString, button);
        QFETCH(QByteArray, signal);
        // Set up before the click, as a spy counts only what is emitted after it is made.
        QSignalSpy spy(window.get(), signal.constData());
        auto* b = window->findChild<QPushButton*>(button);
        QVERIFY(b);
        b->click();
        QCOMPARE(spy.count(), 1);
    }

    void closingTheWindowIsExit() {
        QSignalSpy spy(window.get(), &SetupWindow::exitRequested);
        // The title bar has no close button, but a window manager can still ask for a close, and
        // that has to lead to the same signal as the Exit button.
        window->close();
        QCOMPARE(spy.count(), 1);
        // Closing a second time must not ask for the exit again.
        window->close();
        QCOMPARE(spy.count(), 1);
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included after it or the
// program does not link.
ROLLVANE_TEST_MAIN(TestSetupWindow)
#include "tst_setupwindow.moc"
