#include "app/checkcommand.h"
#include "app/commandline.h"
#include "app/convertcommand.h"
#include "app/exportcommand.h"
#include "app/presentcommand.h"
#include "app/translations.h"
#include "app/windowflow.h"
#include "core/io/programlog.h"
#include "core/io/terminaltext.h"
#include "core/model/scriptloader.h"
#include "export/framememory.h"
#include "platform/fontconfiguration.h"
#include "platform/platform.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <functional>
#include <memory>

#include <unistd.h>

namespace {

using rollvane::CommandLine;

// Qt's own warnings (a missing XDG_RUNTIME_DIR, a font it substitutes) are not the
// command's answer: a command line shows only the program's lines, and Qt's critical
// messages, escaped.
void ShowOnlyProgramLines() {
    rollvane::ShowProgramMessages(rollvane::QtMessages::OnlyCritical);
}

// While the GUI application is made: a window system that cannot be reached is one line
// and exit 1, where Qt would print its reasons and abort. Its warnings are kept back and
// the first one is the reason given.
QString& platformTrouble() {
    static QString first;
    return first;
}
void CatchMissingDisplay() {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg) {
            // The application object half made is enough for the program's own words; the
            // reason is Qt's, which Qt gives in English.
            if (QCoreApplication* app = QCoreApplication::instance())
                rollvane::InstallTranslations(*app);
            const QString reason = platformTrouble().isEmpty() ? message : platformTrouble();
            rollvane::PrintFailure(CommandLine::tr("no display"), reason);
            std::fflush(stdout);
            ::_exit(1);
        }
        if (type != QtDebugMsg && type != QtInfoMsg && platformTrouble().isEmpty())
            platformTrouble() = message;
    });
}

// A display that is plainly not there is said before Qt tries (the Wayland client library
// would print its own line first): X11 (Qt's choice unless told otherwise) without
// DISPLAY, Wayland without a socket to find.
QString MissingDisplay(const QString& platformArgument) {
    const QString platform = platformArgument.isEmpty()
                                 ? QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM"))
                                 : platformArgument;
    if (platform.startsWith(QLatin1String("wayland"))) {
        const QString socket = qEnvironmentVariable("WAYLAND_DISPLAY");
        if (!QDir::isAbsolutePath(socket) && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            return CommandLine::tr("XDG_RUNTIME_DIR is not set, so there is no Wayland display");
        return {};
    }
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")))
        return {};
    if (qEnvironmentVariableIsEmpty("DISPLAY") &&
        (!platform.isEmpty() || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")))
        return CommandLine::tr(
            "DISPLAY is not set, and the windows need an X11 or Wayland display");
    return {};
}

// Every name reaches the system exactly as typed: Qt holds names as UTF-8 text, so bytes
// that are not UTF-8 would come back as another name. The current folder counts too where a
// name is relative to it. `speak` makes the words of a refusal the user's.
int RefuseInexactNames(int argc, char** argv, const CommandLine& line,
                       const std::function<void()>& speak) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (!rollvane::IsValidUtf8(argument)) {
            speak();
            rollvane::PrintFailure(argument,
                                   argument.startsWith('-')
                                       ? CommandLine::tr("the argument is not valid UTF-8")
                                       : CommandLine::tr("the name is not valid UTF-8"));
            return 1;
        }
    }
    for (const QString& path : line.paths()) {
        if (path == rollvane::StandardStreamName || QDir::isAbsolutePath(path))
            continue;
        char folder[4096];
        if (::getcwd(folder, sizeof folder) && !rollvane::IsValidUtf8(folder)) {
            speak();
            rollvane::PrintFailure(
                QByteArray(folder),
                CommandLine::tr("the current folder's name is not valid UTF-8, so %1 cannot be "
                                "found from it exactly; give its full name")
                    .arg(path));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    rollvane::GuardStandardStreams();
    // FFmpeg's own log is silenced for the whole run by each module that holds FFmpeg (the
    // export's, the sound's) as it is loaded, before its first call (export/ffmpeglog.h):
    // the program itself never maps FFmpeg, so nothing of it can log before that.

    QCoreApplication::setApplicationName(QStringLiteral("rollvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ROLLVANE_VERSION));
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromUtf8(argv[i]);
    // The whole command line is read before any window system is asked for.
    const CommandLine line = rollvane::ParseCommandLine(arguments);
    // A command that only prints and ends gets an application object of its own here, for
    // the translations of what it prints; the others make theirs below.
    std::unique_ptr<QCoreApplication> early;
    const auto speak = [&] {
        if (early)
            return;
        ShowOnlyProgramLines();
        early = std::make_unique<QCoreApplication>(argc, argv);
        rollvane::InstallTranslations(*early);
    };
    if (const int refused = RefuseInexactNames(argc, argv, line, speak))
        return refused;

    using Action = CommandLine::Action;
    switch (line.action) {
    case Action::ShowHelp:
    case Action::ShowVersion:
        speak();
        // Read again now that its words can be the user's.
        std::fputs(qUtf8Printable(rollvane::ParseCommandLine(arguments).text), stdout);
        return 0;
    case Action::UsageError:
        speak();
        rollvane::PrintFailure(QString(), rollvane::ParseCommandLine(arguments).text);
        return rollvane::UsageExitCode;
    case Action::Convert: {
        ShowOnlyProgramLines();
        QCoreApplication app(argc, argv);
        rollvane::InstallTranslations(app);
        return rollvane::RunConvertCommand(line.convertIn, line.convertOut);
    }
    case Action::Export:
    case Action::Check: {
        ShowOnlyProgramLines();
        rollvane::PrepareExportProcess();
        QGuiApplication app(argc, argv);
        rollvane::InstallTranslations(app);
        return line.action == Action::Export ? rollvane::RunExportCommand(line.commandArguments)
                                             : rollvane::RunCheckCommand(line.commandArguments);
    }
    case Action::Present:
    case Action::Edit:
        break;
    }

    bool platformArgument = false;
    QString platformName;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("-platform") || a == QLatin1String("--platform")) {
            platformArgument = true;
            platformName = arguments.value(i + 1);
        } else if (a.startsWith(QLatin1String("-platform=")) ||
                   a.startsWith(QLatin1String("--platform="))) {
            platformArgument = true;
            platformName = a.mid(a.indexOf(QLatin1Char('=')) + 1);
        }
    }
    rollvane::PrepareEnvironment(platformArgument);
    if (!MissingDisplay(platformName).isEmpty()) {
        speak();
        rollvane::PrintFailure(CommandLine::tr("no display"), MissingDisplay(platformName));
        return 1;
    }
    CatchMissingDisplay();
    // Read beside the connection to the display, before the first window asks for a font.
    rollvane::FontConfigurationReader fontConfiguration;
    QApplication app(argc, argv);
    fontConfiguration.wait();
    if (line.action == Action::Present) {
        ShowOnlyProgramLines();
    } else {
        // The windows show Qt's warnings as Qt does, beside the program's lines.
        qInstallMessageHandler(nullptr);
        rollvane::ShowProgramMessages(rollvane::QtMessages::PassOn);
    }
    // The desktop entry's name, so that a desktop matches the windows to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.rollvane.Rollvane"));
    rollvane::PrepareApplication(app);
    rollvane::InstallTranslations(app);
    if (line.action == Action::Present)
        return rollvane::RunPresentCommand(line.presentScript, line.screen, line.holdCard);

    // The editor exports in this process, through its export dialog.
    rollvane::ReturnFreedFramesToTheSystem();
    rollvane::WindowFlow flow;
    flow.start();
    if (!line.fileToOpen.isEmpty())
        flow.openFile(line.fileToOpen);
    return app.exec();
}
