// The command line of the program itself: --help, --version and --convert.

#include "app/commandline.h"
#include "tests/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/sysmacros.h>

// Runs the built program as a child process and checks its exit code, both output streams and the
// files it leaves; one test calls the parser directly instead. Qt Test calls the private slots,
// initTestCase first, and gives each test its rows from the slot of the same name ending in _data.
// Most tests go through run(), which strips the display settings, feeds standard input and
// collects the result. Fixtures come from the source tree, while outputs go to temporary folders.
// The expected exit codes are 0 for success, 1 for a failed conversion and 2 for a bad command
// line.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void helpAndVersion_data();
    void helpAndVersion();
    void parsedInProcess_data();
    void parsedInProcess();
    void convertsJsonToTheExactScriptFile();
    void convertsScriptFileToJsonAndBack();
    void failureLeavesOutputUntouched_data();
    void failureLeavesOutputUntouched();
    void messagesShowTheFileLiterally_data();
    void messagesShowTheFileLiterally();
    void unknownOptionIsShownLiterally();
    void standardInputAndOutput();
    void failedStandardOutputIsReported();
    void outputThatIsNotAFileIsRefused_data();
    void outputThatIsNotAFileIsRefused();
    void largestScriptConvertsBothWays();

private:
    // What one finished child process left behind. An exitCode of -1 comes from run() itself when
    // the program did not finish, and matches none of the codes the tests expect.
    struct Run {
        int exitCode;
        QByteArray out;
        QByteArray err;
    };
    Run run(const QStringList& arguments, const QByteArray& input = {},
            const QString& outputFile = {});
    QString fixture(const QString& name) const;
    // Shared by the tests and removed with the object, so each test picks file names that no other
    // relies on being absent or unchanged.
    QTemporaryDir dir_;
};

void TestCommandLine::initTestCase() {
    // When this check fails, Qt Test runs none of the test functions, so they can rely on dir_
    // existing.
    QVERIFY(dir_.isValid());
}

// Builds a path into the source tree. Tests only read from it; anything the program writes is
// directed to a temporary folder.
QString TestCommandLine::fixture(const QString& name) const {
    return rollvane::test::SourceDir() + QStringLiteral("/tests/app/fixtures/") + name;
}

// Starts the program, sends `input` and waits for the end. With `outputFile` set, standard output
// goes straight to that file, so the returned `out` is empty and only the exit code and `err` tell
// what happened.
TestCommandLine::Run TestCommandLine::run(const QStringList& arguments, const QByteArray& input,
                                          const QString& outputFile) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // --convert must not need a display.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(env);
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(QStringLiteral(ROLLVANE_EXE), arguments);
    process.write(input);
    // Gives the child its end of file once `input` is written. Without it, a conversion reading
    // from "-" would wait for more until the timeout.
    process.closeWriteChannel();
    // Also false when the program could not be started. On this return the QProcess destructor
    // kills a child that is still running, so a hung run does not outlive its test.
    if (!process.waitForFinished(20000))
        return {-1, {}, "did not finish"};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

void TestCommandLine::helpAndVersion_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("help") << QStringLiteral("--help") << QByteArray("--convert");
    QTest::newRow("version") << QStringLiteral("--version") << QByteArray(ROLLVANE_VERSION);
}

void TestCommandLine::helpAndVersion() {
    QFETCH(QString, option);
    QFETCH(QByteArray, expected);
    // Neither needs a display.
    const Run r = run({option});
    QCOMPARE(r.exitCode, 0);
    // Looks for a part only, because the help and version texts hold more than the expected piece.
    QVERIFY2(r.out.contains(expected), qPrintable(option));
}

// What each command line asks for, and the usage errors, without running the program.
void TestCommandLine::parsedInProcess_data() {
    using Action = rollvane::CommandLine::Action;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("text");
    // A null QString compares equal to an empty one, so these columns accept either from the
    // parser.
    const QString none;
    QTest::newRow("nothing") << QStringList{} << Action::Edit << none << none << none << none;
    QTest::newRow("a file") << QStringList{QStringLiteral("a.rvs")} << Action::Edit
                            << QStringLiteral("a.rvs") << none << none << none;
    QTest::newRow("convert") << QStringList{QStringLiteral("--convert"), QStringLiteral("a.json"),
                                            QStringLiteral("b.rvs")}
                             << Action::Convert << none << QStringLiteral("a.json")
                             << QStringLiteral("b.rvs") << none;
    QTest::newRow("convert without files")
        << QStringList{QStringLiteral("--convert")} << Action::UsageError << none << none << none
        << QStringLiteral("--convert needs IN and OUT");
    QTest::newRow("convert with one file")
        << QStringList{QStringLiteral("--convert"), QStringLiteral("a.json")} << Action::UsageError
        << none << none << none << QStringLiteral("--convert needs IN and OUT");
    QTest::newRow("convert with three files")
        << QStringList{QStringLiteral("--convert"), QStringLiteral("a"), QStringLiteral("b"),
                       QStringLiteral("c")}
        << Action::UsageError << none << none << none
        << QStringLiteral("--convert needs IN and OUT");
    // Two plain names are an error only without --convert; the convert row above takes its two
    // names as IN and OUT.
    QTest::newRow("two files") << QStringList{QStringLiteral("a.rvs"), QStringLiteral("b.rvs")}
                               << Action::UsageError << none << none << none
                               << QStringLiteral("only one FILE can be opened");
    // The message names the option without its leading dashes: --colour is shown as 'colour'.
    QTest::newRow("unknown option")
        << QStringList{QStringLiteral("--colour")} << Action::UsageError << none << none << none
        << QStringLiteral("Unknown option 'colour'.");
    QTest::newRow("version") << QStringList{QStringLiteral("--version")} << Action::ShowVersion
                             << none << none << none
                             << QStringLiteral("tst_commandline " ROLLVANE_VERSION "\n");
}

void TestCommandLine::parsedInProcess() {
    using Action = rollvane::CommandLine::Action;
    QFETCH(QStringList, arguments);
    // Set before parsing because the version row expects the text to carry ROLLVANE_VERSION.
    QCoreApplication::setApplicationVersion(QStringLiteral(ROLLVANE_VERSION));
    // The first element stands for the program name, as in argv, so the rows list only what
    // follows it.
    const rollvane::CommandLine line =
        rollvane::ParseCommandLine(QStringList{QStringLiteral("tst_commandline")} + arguments);
    // QTEST fetches the expected value by column name, which is why only `arguments` needs a
    // QFETCH. The names here must match those in parsedInProcess_data().
    QTEST(line.action, "action");
    QTEST(line.fileToOpen, "file");
    QTEST(line.convertIn, "in");
    QTEST(line.convertOut, "out");
    QTEST(line.text, "text");
    // The help is the parser's, naming the conversion.
    const rollvane::CommandLine help =
        rollvane::ParseCommandLine({QStringLiteral("tst_commandline"), QStringLiteral("--help")});
    QCOMPARE(help.action, Action::ShowHelp);
    QVERIFY(help.text.contains(QStringLiteral("--convert")));
}

void TestCommandLine::convertsJsonToTheExactScriptFile() {
    const QString out = dir_.filePath(QStringLiteral("the-end.rvs"));
    const Run r = run({QStringLiteral("--convert"), fixture(QStringLiteral("the-end.json")), out});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.isEmpty(), r.err.constData());
    QFile produced(out), expected(fixture(QStringLiteral("the-end.rvs")));
    QVERIFY(produced.open(QIODevice::ReadOnly));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    const QByteArray bytes = produced.readAll();
    // Pins the fixture's size as well as its content. largestScriptConvertsBothWays() depends on
    // these 63 bytes for its arithmetic.
    QCOMPARE(bytes.size(), 63);
    QCOMPARE(bytes, expected.readAll());
}

void TestCommandLine::convertsScriptFileToJsonAndBack() {
    const QString json = dir_.filePath(QStringLiteral("back.json"));
    const QString rvs = dir_.filePath(QStringLiteral("back.rvs"));
    QCOMPARE(
        run({QStringLiteral("--convert"), fixture(QStringLiteral("the-end.rvs")), json}).exitCode,
        0);
    QFile jsonFile(json);
    QVERIFY(jsonFile.open(QIODevice::ReadOnly));
    // Invalid JSON gives an empty object here, and so an AreaCount of 0, which the next comparison
    // rejects. An empty Areas array likewise ends in an empty string rather than a crash.
    const QJsonObject object = QJsonDocument::fromJson(jsonFile.readAll()).object();
    QCOMPARE(object.value(QStringLiteral("AreaCount")).toInt(), 1);
    QCOMPARE(object.value(QStringLiteral("Areas"))
                 .toArray()
                 .at(0)
                 .toObject()
                 .value(QStringLiteral("Text"))
                 .toString(),
             QStringLiteral("THE END"));
    // The second conversion starts from the program's own JSON, not the fixture's, so the byte
    // comparison below covers both directions together.
    QCOMPARE(run({QStringLiteral("--convert"), json, rvs}).exitCode, 0);
    QFile back(rvs), expected(fixture(QStringLiteral("the-end.rvs")));
    QVERIFY(back.open(QIODevice::ReadOnly));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), expected.readAll());
}

void TestCommandLine::failureLeavesOutputUntouched_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("inputName");
    QTest::addColumn<QByteArray>("messagePart");
    // Six records are present (1, 100, 0, "", 0, 2), so the reader runs out at the seventh, the
    // one the message must name.
    QTest::newRow("script cut short") << QByteArray("1\r\n100\r\n0\r\n\"\"\r\n0\r\n2\r\n")
                                      << QStringLiteral("short.rvs") << QByteArray("record 7");
    QTest::newRow("area count out of range")
        << QByteArray("16\r\n100\r\n0\r\n\"\"\r\n0\r\n") << QStringLiteral("many.rvs")
        << QByteArray("AreaCount");
    // AreaCount is there, so the first member found missing is ScrollInterval.
    QTest::newRow("json missing member")
        << QByteArray("{\"AreaCount\": 1}") << QStringLiteral("bad.json")
        << QByteArray("ScrollInterval");
    // Empty input tells the test not to create the file at all.
    QTest::newRow("missing input")
        << QByteArray() << QStringLiteral("absent.rvs") << QByteArray("absent.rvs");
}

void TestCommandLine::failureLeavesOutputUntouched() {
    QFETCH(QByteArray, input);
    QFETCH(QString, inputName);
    QFETCH(QByteArray, messagePart);
    const QString in = dir_.filePath(inputName);
    if (!input.isEmpty()) {
        // Scoped to this block so that the file is flushed and closed before the program reads it.
        QFile file(in);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(input);
    }
    const QString out = dir_.filePath(QStringLiteral("keep.json"));
    {
        // Rewritten for each row, and closed at the end of the block so that "precious" is on disk
        // before the program runs.
        QFile keep(out);
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.write("precious");
    }
    const Run r = run({QStringLiteral("--convert"), in, out});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.out.isEmpty());
    // One line: "rollvane: IN: what was wrong".
    QVERIFY2(r.err.startsWith("rollvane: " + in.toUtf8() + ": "), r.err.constData());
    QCOMPARE(r.err.count('\n'), 1);
    QVERIFY2(r.err.contains(messagePart), r.err.constData());
    QFile keep(out);
    QVERIFY(keep.open(QIODevice::ReadOnly));
    QCOMPARE(keep.readAll(), QByteArray("precious"));
}

namespace {
// Returns a marker instead of an empty array when the file cannot be opened, so a missing output
// does not pass for an empty one.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(cannot be read)");
}
// Succeeds only if every byte was accepted, so a test does not go on with a truncated input file.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
} // namespace

void TestCommandLine::messagesShowTheFileLiterally_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("inputName");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("window title sequence")
        << QByteArray("1\r\n\x1b]0;owned\x07\r\n") << QStringLiteral("title.rvs")
        << QByteArray(": record 2 (ScrollInterval): \"\\x1b]0;owned\\x07\" is not a number");
    // The literal is split after \0 because "\00" would be read as a single octal escape. The
    // explicit length is needed too, since a plain C string would end at the NUL. The message
    // shows 10, the escaped NUL and 0, stopping before the space.
    QTest::newRow("NUL in a number")
        << QByteArray("1\r\n10\0"
                      "0 end\r\n",
                      14)
        << QStringLiteral("nul.rvs") << QByteArray("\"10\\x000\" is not a number");
    // Here the name is what matters: its real line break must come out as a backslash and an n, or
    // the message would take two lines.
    QTest::newRow("line break in the name")
        << QByteArray("x") << QStringLiteral("two\nlines.rvs") << QByteArray("two\\nlines.rvs: ");
}

void TestCommandLine::messagesShowTheFileLiterally() {
    QFETCH(QByteArray, input);
    QFETCH(QString, inputName);
    QFETCH(QByteArray, shown);
    const QString in = dir_.filePath(inputName);
    QVERIFY(writeFile(in, input));
    const Run r = run({QStringLiteral("--convert"), in, dir_.filePath(QStringLiteral("o.rvs"))});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(shown), r.err.constData());
    // One line, and nothing on it a terminal would act on.
    QVERIFY(r.err.endsWith('\n'));
    // Only the final line end is cut off, so a second one anywhere would fail as a control
    // character. The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text,
    // would otherwise be negative and count as below 0x20.
    for (const char c : r.err.chopped(1))
        QVERIFY2(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, r.err.toHex().constData());
}

void TestCommandLine::unknownOptionIsShownLiterally() {
    const Run r = run({QStringLiteral("--convert"), QStringLiteral("--x\x1b]0;owned\x07"),
                       QStringLiteral("a"), QStringLiteral("b")});
    // A wrong command line ends with 2, unlike the 1 of a conversion that fails.
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.err, QByteArray("rollvane: Unknown option 'x\\x1b]0;owned\\x07'.\n"));
}

void TestCommandLine::standardInputAndOutput() {
    const QByteArray theEnd = readFile(fixture(QStringLiteral("the-end.rvs")));
    const QByteArray theEndJson = readFile(fixture(QStringLiteral("the-end.json")));
    // JSON file to standard output: the script file.
    Run r = run({QStringLiteral("--convert"), fixture(QStringLiteral("the-end.json")),
                 QStringLiteral("-")});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.err.isEmpty(), r.err.constData());
    QCOMPARE(r.out, theEnd);
    // Standard input, told apart by its first character, in both forms.
    const QString json = dir_.filePath(QStringLiteral("piped.json"));
    r = run({QStringLiteral("--convert"), QStringLiteral("-"), json}, theEnd);
    QCOMPARE(r.exitCode, 0);
    // Compares parsed documents, so layout and member order do not matter.
    QCOMPARE(QJsonDocument::fromJson(readFile(json)), QJsonDocument::fromJson(theEndJson));
    // The leading line break and spaces check that blanks before the JSON do not spoil the
    // recognition of its form.
    r = run({QStringLiteral("--convert"), QStringLiteral("-"), QStringLiteral("-")},
            "\n  " + theEndJson);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, theEnd);
    // A bad script on standard input is named as such, and OUT stays as it was.
    const QByteArray written = readFile(json);
    // One record only, so reading stops at record 2. The output is the valid JSON file from
    // before, which makes any overwriting visible.
    r = run({QStringLiteral("--convert"), QStringLiteral("-"), json}, "1\r\n");
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.startsWith("rollvane: standard input: the file ends at record 2"),
             r.err.constData());
    QCOMPARE(readFile(json), written);
}

void TestCommandLine::failedStandardOutputIsReported() {
    // A full disk behind standard output is a failure, not a success with nothing written.
    const Run r = run(
        {QStringLiteral("--convert"), fixture(QStringLiteral("the-end.json")), QStringLiteral("-")},
        {}, QStringLiteral("/dev/full"));
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, QByteArray("rollvane: standard output: cannot be written: No space left on "
                               "device\n"));
}

void TestCommandLine::outputThatIsNotAFileIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("FIFO") << QStringLiteral("fifo")
                          << QByteArray("the name is a named pipe (FIFO), not a regular file\n");
    QTest::newRow("device") << QStringLiteral("device")
                            << QByteArray("the name is a character device, not a regular file\n");
}

void TestCommandLine::outputThatIsNotAFileIsRefused() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, message);
    // A folder of its own, so that the listing at the end can be compared with the single node's
    // name.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(kind);
    const QByteArray native = QFile::encodeName(out);
    // A device node of our own, the same as /dev/null, so that a fault could only ever
    // replace this one.
    const int made = kind == QStringLiteral("fifo")
                         ? ::mkfifo(native.constData(), 0600)
                         : ::mknod(native.constData(), S_IFCHR | 0666, makedev(1, 3));
    ROLLVANE_REQUIRE(made == 0, QStringLiteral("a node of our own (a device needs root)"));
    // Taken with stat, which does not open the node; opening a FIFO could block until another
    // process opened its other end.
    struct stat before;
    QCOMPARE(::stat(native.constData(), &before), 0);
    const Run r = run({QStringLiteral("--convert"), fixture(QStringLiteral("the-end.rvs")), out});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.endsWith(message), r.err.constData());
    struct stat after;
    QCOMPARE(::stat(native.constData(), &after), 0);
    QCOMPARE(after.st_mode, before.st_mode);
    // The mode shows that the node kept its kind, and the inode that it was not swapped for a new
    // file under the same name.
    QCOMPARE(after.st_ino, before.st_ino);
    // Finds temporary files left behind. QDir::System is required because Qt lists FIFOs and
    // device nodes only with it, and QDir::Hidden brings in dot files.
    QCOMPARE(QDir(dir.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{kind});
}

void TestCommandLine::largestScriptConvertsBothWays() {
    // A script file at the 4194304-byte limit whose text is Windows-1252 e-acute: one byte
    // each in the file, two in JSON. Whatever --convert writes, it reads back.
    QByteArray script = readFile(fixture(QStringLiteral("the-end.rvs")));
    const QByteArray text = "\"THE END\"";
    const qsizetype at = script.indexOf(text);
    QVERIFY(at > 0);
    // The fixture has 63 bytes, of which the quoted text takes 9. That leaves 54, and the two new
    // quotes make 56, so filling with 4194304 - 56 bytes lands exactly on the limit.
    script.replace(at, text.size(), '"' + QByteArray(4194304 - 56, '\xE9') + '"');
    QCOMPARE(script.size(), 4194304);
    const QString rvs = dir_.filePath(QStringLiteral("largest.rvs"));
    const QString json = dir_.filePath(QStringLiteral("largest.json"));
    const QString back = dir_.filePath(QStringLiteral("largest-back.rvs"));
    QVERIFY(writeFile(rvs, script));
    Run r = run({QStringLiteral("--convert"), rvs, json});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    // The text's 4194248 characters take two bytes each in UTF-8, 8388496 in all. A smaller file
    // would mean that text was lost or stored differently.
    QVERIFY(QFileInfo(json).size() > 8000000);
    // This input is about twice the script file limit, so JSON must be allowed a larger size than
    // a script file.
    r = run({QStringLiteral("--convert"), json, back});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QVERIFY(readFile(back) == script);
}

// The moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file,
// and it has to come after the class.
ROLLVANE_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
