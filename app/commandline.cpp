#include "app/commandline.h"

#include "core/model/scriptfile.h"
#include "core/model/scriptjson.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <unistd.h>

namespace rollvane {

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Rollvane writes and plays film-style credits rolls."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption convertOption(
        QStringLiteral("convert"),
        QStringLiteral("Convert script IN to OUT without opening a window. A .json side is "
                       "JSON, any other a script file. IN - reads standard input (JSON when "
                       "it starts with {), OUT - writes the script file to standard output."));
    parser.addOption(convertOption);
    const QCommandLineOption presentOption(
        QStringLiteral("present"),
        QStringLiteral("Present SCRIPT full screen (Escape ends it and the program)."),
        QStringLiteral("SCRIPT"));
    parser.addOption(presentOption);
    const QCommandLineOption screenOption(
        QStringLiteral("screen"),
        QStringLiteral("With --present: the screen to fill, 1 for the first (by default "
                       "one the editor would not be on)."),
        QStringLiteral("N"));
    parser.addOption(screenOption);
    const QCommandLineOption holdOption(
        QStringLiteral("hold"),
        QStringLiteral("With --present: the last area stops centred and holds until Escape "
                       "(End goes to it). With --export and --check: --hold [SECONDS]."));
    parser.addOption(holdOption);
    // Run by RunExportCommand before this parser sees the line; listed here for --help.
    parser.addOption(QCommandLineOption(
        QStringLiteral("export"),
        QStringLiteral("Export SCRIPT to OUT without a display: .mp4, .mov, .webm, .gif, or a "
                       "folder or %04d name for PNG images. Options: --size WxH, --fps RATE, "
                       "--duration SECONDS or --fit-sound, --background black|transparent, "
                       "--hold [SECONDS], --fade-out SECONDS, --no-sound. Frames up to "
                       "8192x8192 (.mp4: 8192x4352, the most H.264 holds).")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("check"),
        QStringLiteral("Check SCRIPT for delivery without a display: lines cut off, text too "
                       "small, too fast or too dark, ink outside the title-safe area, letters "
                       "no font draws, for the frames --export would make with the same "
                       "options. Exits 0 when clean, 3 with warnings, 1 on an error.")));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Script file to open (with --convert: IN OUT)."),
                                 QStringLiteral("[FILE]"));
    CommandLine result;
    using Action = CommandLine::Action;
    auto usageError = [&result](const QString& text) {
        result.action = Action::UsageError;
        result.text = text;
        return result;
    };
    // Not process(): it prints and ends the process itself, and its message would repeat
    // an unknown option to the terminal as typed.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"))) {
        result.action = Action::ShowHelp;
        result.text = parser.helpText();
        return result;
    }
    if (parser.isSet(versionOption)) {
        result.action = Action::ShowVersion;
        result.text = QCoreApplication::applicationName() + QLatin1Char(' ') +
                      QCoreApplication::applicationVersion() + QLatin1Char('\n');
        return result;
    }

    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(screenOption) && !parser.isSet(presentOption))
        return usageError(QStringLiteral("--screen goes with --present"));
    if (parser.isSet(holdOption) && !parser.isSet(presentOption))
        return usageError(QStringLiteral("--hold goes with --present, --export or --check"));
    if (parser.isSet(presentOption)) {
        if (parser.isSet(convertOption) || !positional.isEmpty())
            return usageError(QStringLiteral("--present takes one SCRIPT and nothing else"));
        result.action = Action::Present;
        result.presentScript = parser.value(presentOption);
        result.holdCard = parser.isSet(holdOption);
        if (parser.isSet(screenOption)) {
            bool ok = false;
            result.screen = parser.value(screenOption).toInt(&ok);
            if (!ok || result.screen < 1)
                return usageError(
                    QStringLiteral("--screen needs a screen number, 1 for the first"));
        }
    } else if (parser.isSet(convertOption)) {
        if (positional.size() != 2)
            return usageError(QStringLiteral("--convert needs IN and OUT"));
        result.action = Action::Convert;
        result.convertIn = positional.at(0);
        result.convertOut = positional.at(1);
    } else if (positional.size() > 1) {
        return usageError(QStringLiteral("only one FILE can be opened"));
    } else if (positional.size() == 1) {
        result.fileToOpen = positional.at(0);
    }
    return result;
}

namespace {

const QString StandardStream = QStringLiteral("-");

bool isJson(const QString& path) {
    return QFileInfo(path).suffix().compare(QStringLiteral("json"), Qt::CaseInsensitive) == 0;
}

// Standard input is JSON when its first character that is not white space is "{"; a
// script file starts with its area count.
bool looksLikeJson(const QByteArray& bytes) {
    for (const char c : bytes) {
        if (c == '{')
            return true;
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return false;
}

Result readInput(const QString& in, Script& script) {
    QByteArray bytes;
    bool json = isJson(in);
    if (in == StandardStream) {
        if (Result read = ReadWholeStream(STDIN_FILENO, bytes, MaxScriptJsonBytes); !read)
            return read;
        json = looksLikeJson(bytes);
    } else if (Result read =
                   ReadWholeFile(in, bytes, json ? MaxScriptJsonBytes : MaxScriptFileBytes);
               !read) {
        return read;
    }
    return json ? ReadScriptJson(bytes, script) : ReadScriptBytes(bytes, script);
}

} // namespace

Result ConvertScript(const QString& in, const QString& out) {
    // Read and check the whole input before OUT is touched.
    Script script;
    if (Result read = readInput(in, script); !read)
        return read;

    QByteArray bytes;
    if (out == StandardStream) {
        Result written = WriteScriptBytes(script, bytes);
        if (written)
            written = WriteWholeStream(STDOUT_FILENO, bytes);
        if (!written)
            return Result::Failure(
                QStringLiteral("cannot write standard output: %1").arg(written.error()));
        return {};
    }
    Result written = isJson(out) ? WriteScriptJson(script, bytes) : WriteScriptBytes(script, bytes);
    if (written)
        written = WriteWholeFile(out, bytes);
    if (!written)
        return Result::Failure(QStringLiteral("cannot write %1: %2").arg(out, written.error()));
    return {};
}

} // namespace rollvane
