// What every command says when it fails, run as the program itself: one line
// "rollvane: WHAT: why" whatever the names and the files hold; names that are not UTF-8
// refused by name, never taken for another; the command line read before any display is
// needed; standard input read no further than its script's limit.
//
// The names are made by the shell from bytes (printf), as a user's shell makes them: Qt
// would hold the test's own arguments as text.

#include "tests/testsupport.h"
#include "tests/wavfile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// The environment a command runs in.
enum class Platform {
    None,      // no display at all, no platform chosen: as on a server or under CI
    Offscreen, // Qt's offscreen platform, for --present
};

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A name with a window-title sequence, a bell and a line break in it.
constexpr const char HostileName[] = "\"$(printf 'e\\033]0;x\\007\\nf.rvs')\"";
constexpr const char HostileShown[] = "e\\x1b]0;x\\x07\\nf.rvs";
// Bytes that are not UTF-8 (0xFF), and what Qt would have made of them (U+FFFD).
constexpr const char RawName[] = "\"$(printf 'bad\\377.rvs')\"";
constexpr const char ReplacedName[] = "bad\xef\xbf\xbd.rvs";

// Whether `bytes` is lines that a terminal shows as they are: no control character but
// the line ends.
bool plainLines(const QByteArray& bytes) {
    for (const char c : bytes)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f)
            return false;
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Platform)

class TestCommandMessages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void oneEscapedLine_data();
    void oneEscapedLine();
    void escapedOutputLine();
    void namesThatAreNotUtf8_data();
    void namesThatAreNotUtf8();
    void linkToANameThatIsNotUtf8IsWrittenThrough();
    void currentFolderThatIsNotUtf8();
    void usageAndDisplay_data();
    void usageAndDisplay();
    void inTheUsersLanguage_data();
    void inTheUsersLanguage();
    void presentTakesJson();
    void noLineOfFfmpegs_data();
    void noLineOfFfmpegs();

private:
    // Runs `command` in /bin/sh in the test's folder, $R being the program.
    // `lang` is the locale the command runs in (LANG; LC_ALL, LC_MESSAGES and LANGUAGE
    // unset): C unless a case is about the user's language.
    Run shell(const QByteArray& command, Platform display = Platform::None,
              const QByteArray& input = {}, const QString& lang = u"C.UTF-8"_s);
    QTemporaryDir dir_;
};

void TestCommandMessages::initTestCase() {
    QVERIFY(dir_.isValid());
    QVERIFY(QFile::copy(rollvane::test::SourceDir() + u"/tests/app/fixtures/the-end.rvs"_s,
                        dir_.filePath(u"good.rvs"_s)));
    QVERIFY(QFile::copy(rollvane::test::SourceDir() + u"/tests/app/fixtures/the-end.json"_s,
                        dir_.filePath(u"good.json"_s)));
    // A script whose second record is a window-title sequence, a bell and a line break.
    QFile hostile(dir_.filePath(u"hostile.rvs"_s));
    QVERIFY(hostile.open(QIODevice::WriteOnly));
    hostile.write("1\r\n\x1b]0;x\x07\n2\r\n");
    hostile.close();
    QFile json(dir_.filePath(u"hostile.json"_s));
    QVERIFY(json.open(QIODevice::WriteOnly));
    json.write("{\"AreaCount\": \"\x1b]0;x\x07\"}");
}

Run TestCommandMessages::shell(const QByteArray& command, Platform display, const QByteArray& input,
                               const QString& lang) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {u"LC_ALL"_s, u"LC_MESSAGES"_s, u"LANGUAGE"_s})
        env.remove(name);
    env.insert(u"LANG"_s, lang);
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    if (display == Platform::None)
        env.remove(u"QT_QPA_PLATFORM"_s);
    else
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"R"_s, QStringLiteral(ROLLVANE_EXE));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir_.path());
    p.start(u"/bin/sh"_s, {u"-c"_s, QString::fromUtf8(command)});
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {-1, {}, "did not finish"};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

void TestCommandMessages::oneEscapedLine_data() {
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<Platform>("display");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray h = HostileName;
    const QByteArray shown = HostileShown;
    const QByteArray missing = ": the file cannot be opened: No such file or directory\n";
    const QByteArray record2 = ": record 2 (ScrollInterval): \"\\x1b]0;x\\x07\" is not a number\n";
    QTest::newRow("--convert, in the name")
        << "$R --convert " + h + " out.json" << Platform::None << "rollvane: " + shown + missing;
    QTest::newRow("--convert, in the file") << QByteArray("$R --convert hostile.rvs out.json")
                                            << Platform::None << "rollvane: hostile.rvs" + record2;
    QTest::newRow("--convert, in the JSON")
        << QByteArray("$R --convert hostile.json out.rvs") << Platform::None
        << QByteArray("rollvane: hostile.json: AreaCount: expected an integer, found a string\n");
    QTest::newRow("--convert, in OUT")
        << "$R --convert good.rvs " + h + "/x.json" << Platform::None
        << "rollvane: " + shown +
               "/x.json: the folder the file is in cannot be written: No such file or "
               "directory\n";
    QTest::newRow("--export, in the name")
        << "$R --export " + h + " o.mp4" << Platform::None << "rollvane: o.mp4: " + shown + missing;
    QTest::newRow("--export, in the file")
        << QByteArray("$R --export hostile.rvs o.mp4") << Platform::None
        << "rollvane: o.mp4: hostile.rvs" + record2;
    QTest::newRow("--check, in the name")
        << "$R --check " + h << Platform::None << "rollvane: " + shown + missing;
    QTest::newRow("--check, in the file") << QByteArray("$R --check hostile.rvs") << Platform::None
                                          << "rollvane: hostile.rvs" + record2;
    QTest::newRow("--present, in the name")
        << "$R --present " + h << Platform::Offscreen << "rollvane: " + shown + missing;
    QTest::newRow("--present, in the file")
        << QByteArray("$R --present hostile.rvs") << Platform::Offscreen
        << "rollvane: hostile.rvs" + record2;
    QTest::newRow("--present, in the JSON")
        << QByteArray("$R --present hostile.json") << Platform::Offscreen
        << QByteArray("rollvane: hostile.json: AreaCount: expected an integer, found a string\n");
    QTest::newRow("an unknown option")
        << QByteArray("$R --convert $(printf -- '--x\\033]0;x\\007') a b") << Platform::None
        << QByteArray("rollvane: Unknown option 'x\\x1b]0;x\\x07'.\n");
    // Read no further than a script file may be: not to the 25 MB JSON may take.
    QTest::newRow("standard input longer than a script file")
        << QByteArray("head -c 5000000 /dev/zero | tr '\\0' 1 | $R --convert - out.json")
        << Platform::None
        << QByteArray("rollvane: standard input: more than 4194304 bytes; a script file is at "
                      "most 4194304 bytes\n");
    QTest::newRow("standard input closed")
        << QByteArray("$R --convert - out.json <&-") << Platform::None
        << QByteArray("rollvane: standard input: closed: the program was started without it\n");
}

// Every command's failure is one line, escaped, through the one printer; nothing is
// written to OUT.
void TestCommandMessages::oneEscapedLine() {
    QFETCH(QByteArray, command);
    QFETCH(Platform, display);
    QFETCH(QByteArray, expected);
    const Run r = shell(command, display);
    QCOMPARE(r.err, expected);
    QCOMPARE(r.exitCode, command.contains("printf -- '--x") ? 2 : 1);
    QVERIFY(plainLines(r.err));
    QVERIFY(!QFile::exists(dir_.filePath(u"out.json"_s)));
    QVERIFY(!QFile::exists(dir_.filePath(u"out.rvs"_s)));
    QVERIFY(!QFile::exists(dir_.filePath(u"o.mp4"_s)));
}

// A successful export's plan line names OUT escaped too.
void TestCommandMessages::escapedOutputLine() {
    const Run r = shell("$R --export good.rvs " + QByteArray(HostileName) +
                        ".gif --size 64x48 --duration 0.1");
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QVERIFY2(r.out.startsWith(QByteArray(HostileShown) + ".gif: step "), r.out.constData());
    QVERIFY2(plainLines(r.out), r.out.toHex().constData());
    QCOMPARE(r.out.count('\n'), 1);
}

void TestCommandMessages::namesThatAreNotUtf8_data() {
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<Platform>("display");
    const QByteArray raw = RawName;
    QTest::newRow("FILE") << "$R " + raw << Platform::Offscreen;
    QTest::newRow("--convert IN") << "$R --convert " + raw + " out.json" << Platform::None;
    QTest::newRow("--convert OUT") << "$R --convert good.rvs " + raw << Platform::None;
    QTest::newRow("--export SCRIPT") << "$R --export " + raw + " o.gif" << Platform::None;
    QTest::newRow("--export OUT") << "$R --export good.rvs " + raw + ".gif" << Platform::None;
    QTest::newRow("--check") << "$R --check " + raw << Platform::None;
    QTest::newRow("--present") << "$R --present " + raw << Platform::Offscreen;
}

// A name Qt cannot hold exactly is refused by name, escaped; the file Qt would have taken
// it for is neither read nor written, and nothing new appears.
void TestCommandMessages::namesThatAreNotUtf8() {
    QFETCH(QByteArray, command);
    QFETCH(Platform, display);
    const QString victim = dir_.filePath(QString::fromUtf8(ReplacedName));
    QFile v(victim);
    QVERIFY(v.open(QIODevice::WriteOnly));
    v.write(
        "1\r\n100\r\n0\r\n\"\"\r\n0\r\n2\r\n\"victim\"\r\n\"Arial\"\r\n24\r\n0\r\n0\r\n0\r\n0\r\n"
        "255\r\n");
    v.close();
    const QStringList before = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden);
    const Run r = shell(command, display);
    QVERIFY2(r.err.endsWith(": the name is not valid UTF-8\n"), r.err.constData());
    QVERIFY2(r.err.startsWith("rollvane: bad\\xff.rvs"), r.err.constData());
    QCOMPARE(r.err.count('\n'), 1);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    QVERIFY(v.open(QIODevice::ReadOnly));
    QVERIFY(v.readAll().contains("\"victim\""));
    v.close();
    QVERIFY(v.remove());
}

// Where a name that is not UTF-8 comes from the system itself (a link's target), the save
// follows it by its bytes: the file written is the one the link names.
void TestCommandMessages::linkToANameThatIsNotUtf8IsWrittenThrough() {
    const Run r = shell("ln -s \"$(printf 'raw\\377.json')\" link.json && "
                        "printf x > 'raw\xef\xbf\xbd.json' && "
                        "$R --convert good.rvs link.json && "
                        "head -c 1 \"$(printf 'raw\\377.json')\" && cat 'raw\xef\xbf\xbd.json'");
    QVERIFY2(r.exitCode == 0, r.err.constData());
    // The JSON went to raw\xff.json; the U+FFFD name kept its "x".
    QCOMPARE(r.out, QByteArray("{x"));
}

// A relative name is found from the current folder, whose name Qt cannot hold either when
// it is not UTF-8: refused, naming the folder, and nothing written there.
void TestCommandMessages::currentFolderThatIsNotUtf8() {
    const Run r = shell("mkdir \"$(printf 'd\\377')\" && cd \"$(printf 'd\\377')\" && "
                        "$R --convert ../good.rvs out.json; echo \"exit $?\"; ls -A; "
                        "cd .. && rmdir \"$(printf 'd\\377')\"");
    QCOMPARE(r.err, "rollvane: " + QFile::encodeName(dir_.path()) +
                        "/d\\xff: the current folder's name is not valid UTF-8, so ../good.rvs "
                        "cannot be found from it exactly; give its full name\n");
    QCOMPARE(r.out, QByteArray("exit 1\n"));
}

void TestCommandMessages::usageAndDisplay_data() {
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("exitCode");
    const QByteArray noDisplay =
        "rollvane: no display: DISPLAY is not set, and the windows need an X11 or Wayland "
        "display\n";
    QTest::newRow("unknown option") << QByteArray("$R --frobnicate")
                                    << QByteArray("rollvane: Unknown option 'frobnicate'.\n") << 2;
    QTest::newRow("missing value")
        << QByteArray("$R --present") << QByteArray("rollvane: Missing value after '--present'.\n")
        << 2;
    QTest::newRow("--screen alone") << QByteArray("$R --screen 1")
                                    << QByteArray("rollvane: --screen goes with --present\n") << 2;
    QTest::newRow("two files") << QByteArray("$R a.rvs b.rvs")
                               << QByteArray("rollvane: only one FILE can be opened\n") << 2;
    QTest::newRow("an export option alone")
        << QByteArray("$R --fps 25 good.rvs")
        << QByteArray("rollvane: --fps goes with --export or --check\n") << 2;
    QTest::newRow("the editor") << QByteArray("$R good.rvs") << noDisplay << 1;
    QTest::newRow("--present") << QByteArray("$R --present good.rvs") << noDisplay << 1;
    QTest::newRow("a display that is not there")
        << QByteArray("DISPLAY=:79 $R --present good.rvs")
        << QByteArray("rollvane: no display: could not connect to display :79\n") << 1;
}

// The whole command line is read before a window system is asked for: a wrong line is
// one line and exit 2 without a display, and a display that cannot be had is one line
// and exit 1, never Qt's abort.
void TestCommandMessages::usageAndDisplay() {
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, expected);
    QFETCH(int, exitCode);
    ROLLVANE_REQUIRE(!QFile::exists(u"/tmp/.X11-unix/X79"_s), u"no X server on display :79"_s);
    const Run r = shell(command);
    QCOMPARE(r.err, expected);
    QCOMPARE(r.exitCode, exitCode);
    QCOMPARE(r.out, QByteArray());
}

void TestCommandMessages::inTheUsersLanguage_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QByteArray>("helpLine");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("checkLine");
    // An export that cannot write its output, DIR being the test's folder.
    QTest::addColumn<QByteArray>("exportReason");
    // How the line begins when Qt finds no window system (its reason is its own, English).
    QTest::addColumn<QByteArray>("noDisplay");
    QTest::newRow("German") << u"de_DE.UTF-8"_s
                            << QByteArray("  --convert                         Wandelt das Skript "
                                          "IN in OUT um, ohne ein")
                            << QByteArray("rollvane: --convert braucht IN und OUT\n")
                            << QByteArray("1 Warnung")
                            << QByteArray("den Ordner DIR/nowhere gibt es nicht")
                            << QByteArray("rollvane: keine Anzeige: ");
    QTest::newRow("French") << u"fr_FR.UTF-8"_s
                            << QByteArray("  --convert                         Convertit le script "
                                          "IN en OUT sans ouvrir")
                            << QByteArray("rollvane: --convert attend IN et OUT\n")
                            << QByteArray("1 avertissement")
                            << QByteArray("le dossier DIR/nowhere n'existe pas")
                            << QByteArray("rollvane: pas d'affichage: ");
    QTest::newRow("C, the original")
        << u"C.UTF-8"_s
        << QByteArray("  --convert                         Convert "
                      "script IN to OUT without opening a")
        << QByteArray("rollvane: --convert needs IN and OUT\n") << QByteArray("1 warning")
        << QByteArray("the folder DIR/nowhere does not exist")
        << QByteArray("rollvane: no display: ");
}

// The command line speaks the user's language where the locale asks for it: the help, a
// refusal of the line, the check's report, an export's failure to write and the lack of a
// window system; the C locale
// keeps the English originals.
void TestCommandMessages::inTheUsersLanguage() {
    QFETCH(QString, lang);
    QFETCH(QByteArray, helpLine);
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, checkLine);
    QFETCH(QByteArray, exportReason);
    QFETCH(QByteArray, noDisplay);
    const Run locales = shell("locale -a");
    const QByteArray name = lang.section(u'.', 0, 0).toLatin1() + ".utf8";
    ROLLVANE_REQUIRE(lang.startsWith(u"C."_s) || locales.out.split('\n').contains(name),
                     u"the locale %1 (tools/install-deps.sh generates it)"_s.arg(lang));
    const Run help = shell("$R --help", Platform::None, {}, lang);
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.out.split('\n').contains(helpLine), help.out.constData());
    const Run refused = shell("$R --convert good.rvs", Platform::None, {}, lang);
    QCOMPARE(refused.exitCode, 2);
    QCOMPARE(refused.err, message);
    const Run checked =
        shell("$R --check " +
                  QFile::encodeName(rollvane::test::SourceDir() + u"/docs/export-sample.json"_s) +
                  " --size 1080x1080 --fps 60",
              Platform::None, {}, lang);
    QCOMPARE(checked.exitCode, 3);
    QVERIFY2(checked.out.endsWith(checkLine + '\n'), checked.out.constData());
    const Run unwritable = shell("$R --export good.rvs nowhere/o.gif", Platform::None, {}, lang);
    QCOMPARE(unwritable.exitCode, 1);
    QCOMPARE(unwritable.err, "rollvane: nowhere/o.gif: " +
                                 exportReason.replace("DIR", QFile::encodeName(dir_.path())) +
                                 '\n');
    const Run windowless = shell("QT_QPA_PLATFORM=nosuch $R", Platform::None, {}, lang);
    QCOMPARE(windowless.exitCode, 1);
    QVERIFY2(windowless.err.startsWith(noDisplay), windowless.err.constData());
}

// --present reads the script's JSON as the other commands do, and shows only the
// program's own lines (no Qt warning about a missing runtime folder).
void TestCommandMessages::presentTakesJson() {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"DISPLAY"_s);
    env.remove(u"XDG_RUNTIME_DIR"_s);
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    // The English line, whatever the locale of the machine.
    for (const QString& name : {u"LC_ALL"_s, u"LC_MESSAGES"_s, u"LANGUAGE"_s})
        env.remove(name);
    env.insert(u"LANG"_s, u"C.UTF-8"_s);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir_.path());
    p.start(QStringLiteral(ROLLVANE_EXE), {u"--present"_s, u"good.json"_s});
    QVERIFY(p.waitForStarted());
    // Presenting: it says once that it draws without OpenGL, and goes on.
    QByteArray err;
    QTRY_VERIFY_WITH_TIMEOUT((err += p.readAllStandardError()).contains("raster drawing"), 10000);
    QCOMPARE(p.state(), QProcess::Running);
    p.kill();
    p.waitForFinished();
    err += p.readAllStandardError();
    QVERIFY2(!err.contains("QStandardPaths"), err.constData());
    QVERIFY2(plainLines(err), err.constData());
}

void TestCommandMessages::noLineOfFfmpegs_data() {
    QTest::addColumn<QByteArray>("sound");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("expected");
    // Bytes that are no MP3 frame, under MP3's tag: FFmpeg's decoder finds no header in
    // them (four lines of FFmpeg's for each time the file is opened).
    QByteArray noise;
    for (int i = 0; i < 40; ++i)
        for (int b = 0; b < 256; ++b)
            noise += char(b);
    const QByteArray folder = QFile::encodeName(dir_.path());
    QTest::newRow("--export, a sound its decoder cannot read")
        << rollvane::test::WavFile(0x55, noise)
        << QByteArray("$R --export sound.json o.mp4 --size 64x48 --duration 0.1")
        << "rollvane: o.mp4: the sound file " + folder +
               "/sound.wav cannot be decoded: Invalid data found when processing input\n";
    // A tag no codec has: FFmpeg's reader says it cannot find the stream's parameters.
    QTest::newRow("--check, a sound of no codec")
        << rollvane::test::WavFile(0x1234, QByteArray(4000, '\0'))
        << QByteArray("$R --check sound.json --fit-sound")
        << "rollvane: sound.json: the sound file " + folder + "/sound.wav holds no sound\n";
    QTest::newRow("--export, a sound of no codec")
        << rollvane::test::WavFile(0x1234, QByteArray(4000, '\0'))
        << QByteArray("$R --export sound.json o.gif --size 64x48 --fit-sound")
        << "rollvane: o.gif: the sound file " + folder + "/sound.wav holds no sound\n";
}

// A sound file that FFmpeg's reader complains about: the command's one line is all there
// is on standard error, none of FFmpeg's own before it.
void TestCommandMessages::noLineOfFfmpegs() {
    QFETCH(QByteArray, sound);
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, expected);
    QFile wav(dir_.filePath(u"sound.wav"_s));
    QVERIFY(wav.open(QIODevice::WriteOnly));
    QCOMPARE(wav.write(sound), sound.size());
    wav.close();
    QFile json(dir_.filePath(u"sound.json"_s));
    QVERIFY(json.open(QIODevice::WriteOnly));
    json.write(R"({ "AreaCount": 1, "ScrollInterval": 100, "BlackBackground": 0,
                    "SoundFile": "sound.wav", "SoundActive": 1,
                    "Areas": [ { "Alignment": 2, "Text": "THE END", "FontName": "Arial",
                                 "FontSize": 24, "Bold": -1, "Italic": 0, "Underline": 0,
                                 "Strikethrough": 0, "Colour": 255 } ] })");
    json.close();
    const Run r = shell(command);
    QCOMPARE(r.err, expected);
    QCOMPARE(r.exitCode, 1);
    QVERIFY(!QFile::exists(dir_.filePath(u"o.mp4"_s)));
    QVERIFY(!QFile::exists(dir_.filePath(u"o.gif"_s)));
}

ROLLVANE_TEST_MAIN(TestCommandMessages)
#include "tst_commandmessages.moc"
