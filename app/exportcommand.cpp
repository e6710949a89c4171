#include "app/exportcommand.h"

#include "core/model/script.h"
#include "core/model/scriptloader.h"
#include "core/model/terminaltext.h"
#include "core/style/scriptstyle.h"
#include "export/exporter.h"

#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace rollvane {

namespace {
int Fail(const QString& out, const QString& what) {
    PrintFailure(out.isEmpty() ? QStringLiteral("--export") : out, what);
    return 1;
}
} // namespace

void PrepareExportProcess() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

int RunExportCommand(const ExportRequest& request) {
    const QString& scriptPath = request.script;
    ExportSettings settings;
    settings.output = request.out;
    const QString& out = settings.output;

    Result parsed;
    if (request.size && !(parsed = ParseFrameSize(*request.size, settings.size)))
        return Fail(out, parsed.error());
    if (request.fps && !(parsed = ParseFrameRate(*request.fps, settings.rate)))
        return Fail(out, parsed.error());
    if (request.duration && request.fitSound)
        return Fail(out, QStringLiteral("--duration and --fit-sound cannot both be given"));
    if (request.duration) {
        settings.motion = ExportMotion::Duration;
        if (!(parsed = ParseDuration(*request.duration, settings.durationSeconds)))
            return Fail(out, parsed.error());
    }
    if (request.fitSound)
        settings.motion = ExportMotion::FitSound;
    if (request.background && !(parsed = ParseBackground(*request.background, settings.background)))
        return Fail(out, parsed.error());
    settings.sound = !request.noSound;
    settings.scriptFolder = QFileInfo(scriptPath).absolutePath();
    // A GIF keeps its frame times in hundredths of a second.
    if (ExportFormat format;
        !request.fps && FormatOfOutput(out, format).ok() && format == ExportFormat::Gif)
        settings.rate = {25, 1};

    Script script;
    if (const Result loaded = LoadScript(scriptPath, script); !loaded)
        return Fail(out, QStringLiteral("%1: %2").arg(SourceName(scriptPath), loaded.error()));
    InstallFontSubstitutions();

    const ExportCheck check = CheckExport(script, settings);
    if (!check.error.isEmpty())
        return Fail(out, check.error);
    for (const QString& note : check.notes)
        PrintLine(note);
    PrintLine(out + QStringLiteral(": ") + DescribePlan(check.plan));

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
