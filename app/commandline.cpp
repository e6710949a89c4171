/*
 * Turns the argument list into one CommandLine value that says which action to run and with which
 * files. Qt's own options are dropped first, a bare --hold gets an explicit value, and one parser
 * then reads the whole line. Help and version are answered before the rules between options are
 * checked, and after those each command checks its own operands. Nothing is printed here: a
 * mistake comes back as the UsageError action with its text. For export and check the cleaned line
 * is passed on, and the command parses it again.
 */
#include "app/commandline.h"

#include "app/exportoptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace rollvane {

namespace {

// Qt's own options, which its application object takes from the command line.
bool isQtOption(const QString& argument, bool* takesValue) {
    // These take their value from the next argument unless it is joined on with "=".
    static const QStringList withValue = {QStringLiteral("platform"),
                                          QStringLiteral("platformpluginpath"),
                                          QStringLiteral("platformtheme"),
                                          QStringLiteral("plugin"),
                                          QStringLiteral("qwindowgeometry"),
                                          QStringLiteral("qwindowicon"),
                                          QStringLiteral("qwindowtitle"),
                                          QStringLiteral("display"),
                                          QStringLiteral("geometry"),
                                          QStringLiteral("title"),
                                          QStringLiteral("name"),
                                          QStringLiteral("style"),
                                          QStringLiteral("stylesheet"),
                                          QStringLiteral("session")};
    static const QStringList flags = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                      QStringLiteral("nograb"), QStringLiteral("dograb"),
                                      QStringLiteral("sync")};
    // A lone "-" stands for a standard stream and "--" ends the options, so neither can be an
    // option of Qt's.
    if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-") ||
        argument == QLatin1String("--"))
        return false;
    // One dash or two give the same name: "-platform" and "--platform" both become "platform".
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf(QLatin1Char('='));
    const bool inline_ = equals >= 0;
    // For "-style=fusion" the name is "style=fusion" with the sign at 5, so it is cut to "style";
    // the value came along, and the caller has no further argument to skip.
    if (inline_)
        name.truncate(equals);
    if (withValue.contains(name)) {
        *takesValue = !inline_;
        return true;
    }
    *takesValue = false;
    // A flag written with a value, such as "--sync=1", does not count as Qt's and stays in the
    // line for the parser to judge.
    return !inline_ && flags.contains(name);
}

// Copies the arguments in order, leaving out Qt's options together with their values. The parser
// would otherwise report them as unknown, or take a value such as "xcb" for a file name.
QStringList withoutQtOptions(const QStringList& arguments) {
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--")) { // the rest are names
            // The "--" itself is copied too, because the parser needs it to read what follows as
            // names.
            kept += arguments.mid(i);
            break;
        }
        bool takesValue = false;
        // Argument 0 is the program's name, which the parser expects first, so it is kept whatever
        // it looks like.
        if (i > 0 && isQtOption(arguments.at(i), &takesValue)) {
            // Steps over the separate value as well. When the option is the last argument there is
            // none, and the index merely passes the end and stops the loop.
            i += takesValue ? 1 : 0;
            continue;
        }
        kept << arguments.at(i);
    }
    return kept;
}

} // namespace

// main checks these names before anything runs, so an action that gains a file name needs it
// listed here. Help, version and usage errors fall to the default and give an empty list.
QStringList CommandLine::paths() const {
    switch (action) {
    case Action::Edit:
        return fileToOpen.isEmpty() ? QStringList{} : QStringList{fileToOpen};
    case Action::Convert:
        return {convertIn, convertOut};
    case Action::Export:
    case Action::Check:
        return commandPaths;
    case Action::Present:
        return {presentScript};
    default:
        return {};
    }
}

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        CommandLine::tr("Rollvane writes and plays film-style credits rolls."));
    // Qt's own help and version options, with their words in the program's translations
    // (Qt's French lacks some).
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        CommandLine::tr("Displays help on commandline options."));
    const QCommandLineOption helpAllOption(
        QStringLiteral("help-all"),
        CommandLine::tr("Displays help including Qt specific options."));
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           CommandLine::tr("Displays version information."));
    // The help text lists options in the order they are added, here and in the calls below, so
    // moving a call changes what the user sees.
    parser.addOptions({helpOption, helpAllOption, versionOption});
    const QCommandLineOption convertOption(
        QStringLiteral("convert"),
        CommandLine::tr("Convert script IN to OUT without opening a window. A .json side is "
                        "JSON, any other a script file. IN - reads standard input (JSON when "
                        "it starts with {), OUT - writes the script file to standard output."));
    const QCommandLineOption presentOption(
        QStringLiteral("present"),
        CommandLine::tr("Present SCRIPT (a script file or its JSON) full screen (Escape ends it "
                        "and the program)."),
        QStringLiteral("SCRIPT"));
    const QCommandLineOption screenOption(
        QStringLiteral("screen"),
        CommandLine::tr("With --present: the screen to fill, 1 for the first (by default "
                        "one the editor would not be on)."),
        QStringLiteral("N"));
    const QCommandLineOption exportOption(
        QStringLiteral("export"),
        CommandLine::tr("Export SCRIPT OUT without a display: .mp4, .mov, .webm, .gif, or a "
                        "folder or %04d name for PNG images. Frames up to 8192x8192 (.mp4: "
                        "8192x4352, the most H.264 holds)."));
    const QCommandLineOption checkOption(
        QStringLiteral("check"),
        CommandLine::tr("Check SCRIPT for delivery without a display: lines cut off, text too "
                        "small, too fast or too dark, ink outside the title-safe area, letters "
                        "no font draws, for the frames --export would make with the same "
                        "options. Exits 0 when clean, 3 with warnings, 1 on an error."));
    parser.addOptions({convertOption, exportOption, checkOption});
    const ExportOptions frameOptions;
    frameOptions.addTo(parser);
    parser.addOptions({presentOption, screenOption});
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        CommandLine::tr("Script file to open (with --convert: IN OUT; with --export: SCRIPT "
                        "OUT; with --check: SCRIPT)."),
        QStringLiteral("[FILE]"));
    CommandLine result;
    using Action = CommandLine::Action;
    // Overwrites the action, so a mistake found after a command was chosen still wins. Fields
    // filled before that keep their values, and callers should go by the action first.
    auto usageError = [&result](const QString& text) {
        result.action = Action::UsageError;
        result.text = text;
        return result;
    };
    // Not process(): it prints and ends the process itself, and its message would repeat
    // an unknown option to the terminal as typed.
    const QStringList ours = WithHoldValues(withoutQtOptions(arguments));
    if (!parser.parse(ours))
        return usageError(parser.errorText());
    // Help comes before version and before the checks on combinations, so "--help --export
    // --check" shows the help instead of an error.
    if (parser.isSet(helpOption) || parser.isSet(helpAllOption)) {
        result.action = Action::ShowHelp;
        // The usage line names the program as the user calls it, not by the path it was
        // started with (the parser's name for it, before or after the application object).
        result.text = parser.helpText();
        const QString started = QCoreApplication::instance() && !arguments.isEmpty()
                                    ? QCoreApplication::arguments().value(0)
                                    : QStringLiteral("<executable_name>");
        // Only the first match is replaced, the one in the usage line. The test for an empty name
        // matters because an empty string is found at position 0, and the program's name would
        // then be inserted in front of the text.
        if (const qsizetype at = result.text.indexOf(started); at >= 0 && !started.isEmpty())
            result.text.replace(at, started.size(), QCoreApplication::applicationName());
        return result;
    }
    if (parser.isSet(versionOption)) {
        result.action = Action::ShowVersion;
        result.text = QCoreApplication::applicationName() + QLatin1Char(' ') +
                      QCoreApplication::applicationVersion() + QLatin1Char('\n');
        return result;
    }

    const QStringList positional = parser.positionalArguments();
    // Each term is 0 or 1, so the sum counts different commands: "--check --check" gives 1 and
    // passes, "--check --export" gives 2 and is refused.
    const int commands = int(parser.isSet(convertOption)) + int(parser.isSet(exportOption)) +
                         int(parser.isSet(checkOption)) + int(parser.isSet(presentOption));
    if (commands > 1)
        return usageError(
            CommandLine::tr("--convert, --export, --check and --present go one at a time"));
    if (parser.isSet(screenOption) && !parser.isSet(presentOption))
        return usageError(CommandLine::tr("--screen goes with --present"));
    // --hold is the one frame option that --present accepts too, so it has its own test and
    // message ahead of the loop below.
    if (parser.isSet(frameOptions.hold) && !parser.isSet(presentOption) &&
        !parser.isSet(exportOption) && !parser.isSet(checkOption))
        return usageError(CommandLine::tr("--hold goes with --present, --export or --check"));
    // Refuses the other frame options when neither --export nor --check is given. --hold is let
    // through with --present; it is recognised by its names because QCommandLineOption has no
    // comparison of its own.
    if (!parser.isSet(exportOption) && !parser.isSet(checkOption))
        for (const QCommandLineOption& o : frameOptions.all())
            if (parser.isSet(o) &&
                !(o.names() == frameOptions.hold.names() && parser.isSet(presentOption)))
                return usageError(
                    CommandLine::tr("--%1 goes with --export or --check").arg(o.names().first()));

    if (parser.isSet(presentOption)) {
        // SCRIPT is the value of --present itself, not a positional argument, so a positional here
        // is one name too many.
        if (!positional.isEmpty())
            return usageError(CommandLine::tr("--present takes one SCRIPT and nothing else"));
        result.action = Action::Present;
        result.presentScript = parser.value(presentOption);
        // The presentation holds until Escape: --hold takes no SECONDS there.
        if (parser.isSet(frameOptions.hold) && parser.value(frameOptions.hold) != HoldToTheEnd)
            return usageError(CommandLine::tr("--hold takes no SECONDS with --present"));
        // WithHoldValues has turned a bare --hold into HoldToTheEnd, which passes the test above,
        // while "--hold 5" arrives as "5" and has been refused.
        result.holdCard = parser.isSet(frameOptions.hold);
        if (parser.isSet(screenOption)) {
            bool ok = false;
            // "two" fails the conversion, and "0" and "-1" fail the range test. Without --screen
            // the field keeps its 0, which leaves the choice of screen to the presentation.
            result.screen = parser.value(screenOption).toInt(&ok);
            if (!ok || result.screen < 1)
                return usageError(
                    CommandLine::tr("--screen needs a screen number, 1 for the first"));
        }
    } else if (parser.isSet(convertOption)) {
        // Both names are required; there is no default for OUT, and standard output has to be
        // asked for with "-".
        if (positional.size() != 2)
            return usageError(CommandLine::tr("--convert needs IN and OUT"));
        result.action = Action::Convert;
        result.convertIn = positional.at(0);
        result.convertOut = positional.at(1);
    } else if (parser.isSet(exportOption) || parser.isSet(checkOption)) {
        const bool exporting = parser.isSet(exportOption);
        if (positional.size() != (exporting ? 2 : 1))
            return usageError(exporting ? CommandLine::tr("--export needs SCRIPT and OUT")
                                        : CommandLine::tr("--check needs one SCRIPT"));
        result.action = exporting ? Action::Export : Action::Check;
        // Kept beside the argument line so that paths() can name the files without parsing again.
        result.commandPaths = positional;
        // The command reads its options again from the same line, with the same table.
        result.commandArguments = ours;
    } else if (positional.size() > 1) {
        return usageError(CommandLine::tr("only one FILE can be opened"));
    } else if (positional.size() == 1) {
        // With no command and no name the result stays as it was made: the Edit action with an
        // empty fileToOpen.
        result.fileToOpen = positional.at(0);
    }
    return result;
}

} // namespace rollvane
