/*
 * Runs an export from the command line: options are read into settings, the script is loaded,
 * CheckExport looks at the plan, and RunExport does the work. Notes and the plan are printed
 * before the export begins, and progress goes to standard error. A signal only sets a shared flag,
 * which is looked at once before the export and is handed to RunExport as its cancel flag.
 * Failures return 1, an interruption 128 plus the signal's number.
 */
#include "app/exportcommand.h"

#include "app/commandline.h"
#include "app/exportoptions.h"

#include "core/io/terminaltext.h"
#include "core/model/script.h"
#include "core/model/scriptloader.h"
#include "core/model/soundfilename.h"
#include "core/style/scriptstyle.h"
#include "export/exporter.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace rollvane {

namespace {
// Errors in the arguments come before OUT is known; the message then names the option instead.
int Fail(const QString& out, const QString& what) {
    PrintFailure(out.isEmpty() ? QStringLiteral("--export") : out, what);
    return 1;
}

// SIGINT and SIGTERM stop the export as its Cancel does, so that the temporary output is
// removed; a second one ends the program at once.
std::atomic<bool> Interrupted{false};
volatile std::sig_atomic_t InterruptSignal = 0;

void OnInterrupt(int signal) {
    // The number is stored before the flag is raised, so whoever sees the flag set also finds
    // which signal it was.
    InterruptSignal = signal;
    Interrupted = true;
    std::signal(signal, SIG_DFL);
}

void CatchInterrupts() {
    struct sigaction action = {};
    action.sa_handler = &OnInterrupt;
    sigemptyset(&action.sa_mask);
    // System calls that a signal breaks into are restarted where the system allows it, instead of
    // failing with EINTR; stopping is left to the flag.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int FailInterrupted(const QString& out) {
    const int signal = InterruptSignal;
    Fail(out, CommandLine::tr("stopped by %1; nothing was written")
                  .arg(signal == SIGTERM ? QStringLiteral("SIGTERM") : QStringLiteral("SIGINT")));
    // Follows the shell's convention: SIGINT (2) gives 130 and SIGTERM (15) gives 143. If no
    // number was recorded, SIGINT is assumed.
    return 128 + (signal ? signal : SIGINT);
}

} // namespace

int RunExportCommand(const QStringList& arguments) {
    // Installed first, so a signal during parsing, loading or checking is remembered and acted on
    // just before RunExport.
    CatchInterrupts();
    QCommandLineParser parser;
    const QCommandLineOption exportOption(QStringLiteral("export"));
    parser.addOption(exportOption);
    const ExportOptions options;
    options.addTo(parser);
    if (!parser.parse(WithHoldValues(arguments)))
        return Fail(QString(), parser.errorText());
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 2)
        return Fail(QString(), CommandLine::tr("--export needs SCRIPT and OUT"));
    const QString scriptPath = positional.at(0);
    ExportSettings settings;
    settings.output = positional.at(1);
    const QString& out = settings.output;
    if (const Result read = ReadExportOptions(parser, options, settings); !read)
        return Fail(out, read.error());
    settings.scriptFolder = SoundFolderOf(scriptPath);
    settings.scriptFile = scriptPath;
    // The format's own default rate (a GIF keeps its frame times in hundredths of a second).
    if (ExportFormat format; !parser.isSet(options.fps) && FormatOfOutput(out, format).ok())
        settings.rate = {FormatInfo(format).defaultRate, 1};

    Script script;
    if (const Result loaded = LoadScript(scriptPath, script); !loaded)
        return Fail(
            out, QStringLiteral("%1: %2").arg(Shortened(SourceName(scriptPath)), loaded.error()));
    InstallFontSubstitutions();

    const ResultOf<ExportCheck> check = CheckExport(script, settings);
    if (!check)
        return Fail(out, check.error());
    for (const QString& note : check->notes)
        PrintLine(note);
    PrintLine(out + QStringLiteral(": ") + DescribePlan(check->plan));

    // Progress rewrites one line with a carriage return, which would only clutter a file or a
    // pipe, so it is shown on a terminal alone.
    const bool terminal = isatty(STDERR_FILENO);
    bool progressShown = false;
    if (Interrupted)
        return FailInterrupted(out);
    const Result result = RunExport(
        script, settings,
        [&](const ExportProgress& p) {
            if (!terminal)
                return;
            std::fprintf(stderr, "\r%3d%%  %5.1f frames/s  %4.0f s left ", p.done * 100 / p.total,
                         p.framesPerSecond, p.secondsLeft);
            std::fflush(stderr);
            progressShown = true;
        },
        &Interrupted);
    // The progress line has no line end of its own; without this the next message would start in
    // the middle of it.
    if (progressShown)
        std::fprintf(stderr, "\n");
    // Tested before the general failure, so that an interrupted export returns the signal's exit
    // code and not 1.
    if (result.cancelled())
        return FailInterrupted(out);
    if (!result)
        return Fail(out, result.error());
    return 0;
}

} // namespace rollvane
