#include "app/commandline.h"

#include "model/scriptfile.h"
#include "model/scriptjson.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    Script script;
    if (isJson(in)) {
        QFile file(in);
        if (file.size() > MaxScriptFileBytes)
            return QStringLiteral("the file is larger than %1 bytes").arg(MaxScriptFileBytes);
        if (!file.open(QIODevice::ReadOnly))
            return file.errorString();
        const QString error = ReadScriptJson(file.read(MaxScriptFileBytes + 1), script);
        if (!error.isEmpty())
            return error;
    } else {
        const QString error = LoadScriptFile(in, script);
        if (!error.isEmpty())
            return error;
    }
    if (!isJson(out))
        return SaveScriptFile(out, script);
    QByteArray bytes;
    QString error = WriteScriptJson(script, bytes);
    if (!error.isEmpty())
        return error;
    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("cannot write %1: %2").arg(out, file.errorString());
    return {};
}

} // namespace rollvane
