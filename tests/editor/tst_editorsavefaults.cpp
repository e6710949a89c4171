// The editor's Save on a full disk: a message with the system's reason, the current-file
// display unchanged and the old file intact. The disk is a real, full tmpfs (root, as in
// CI); where none can be mounted, a write that fails with the same error stands in.

#include "core/io/wholefiletesting.h"
#include "core/model/scriptfile.h"
#include "editor/setupwindow.h"
#include "platform/dialogfolder.h"
#include "tests/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <memory>

#include <sys/mount.h>
#include <unistd.h>

using namespace rollvane;
using namespace Qt::StringLiterals;

namespace {

// Small enough to fit on the 64k disk. It is compared whole after the failed save, so a truncated
// or partly overwritten file shows up as a difference.
const QByteArray OldFile =
    "1\r\n100\r\n0\r\n\"\"\r\n0\r\n2\r\n\"THE END\"\r\n\"Arial\"\r\n24\r\n-1\r\n"
    "0\r\n0\r\n0\r\n255\r\n";

// A file that cannot be opened yields a text unlike OldFile, so a lost file fails the comparison
// instead of passing as empty.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(cannot be read)");
}

// Fails as write(2) does, with -1 and the reason in errno, which the expected "No space left on
// device" depends on.
ssize_t diskFullWrite(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}

} // namespace

class TestEditorSaveFaults : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString disk_;
    // Decides how the test gets its full disk, and whether there is anything to unmount at the
    // end.
    bool mounted_ = false;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        disk_ = dir_.filePath(u"disk"_s);
        QVERIFY(QDir().mkpath(disk_));
        mounted_ = ::mount("tmpfs", QFile::encodeName(disk_).constData(), "tmpfs",
                           MS_NOSUID | MS_NODEV, "size=64k") == 0;
        if (!mounted_ && test::UnderCi())
            QFAIL(qPrintable(u"cannot mount a small tmpfs: "_s + qt_error_string(errno)));
        if (!mounted_)
            qInfo("no tmpfs can be mounted here (needs root): an injected ENOSPC stands in");
    }
    void cleanupTestCase() {
        // MNT_DETACH takes the mount out of the tree even if something on it is still open.
        if (mounted_)
            ::umount2(QFile::encodeName(disk_).constData(), MNT_DETACH);
        // Needed as well as the reset in the test: a check that fails before that reset returns at
        // once and leaves the failing write in place.
        FileSystemCallsForTesting() = RealFileSystemCalls();
    }

    void saveOnAFullDisk_data() {
        QTest::addColumn<int>("textChars");
        QTest::newRow("small script") << 500;
        // 102400 characters need more than the 65536 bytes of the whole tmpfs, so this script
        // would not fit even without the filler.
        QTest::newRow("script larger than the disk") << 100 * 1024;
    }
    void saveOnAFullDisk() {
        QFETCH(int, textChars);
        const QString path = disk_ + u"/keep.rvs"_s;
        // The rows share one disk: a filler left by the row before would leave no room for the old
        // file.
        for (const QString& name : QDir(disk_).entryList(QDir::Files | QDir::Hidden))
            QVERIFY(QFile::remove(disk_ + u'/' + name));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            QCOMPARE(old.write(OldFile), OldFile.size());
        }
        if (mounted_) {
            QFile filler(disk_ + u"/filler"_s);
            // Unbuffered, so that each write reports the disk's own answer and the loops end when
            // it is full.
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            while (filler.write(QByteArray(1024, 'f')) > 0) {
            }
            // Single bytes take up what a block of 1024 could not.
            while (filler.write("f", 1) == 1) {
            }
        } else {
            FileSystemCallsForTesting().write = &diskFullWrite;
        }
        // Listed after the filler is written, hidden files included, so a temporary file left by
        // the save would show as an extra name.
        const QStringList before = QDir(disk_).entryList(QDir::Files | QDir::Hidden);

        Script script;
        ResetScript(script);
        script.area(1).Text = QString(textChars, u'x');
        DialogFolder folder;
        SetupWindow window(script, folder);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* currentFile = window.findChild<QLabel*>(u"Label4"_s);
        QVERIFY(currentFile);
        const QString shownBefore = currentFile->text();
        const QString folderBefore = folder.startFolder();

        QString boxText;
        bool boxSeen = false;
        // Set before the save, because the modal box holds up that call until it is closed; the
        // timer fires in the box's own event loop and presses OK.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            boxSeen = box != nullptr;
            if (!box)
                return;
            boxText = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        window.saveScriptFile(path);
        FileSystemCallsForTesting() = RealFileSystemCalls();

        QVERIFY(boxSeen);
        QVERIFY2(boxText.contains(u"could not be saved to "_s + path), qPrintable(boxText));
        QVERIFY2(boxText.contains(u"No space left on device"_s), qPrintable(boxText));
        QCOMPARE(currentFile->text(), shownBefore);
        // The dialogs do not start in the folder of a file that was not saved.
        QCOMPARE(folder.startFolder(), folderBefore);
        QCOMPARE(readAll(path), OldFile);
        QCOMPARE(QDir(disk_).entryList(QDir::Files | QDir::Hidden), before);
    }
};

ROLLVANE_TEST_MAIN(TestEditorSaveFaults)
#include "tst_editorsavefaults.moc"
