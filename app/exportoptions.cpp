/*
 * Holds the shared handling of the options that describe an export's frames, used by both the
 * export and the check. WithHoldValues must run on the arguments before the parser sees them,
 * because --hold is declared with a value and a bare one would be an error or swallow the next
 * name. ReadExportOptions then copies the options that were given into the settings and stops at
 * the first bad one, so after a failure the settings may be partly filled.
 */
#include "app/exportoptions.h"

namespace rollvane {

const QString HoldToTheEnd = QStringLiteral("rest");

void ExportOptions::addTo(QCommandLineParser& parser) const {
    parser.addOptions(all());
}

QStringList WithHoldValues(const QStringList& arguments) {
    QStringList out;
    for (int i = 0; i < arguments.size(); ++i) {
        // Only the bare form is rewritten; "--hold=5" is passed on as it is, which makes it
        // harmless to apply this function twice.
        if (arguments.at(i) != u"--hold") {
            out << arguments.at(i);
            continue;
        }
        bool number = false;
        if (i + 1 < arguments.size())
            arguments.at(i + 1).toDouble(&number);
        // "--hold 5 a.txt" becomes "--hold=5 a.txt", the increment consuming the number. "--hold
        // a.txt" becomes "--hold=rest a.txt", so the name stays a positional argument.
        out << QStringLiteral("--hold=") + (number ? arguments.at(++i) : HoldToTheEnd);
    }
    return out;
}

Result ReadExportOptions(const QCommandLineParser& parser, const ExportOptions& options,
                         ExportSettings& settings) {
    // Reused by the conditions below: the left side is tested first, so a value is parsed only
    // when its option was given, and otherwise the caller's setting stands.
    Result parsed;
    if (parser.isSet(options.size) &&
        !(parsed = ParseFrameSize(parser.value(options.size), settings.size)))
        return parsed;
    if (parser.isSet(options.fps) &&
        !(parsed = ParseFrameRate(parser.value(options.fps), settings.rate)))
        return parsed;
    if (parser.isSet(options.duration) && parser.isSet(options.fitSound))
        return Result::Failure(
            ExportOptions::tr("--duration and --fit-sound cannot both be given"));
    if (parser.isSet(options.duration)) {
        settings.motion = ExportMotion::Duration;
        if (!(parsed = ParseDuration(parser.value(options.duration), settings.durationSeconds)))
            return parsed;
    }
    if (parser.isSet(options.fitSound))
        settings.motion = ExportMotion::FitSound;
    // Must come after --duration and --fit-sound, since a hold for the rest is accepted only once
    // one of them has changed the motion from PlayerSpeed.
    if (parser.isSet(options.hold)) {
        const QString value = parser.value(options.hold);
        if (value == HoldToTheEnd) {
            if (settings.motion == ExportMotion::PlayerSpeed)
                return Result::Failure(ExportOptions::tr(
                    "--hold without SECONDS needs --duration or --fit-sound to fill"));
            settings.hold = ExportHold::Rest;
        } else {
            settings.hold = ExportHold::Seconds;
            // ParseDuration serves three options, so the message is given the option's name here
            // and for --fade-out.
            if (!(parsed = ParseDuration(value, settings.holdSeconds)))
                return Result::Failure(ExportOptions::tr("--hold: ") + parsed.error());
        }
    }
    if (parser.isSet(options.fadeOut) &&
        !(parsed = ParseDuration(parser.value(options.fadeOut), settings.fadeOutSeconds)))
        return Result::Failure(ExportOptions::tr("--fade-out: ") + parsed.error());
    if (parser.isSet(options.background) &&
        !(parsed = ParseBackground(parser.value(options.background), settings.background)))
        return parsed;
    // Unlike the settings above, this one is set on each call, whatever the caller had put there.
    settings.sound = !parser.isSet(options.noSound);
    if (parser.isSet(options.interlaced)) {
        // Only these two exact spellings are taken; "TFF" is refused, and the message quotes it.
        const QString order = parser.value(options.interlaced);
        if (order == u"tff")
            settings.fields = ExportFields::TopFirst;
        else if (order == u"bff")
            settings.fields = ExportFields::BottomFirst;
        else
            return Result::Failure(
                ExportOptions::tr("--interlaced takes tff (top field first) or bff, not \"%1\"")
                    .arg(order));
    }
    return {};
}

} // namespace rollvane
