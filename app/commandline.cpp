#include "app/commandline.h"

#include "core/model/scriptfile.h"
#include "core/model/scriptjson.h"
#include "core/model/terminaltext.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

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
    // Run by RunExportCommand before this parser sees the line; listed here for --help.
    parser.addOption(QCommandLineOption(
        QStringLiteral("export"),
        QStringLiteral("Export SCRIPT to OUT without a display: .mp4, .mov, .webm, .gif, or a "
                       "folder or %04d name for PNG images. Options: --size WxH, --fps RATE, "
                       "--duration SECONDS or --fit-sound, --background black|transparent, "
                       "--no-sound.")));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Script file to open (with --convert: IN OUT)."),
                                 QStringLiteral("[FILE]"));
    // Not process(): its message would repeat an unknown option to the terminal as typed.
    if (!parser.parse(arguments)) {
        fprintf(stderr, "rollvane: %s\n", TerminalLine(parser.errorText()).constData());
        ::exit(1);
    }
    if (parser.isSet(helpOption))
        parser.showHelp(0);
    if (parser.isSet(versionOption))
        parser.showVersion();

    CommandLine result;
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(screenOption) && !parser.isSet(presentOption)) {
        fprintf(stderr, "rollvane: --screen goes with --present\n");
        ::exit(1);
    }
    if (parser.isSet(presentOption)) {
        if (parser.isSet(convertOption) || !positional.isEmpty()) {
            fprintf(stderr, "rollvane: --present takes one SCRIPT and nothing else\n");
            ::exit(1);
        }
        result.present = true;
        result.presentScript = parser.value(presentOption);
        if (parser.isSet(screenOption)) {
            bool ok = false;
            result.screen = parser.value(screenOption).toInt(&ok);
            if (!ok || result.screen < 1) {
                fprintf(stderr, "rollvane: --screen needs a screen number, 1 for the first\n");
                ::exit(1);
            }
        }
    } else if (parser.isSet(convertOption)) {
        if (positional.size() != 2) {
            fprintf(stderr, "rollvane: --convert needs IN and OUT\n");
            ::exit(1);
        }
        result.convert = true;
        result.convertIn = positional.at(0);
        result.convertOut = positional.at(1);
    } else if (positional.size() > 1) {
        fprintf(stderr, "rollvane: only one FILE can be opened\n");
        ::exit(1);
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

QString readInput(const QString& in, Script& script) {
    QByteArray bytes;
    bool json = isJson(in);
    if (in == StandardStream) {
        if (QString error = ReadWholeStream(STDIN_FILENO, bytes, MaxScriptJsonBytes);
            !error.isEmpty())
            return error;
        json = looksLikeJson(bytes);
    } else if (QString error =
                   ReadWholeFile(in, bytes, json ? MaxScriptJsonBytes : MaxScriptFileBytes);
               !error.isEmpty()) {
        return error;
    }
    return json ? ReadScriptJson(bytes, script) : ReadScriptBytes(bytes, script);
}

} // namespace

QString ConvertScript(const QString& in, const QString& out) {
    // Read and check the whole input before OUT is touched.
    Script script;
    if (QString error = readInput(in, script); !error.isEmpty())
        return error;

    QByteArray bytes;
    if (out == StandardStream) {
        QString error = WriteScriptBytes(script, bytes);
        if (error.isEmpty())
            error = WriteWholeStream(STDOUT_FILENO, bytes);
        return error.isEmpty() ? QString()
                               : QStringLiteral("cannot write standard output: %1").arg(error);
    }
    QString error = isJson(out) ? WriteScriptJson(script, bytes) : WriteScriptBytes(script, bytes);
    if (error.isEmpty())
        error = WriteWholeFile(out, bytes);
    return error.isEmpty() ? QString() : QStringLiteral("cannot write %1: %2").arg(out, error);
}

} // namespace rollvane
