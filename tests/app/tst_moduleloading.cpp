// Opening the editor maps nothing of FFmpeg or OpenGL: the export and the presentation
// are modules loaded the first time they are used. Read from the process's own memory
// map, in the order a user meets them (a module once loaded stays). Nor do the editor and
// the player load Qt's image format plugins for their pictures.

#include "app/windowflow.h"
#include "editor/exportdialog.h"
#include "platform/dialogfolder.h"
#include "tests/platform/fakesoundsystem.h"
#include "tests/testsupport.h"

#include <QApplication>
#include <QFile>
#include <QWindow>

using namespace rollvane;

namespace {

// The files mapped into this process.
QStringList MappedFiles() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash >= 0)
            files << QString::fromLocal8Bit(line.mid(slash));
    }
    files.removeDuplicates();
    return files;
}

// The mapped files whose names hold any of `parts`.
QStringList Mapped(const QStringList& parts) {
    QStringList found;
    for (const QString& file : MappedFiles())
        for (const QString& part : parts)
            if (file.section(u'/', -1).contains(part))
                found << file;
    return found;
}

const QStringList FFmpeg = {QStringLiteral("libavformat"), QStringLiteral("libavcodec"),
                            QStringLiteral("libswscale"),  QStringLiteral("libswresample"),
                            QStringLiteral("libavutil"),   QStringLiteral("librollvane_export")};
// Qt's OpenGL library, the drivers and the module; Qt Gui itself links the small GL
// dispatch libraries (libGLX, libOpenGL, libEGL), which a bare window maps as well.
const QStringList OpenGL = {QStringLiteral("libQt6OpenGL"), QStringLiteral("libGLX_mesa"),
                            QStringLiteral("libEGL_mesa"),  QStringLiteral("_dri.so"),
                            QStringLiteral("libgallium"),   QStringLiteral("librollvane_present")};

// Qt's image format plugins and what they bring: the program's own pictures are PNG,
// which Qt reads itself.
const QStringList ImagePlugins = {QStringLiteral("libqjpeg"), QStringLiteral("libqgif"),
                                  QStringLiteral("libqico"), QStringLiteral("libjpeg")};

} // namespace

class TestModuleLoading : public QObject {
    Q_OBJECT
    FakeSoundSystem sound_;
    std::unique_ptr<WindowFlow> flow_;

private slots:
    void initTestCase() {
        QVERIFY(QFile::exists(QStringLiteral("/proc/self/maps")));
        flow_ = std::make_unique<WindowFlow>(sound_);
        flow_->start();
        QVERIFY(QTest::qWaitForWindowExposed(flow_->editor()));
    }
    void cleanupTestCase() { flow_.reset(); }

    void theEditorMapsNoneOfThem() {
        QVERIFY2(!MappedFiles().isEmpty(), "no memory map read");
        QCOMPARE(Mapped(FFmpeg), QStringList());
        QCOMPARE(Mapped(OpenGL), QStringList());
        QCOMPARE(Mapped(ImagePlugins), QStringList());
        // Playing is no export nor presentation either.
        flow_->playScript();
        QVERIFY(QTest::qWaitForWindowExposed(flow_->player()));
        flow_->leavePlayer();
        QCOMPARE(Mapped(FFmpeg + OpenGL), QStringList());
        QCOMPARE(Mapped(ImagePlugins), QStringList());
    }

    // The export dialog checks its settings through the export: FFmpeg comes with it,
    // OpenGL does not.
    void theExportDialogLoadsTheExport() {
        DialogFolder folder;
        ExportDialog dialog(flow_->script(), folder);
        QVERIFY2(dialog.canExport(), qPrintable(dialog.summary()));
        QVERIFY(!Mapped({QStringLiteral("librollvane_export.so")}).isEmpty());
        QVERIFY(!Mapped({QStringLiteral("libavcodec")}).isEmpty());
        QCOMPARE(Mapped(OpenGL), QStringList());
    }

    void presentingLoadsThePresentation() {
        flow_->presentScript(0);
        QVERIFY(flow_->presenter());
        // Found by name: this test links nothing of the presentation itself.
        QWindow* shown = nullptr;
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->objectName() == QStringLiteral("Present"))
                shown = w;
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QVERIFY(!Mapped({QStringLiteral("librollvane_present.so")}).isEmpty());
        QVERIFY(!Mapped({QStringLiteral("libQt6OpenGL")}).isEmpty());
        flow_->leavePresentation();
        QCoreApplication::processEvents();
        QVERIFY(!flow_->presenter());
    }
};

ROLLVANE_TEST_MAIN(TestModuleLoading)
#include "tst_moduleloading.moc"
