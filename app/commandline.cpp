#include "app/commandline.h"

#include "core/model/scriptfile.h"
#include "core/model/scriptjson.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace rollvane {

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Rollvane writes and plays film-style credits rolls."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption convertOption(
        QStringLiteral("convert"),
        QStringLiteral("Convert script IN to OUT without opening a window. A .json side is "
                       "JSON, any other a script file."));
    parser.addOption(convertOption);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Script file to open (with --convert: IN OUT)."),
                                 QStringLiteral("[FILE]"));
    parser.process(arguments);

    CommandLine result;
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(convertOption)) {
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
bool isJson(const QString& path) {
    return QFileInfo(path).suffix().compare(QStringLiteral("json"), Qt::CaseInsensitive) == 0;
}
} // namespace

QString ConvertScript(const QString& in, const QString& out) {
    // Read and check the whole input before OUT is touched.
    Script script;
    if (isJson(in)) {
        QByteArray bytes;
        QString error = ReadWholeFile(in, bytes);
        if (error.isEmpty())
            error = ReadScriptJson(bytes, script);
        if (!error.isEmpty())
            return error;
    } else if (QString error = LoadScriptFile(in, script); !error.isEmpty()) {
        return error;
    }

    QByteArray bytes;
    QString error = isJson(out) ? WriteScriptJson(script, bytes) : WriteScriptBytes(script, bytes);
    if (error.isEmpty())
        error = WriteWholeFile(out, bytes);
    return error.isEmpty() ? QString() : QStringLiteral("cannot write %1: %2").arg(out, error);
}

} // namespace rollvane
