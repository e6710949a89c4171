#pragma once
// The options that say what frames a roll is made in, shared by --export and --check:
// --size, --fps, --duration or --fit-sound, --hold [SECONDS], --fade-out, --background,
// --no-sound, --interlaced tff|bff; and the one way those commands load their SCRIPT.

#include "core/model/result.h"
#include "export/exportsettings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

namespace rollvane {

struct Script;

struct ExportOptions {
    QCommandLineOption size{QStringLiteral("size"), QString(), QStringLiteral("WxH")};
    QCommandLineOption fps{QStringLiteral("fps"), QString(), QStringLiteral("RATE")};
    QCommandLineOption duration{QStringLiteral("duration"), QString(), QStringLiteral("SECONDS")};
    QCommandLineOption fitSound{QStringLiteral("fit-sound")};
    QCommandLineOption hold{QStringLiteral("hold"), QString(), QStringLiteral("SECONDS")};
    QCommandLineOption fadeOut{QStringLiteral("fade-out"), QString(), QStringLiteral("SECONDS")};
    QCommandLineOption background{QStringLiteral("background"), QString(),
                                  QStringLiteral("black|transparent")};
    QCommandLineOption noSound{QStringLiteral("no-sound")};
    QCommandLineOption interlaced{QStringLiteral("interlaced"), QString(),
                                  QStringLiteral("tff|bff")};
    void addTo(QCommandLineParser& parser) const;
};

// "--hold" takes its seconds only when a number follows it; alone it holds for what the
// running time leaves. The arguments with that made explicit, for the parser.
QStringList WithHoldValues(const QStringList& arguments);

// Reads the options into `settings`; fails with what was wrong.
Result ReadExportOptions(const QCommandLineParser& parser, const ExportOptions& options,
                         ExportSettings& settings);

// A script file or, by its .json name, its JSON.
Result LoadScriptOrJson(const QString& path, Script& script);

} // namespace rollvane
