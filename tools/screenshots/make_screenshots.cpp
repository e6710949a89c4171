// Makes the README's screenshots from the running program: the editor with a written
// area, the settings window and the player in mid-roll. Run it through
// tools/make-screenshots.sh, which gives it an X server of its own.

#include "app/windowflow.h"
#include "core/model/scriptfile.h"
#include "platform/platform.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace rollvane;

namespace {

// Spins a nested event loop for ms milliseconds, so windows go on painting and timers go on firing
// while main waits here; a plain sleep would freeze them.
void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A null window skips the grab and counts as a failed write: it is reported and returns false.
bool save(QWidget* window, const QString& path) {
    const bool ok = window && window->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

Script sampleScript() {
    Script s;
    ResetScript(s);
    s.AreaCount = 3;
    ScriptArea& a1 = s.area(1);
    a1 = {AlignCentre,
          QStringLiteral("THE LIGHTHOUSE KEEPER\r\n\r\na film by\r\nIngrid Dvořák"),
          QStringLiteral("Liberation Serif"),
          16,
          True16,
          0,
          0,
          0,
          0x0000FFFF};
    ScriptArea& a2 = s.area(2);
    a2 = {AlignCentre,
          QStringLiteral("Camera\r\nJosé Müller\r\n\r\nMusic\r\n李小龍 and Ἀθηνᾶ Quartet"),
          QStringLiteral("Arial"),
          12,
          True16,
          0,
          0,
          0,
          0x00FFFFFF};
    ScriptArea& a3 = s.area(3);
    a3 = {AlignCentre, QStringLiteral("THE END"), QStringLiteral("Arial"), 24, True16, 0, 0, 0,
          255};
    return s;
}

// Sends both events straight to the widget and handles them before returning, so the real mouse
// pointer plays no part. The point is in bar's own coordinates. The release names no held buttons,
// because the left one has just gone up.
void clickPlayerButton(QWidget* bar, QPoint pixels) {
    QMouseEvent press(QEvent::MouseButtonPress, pixels, bar->mapToGlobal(pixels), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pixels, bar->mapToGlobal(pixels),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
}

} // namespace

int main(int argc, char** argv) {
    PrepareEnvironment();
    QApplication app(argc, argv);
    PrepareApplication(app);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QDir().mkpath(out);

    // Deletes its folder when main returns. Declared before flow, it outlives it, so the script
    // file stays on disk while the windows exist.
    QTemporaryDir dir;
    const QString scriptPath = dir.filePath(QStringLiteral("lighthouse.rvs"));
    if (const Result saved = SaveScriptFile(scriptPath, sampleScript()); !saved) {
        std::fprintf(stderr, "make_screenshots: %s\n", qPrintable(saved.error()));
        return 1;
    }

    WindowFlow flow;
    flow.start();
    flow.openFile(scriptPath);
    wait(300);
    bool ok = save(flow.editor(), out + QStringLiteral("/editor.png"));

    flow.openSettings();
    wait(300);
    // &= still runs save after an earlier failure, so one bad picture does not stop the rest but
    // still makes the exit code 1.
    ok &= save(flow.settings(), out + QStringLiteral("/settings.png"));
    flow.settings()->close();

    flow.playScript();
    wait(300);
    // In the drawn button bar the first face spans columns 8 to 53 and rows 7 to 32, so (20, 20)
    // falls inside it. If no such child is found, the click is skipped and the player is still
    // pictured.
    if (QWidget* bar = flow.player()->findChild<QWidget*>(QStringLiteral("Picture2")))
        clickPlayerButton(bar, QPoint(20, 20)); // the Play button
    wait(5200);
    ok &= save(flow.player(), out + QStringLiteral("/player.png"));
    flow.exitProgram();
    return ok ? 0 : 1;
}
