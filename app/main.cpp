#include "app/commandline.h"
#include "app/platform/platform.h"
#include "app/windowflow.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    rollvane::PrepareEnvironment();
    // --convert runs without a display: decide before a GUI application is made.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const bool wantsConvert = arguments.contains(QStringLiteral("--convert"));
    if (wantsConvert) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("rollvane"));
        QCoreApplication::setApplicationVersion(QStringLiteral(ROLLVANE_VERSION));
        const rollvane::CommandLine line = rollvane::ParseCommandLine(app.arguments());
        const QString error = rollvane::ConvertScript(line.convertIn, line.convertOut);
        if (error.isEmpty())
            return 0;
        std::fprintf(stderr, "rollvane: %s: %s\n", qUtf8Printable(line.convertIn),
                     qUtf8Printable(error));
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
