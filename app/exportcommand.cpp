#include "app/exportcommand.h"

#include "core/model/script.h"
#include "core/model/scriptfile.h"
#include "core/model/scriptjson.h"
#include "core/model/soundfilename.h"
#include "core/model/terminaltext.h"
#include "core/style/scriptstyle.h"
#include "export/exporter.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace rollvane {

namespace {
int Fail(const QString& out, const QString& what) {
    // One line, whatever the names or the script hold.
    std::fprintf(stderr, "rollvane: %s\n",
                 TerminalLine((out.isEmpty() ? QStringLiteral("--export") : out) +
                              QStringLiteral(": ") + what)
                     .constData());
    return 1;
}

Result LoadScript(const QString& path, Script& script) {
    if (QFileInfo(path).suffix().compare(QStringLiteral("json"), Qt::CaseInsensitive) == 0) {
        QByteArray bytes;
        if (Result read = ReadWholeFile(path, bytes, MaxScriptJsonBytes); !read)
            return read;
        return ReadScriptJson(bytes, script);
    }
    return LoadScriptFile(path, script);
}
} // namespace

void PrepareExportProcess() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", TerminalLine(message).constData());
    });
}

int RunExportCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption exportOption(QStringLiteral("export"));
    const QCommandLineOption size(QStringLiteral("size"), QString(), QStringLiteral("WxH"));
    const QCommandLineOption fps(QStringLiteral("fps"), QString(), QStringLiteral("RATE"));
    const QCommandLineOption duration(QStringLiteral("duration"), QString(),
                                      QStringLiteral("SECONDS"));
    const QCommandLineOption fitSound(QStringLiteral("fit-sound"));
    const QCommandLineOption background(QStringLiteral("background"), QString(),
                                        QStringLiteral("black|transparent"));
    const QCommandLineOption noSound(QStringLiteral("no-sound"));
    parser.addOptions({exportOption, size, fps, duration, fitSound, background, noSound});
    if (!parser.parse(arguments))
        return Fail(QString(), parser.errorText());
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 2)
        return Fail(QString(), QStringLiteral("--export needs SCRIPT and OUT"));
    const QString scriptPath = positional.at(0);
    ExportSettings settings;
    settings.output = positional.at(1);
    const QString& out = settings.output;

    Result parsed;
    if (parser.isSet(size) && !(parsed = ParseFrameSize(parser.value(size), settings.size)))
        return Fail(out, parsed.error());
    if (parser.isSet(fps) && !(parsed = ParseFrameRate(parser.value(fps), settings.rate)))
        return Fail(out, parsed.error());
    if (parser.isSet(duration) && parser.isSet(fitSound))
        return Fail(out, QStringLiteral("--duration and --fit-sound cannot both be given"));
    if (parser.isSet(duration)) {
        settings.motion = ExportMotion::Duration;
        if (!(parsed = ParseDuration(parser.value(duration), settings.durationSeconds)))
            return Fail(out, parsed.error());
    }
    if (parser.isSet(fitSound))
        settings.motion = ExportMotion::FitSound;
    if (parser.isSet(background) &&
        !(parsed = ParseBackground(parser.value(background), settings.background)))
        return Fail(out, parsed.error());
    settings.sound = !parser.isSet(noSound);
    settings.scriptFolder = SoundFolderOf(scriptPath);
    // A GIF keeps its frame times in hundredths of a second.
    if (ExportFormat format;
        !parser.isSet(fps) && FormatOfOutput(out, format).ok() && format == ExportFormat::Gif)
        settings.rate = {25, 1};

    Script script;
    if (const Result loaded = LoadScript(scriptPath, script); !loaded)
        return Fail(out, QStringLiteral("%1: %2").arg(scriptPath, loaded.error()));
    InstallFontSubstitutions();

    const ExportCheck check = CheckExport(script, settings);
    if (!check.error.isEmpty())
        return Fail(out, check.error);
    for (const QString& note : check.notes)
        std::printf("%s\n", qUtf8Printable(note));
    std::printf("%s: %s\n", qUtf8Printable(out), qUtf8Printable(DescribePlan(check.plan)));
    std::fflush(stdout);

    const bool terminal = isatty(STDERR_FILENO);
    bool progressShown = false;
    const ExportResult result = RunExport(script, settings, [&](const ExportProgress& p) {
        if (!terminal)
            return;
        std::fprintf(stderr, "\r%3d%%  %5.1f frames/s  %4.0f s left ", p.done * 100 / p.total,
                     p.framesPerSecond, p.secondsLeft);
        std::fflush(stderr);
        progressShown = true;
    });
    if (progressShown)
        std::fprintf(stderr, "\n");
    if (!result.error.isEmpty())
        return Fail(out, result.error);
    return 0;
}

} // namespace rollvane
