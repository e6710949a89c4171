/*
 * Runs the delivery check from the command line: the arguments become export settings, the script
 * is loaded, and both go to CheckDelivery. A step that fails leaves through Fail, so it prints one
 * message and returns 1. Once a report exists it is printed on standard output, and the report
 * itself chooses the exit code.
 */
#include "app/checkcommand.h"

#include "app/commandline.h"
#include "app/exportoptions.h"
#include "core/io/terminaltext.h"
#include "core/model/script.h"
#include "core/model/scriptloader.h"
#include "core/model/soundfilename.h"
#include "core/style/scriptstyle.h"
#include "export/deliverycheck.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace rollvane {

namespace {
int Fail(const QString& subject, const QString& what) {
    PrintFailure(subject, what);
    return 1;
}
} // namespace

void PrintDeliveryReport(const DeliveryReport& report, FILE* stream) {
    for (const QString& line : report.lines())
        std::fprintf(stream, "%s\n", TerminalLine(line).constData());
    std::fflush(stream);
}

int RunCheckCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    // The option has to be declared even though its value is not read here, because the parser
    // refuses options it does not know.
    const QCommandLineOption checkOption(QStringLiteral("check"));
    parser.addOption(checkOption);
    const ExportOptions options;
    options.addTo(parser);
    // ParseCommandLine has already run the line through WithHoldValues; a second pass changes
    // nothing, since "--hold=5" no longer equals "--hold".
    if (!parser.parse(WithHoldValues(arguments)))
        return Fail(QStringLiteral("--check"), parser.errorText());
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        return Fail(QStringLiteral("--check"), CommandLine::tr("--check needs one SCRIPT"));
    const QString scriptPath = positional.at(0);
    ExportSettings settings;
    if (const Result read = ReadExportOptions(parser, options, settings); !read)
        return Fail(scriptPath, read.error());
    settings.scriptFolder = SoundFolderOf(scriptPath);

    Script script;
    if (const Result loaded = LoadScript(scriptPath, script); !loaded)
        return Fail(SourceName(scriptPath), loaded.error());
    InstallFontSubstitutions();
    const ResultOf<DeliveryReport> report = CheckDelivery(script, settings);
    if (!report)
        return Fail(scriptPath, report.error());
    PrintDeliveryReport(*report, stdout);
    return report->exitCode();
}

} // namespace rollvane
