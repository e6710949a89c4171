#include "app/commandline.h"
#include "app/windowflow.h"
#include "core/model/terminaltext.h"
#include "platform/platform.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    rollvane::PrepareEnvironment();
    // --convert, --help and --version run without a display: decide before a GUI
    // application is made.
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        headless |= a == "--convert" || a == "--help" || a == "-h" || a == "--help-all" ||
                    a == "--version" || a == "-v";
    }
    if (headless) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("rollvane"));
        QCoreApplication::setApplicationVersion(QStringLiteral(ROLLVANE_VERSION));
        const rollvane::CommandLine line = rollvane::ParseCommandLine(app.arguments());
        if (!line.convert)
            return 0;
        const QString error = rollvane::ConvertScript(line.convertIn, line.convertOut);
        if (error.isEmpty())
            return 0;
        // One line, whatever the path or the file holds.
        const QString input = line.convertIn == QStringLiteral("-")
                                  ? QStringLiteral("standard input")
                                  : line.convertIn;
        std::fprintf(stderr, "rollvane: %s\n",
                     rollvane::TerminalLine(input + QStringLiteral(": ") + error).constData());
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rollvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Rollvane"));
    QApplication::setApplicationVersion(QStringLiteral(ROLLVANE_VERSION));
    const rollvane::CommandLine line = rollvane::ParseCommandLine(app.arguments());
    rollvane::PrepareApplication(app);

    rollvane::WindowFlow flow;
    flow.start();
    if (!line.fileToOpen.isEmpty())
        flow.openFile(line.fileToOpen);
    return app.exec();
}
