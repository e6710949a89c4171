#include "app/checkcommand.h"
#include "app/commandline.h"
#include "app/exportcommand.h"
#include "app/presentcommand.h"
#include "app/windowflow.h"
#include "core/model/terminaltext.h"
#include "platform/platform.h"

#include <QApplication>

#include <cstdio>

namespace {
// What the command line asks for besides the windows; -1 when the windows are to open.
int RunCommandLine(const rollvane::CommandLine& line) {
    using Action = rollvane::CommandLine::Action;
    switch (line.action) {
    case Action::ShowHelp:
    case Action::ShowVersion:
        std::fputs(qUtf8Printable(line.text), stdout);
        return 0;
    case Action::UsageError:
        std::fprintf(stderr, "rollvane: %s\n", rollvane::TerminalLine(line.text).constData());
        return 1;
    case Action::Convert: {
        const rollvane::Result converted = rollvane::ConvertScript(line.convertIn, line.convertOut);
        if (converted)
            return 0;
        // One line, whatever the path or the file holds.
        const QString input = line.convertIn == QStringLiteral("-")
                                  ? QStringLiteral("standard input")
                                  : line.convertIn;
        std::fprintf(
            stderr, "rollvane: %s\n",
            rollvane::TerminalLine(input + QStringLiteral(": ") + converted.error()).constData());
        return 1;
    }
    case Action::Present: // needs the GUI application: the caller runs it
    case Action::Edit:
        break;
    }
    return -1;
}
} // namespace

int main(int argc, char** argv) {
    // --convert, --help and --version run without a display: decide before a GUI
    // application is made.
    bool headless = false;
    bool platformArgument = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        headless |= a == "--convert" || a == "--help" || a == "-h" || a == "--help-all" ||
                    a == "--version" || a == "-v";
        platformArgument |= a == "-platform" || a == "--platform";
    }
    rollvane::PrepareEnvironment(platformArgument);
    // --export and --check render offscreen: they need no display either.
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--export") {
            rollvane::PrepareExportProcess();
            QGuiApplication app(argc, argv);
            return rollvane::RunExportCommand(app.arguments());
        }
        if (QByteArray(argv[i]) == "--check") {
            rollvane::PrepareExportProcess();
            QGuiApplication app(argc, argv);
            return rollvane::RunCheckCommand(app.arguments());
        }
    }
    if (headless) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("rollvane"));
        QCoreApplication::setApplicationVersion(QStringLiteral(ROLLVANE_VERSION));
        const int status = RunCommandLine(rollvane::ParseCommandLine(app.arguments()));
        return status < 0 ? 0 : status;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rollvane"));
    QApplication::setApplicationVersion(QStringLiteral(ROLLVANE_VERSION));
    // The desktop entry's name, so that a desktop matches the windows to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.rollvane.Rollvane"));
    const rollvane::CommandLine line = rollvane::ParseCommandLine(app.arguments());
    if (const int status = RunCommandLine(line); status >= 0)
        return status;
    rollvane::PrepareApplication(app);
    if (line.action == rollvane::CommandLine::Action::Present)
        return rollvane::RunPresentCommand(line.presentScript, line.screen, line.holdCard);

    rollvane::WindowFlow flow;
    flow.start();
    if (!line.fileToOpen.isEmpty())
        flow.openFile(line.fileToOpen);
    return app.exec();
}
