#pragma once
// The options that say what frames a roll is made in, shared by --export and --check:
// --size, --fps, --duration or --fit-sound, --hold [SECONDS], --fade-out, --background,
// --no-sound, --interlaced tff|bff. Their SCRIPT is loaded by LoadScript
// (core/model/scriptloader.h).

#include "core/model/result.h"
#include "export/exportsettings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

namespace rollvane {

struct Script;

struct ExportOptions {
    Q_DECLARE_TR_FUNCTIONS(rollvane::ExportOptions)
public:
    QCommandLineOption size{QStringLiteral("size"),
                            tr("With --export or --check: the frame size (1920x1080)."),
                            QStringLiteral("WxH")};
    QCommandLineOption fps{QStringLiteral("fps"),
                           tr("With --export or --check: frames per second (30; a GIF "
                              "25)."),
                           QStringLiteral("RATE")};
    QCommandLineOption duration{QStringLiteral("duration"),
                                tr("With --export or --check: the running time, met "
                                   "exactly."),
                                QStringLiteral("SECONDS")};
    QCommandLineOption fitSound{QStringLiteral("fit-sound"),
                                tr("With --export or --check: the running time of the "
                                   "script's sound file.")};
    QCommandLineOption hold{QStringLiteral("hold"),
                            tr("With --export or --check: hold the last area centred "
                               "for SECONDS, or alone for what the running time "
                               "leaves. With --present (alone): the last area stops "
                               "centred and holds until Escape (End goes to it)."),
                            QStringLiteral("SECONDS")};
    QCommandLineOption fadeOut{QStringLiteral("fade-out"),
                               tr("With --export or --check: fade picture and sound "
                                  "out over SECONDS at the end."),
                               QStringLiteral("SECONDS")};
    QCommandLineOption background{QStringLiteral("background"),
                                  tr("With --export or --check: black or "
                                     "transparent."),
                                  QStringLiteral("black|transparent")};
    QCommandLineOption noSound{QStringLiteral("no-sound"),
                               tr("With --export: leave the sound out.")};
    QCommandLineOption interlaced{QStringLiteral("interlaced"),
                                  tr("With --export or --check: interlaced frames, "
                                     "top or bottom field first (.mov and .mp4 at "
                                     "25, 29.97 or 30 fps)."),
                                  QStringLiteral("tff|bff")};
    void addTo(QCommandLineParser& parser) const;
    QList<QCommandLineOption> all() const {
        return {size, fps, duration, fitSound, hold, fadeOut, background, noSound, interlaced};
    }
};

// "--hold" takes its seconds only when a number follows it; alone it holds for what the
// running time leaves. The arguments with that made explicit, for the parser.
QStringList WithHoldValues(const QStringList& arguments);
// The value WithHoldValues gives a --hold without SECONDS.
extern const QString HoldToTheEnd;

// Reads the options into `settings`; fails with what was wrong.
Result ReadExportOptions(const QCommandLineParser& parser, const ExportOptions& options,
                         ExportSettings& settings);

} // namespace rollvane
