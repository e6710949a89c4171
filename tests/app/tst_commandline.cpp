// The command line of the program itself: --help, --version and --convert.

#include "tests/testsupport.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void helpAndVersion_data();
    void helpAndVersion();
    void convertsJsonToTheExactScriptFile();
    void convertsScriptFileToJsonAndBack();
    void failureLeavesOutputUntouched_data();
    void failureLeavesOutputUntouched();

private:
    struct Run {
        int exitCode;
        QByteArray out;
        QByteArray err;
    };
    Run run(const QStringList& arguments);
    QString fixture(const QString& name) const;
    QTemporaryDir dir_;
};

void TestCommandLine::initTestCase() {
    QVERIFY(dir_.isValid());
}

QString TestCommandLine::fixture(const QString& name) const {
    return rollvane::test::SourceDir() + QStringLiteral("/tests/app/fixtures/") + name;
}

TestCommandLine::Run TestCommandLine::run(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // --convert must not need a display.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ROLLVANE_EXE), arguments);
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
    QVERIFY2(r.out.contains(expected), qPrintable(option));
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
    const QJsonObject object = QJsonDocument::fromJson(jsonFile.readAll()).object();
    QCOMPARE(object.value(QStringLiteral("AreaCount")).toInt(), 1);
    QCOMPARE(object.value(QStringLiteral("Areas"))
                 .toArray()
                 .at(0)
                 .toObject()
                 .value(QStringLiteral("Text"))
                 .toString(),
             QStringLiteral("THE END"));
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
    QTest::newRow("script cut short") << QByteArray("1\r\n100\r\n0\r\n\"\"\r\n0\r\n2\r\n")
                                      << QStringLiteral("short.rvs") << QByteArray("record 7");
    QTest::newRow("area count out of range")
        << QByteArray("16\r\n100\r\n0\r\n\"\"\r\n0\r\n") << QStringLiteral("many.rvs")
        << QByteArray("AreaCount");
    QTest::newRow("json missing member")
        << QByteArray("{\"AreaCount\": 1}") << QStringLiteral("bad.json")
        << QByteArray("ScrollInterval");
    QTest::newRow("missing input")
        << QByteArray() << QStringLiteral("absent.rvs") << QByteArray("absent.rvs");
}

void TestCommandLine::failureLeavesOutputUntouched() {
    QFETCH(QByteArray, input);
    QFETCH(QString, inputName);
    QFETCH(QByteArray, messagePart);
    const QString in = dir_.filePath(inputName);
    if (!input.isEmpty()) {
        QFile file(in);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(input);
    }
    const QString out = dir_.filePath(QStringLiteral("keep.json"));
    {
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

ROLLVANE_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
