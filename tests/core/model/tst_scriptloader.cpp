// The one loader every command and the editor read scripts with: a script file or its
// JSON, told by the name and by what the file holds, each with its own limit and words.

#include "core/model/scriptjson.h"
#include "core/model/scriptloader.h"
#include "tests/core/model/scriptfixtures.h"
#include "tests/testsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace rollvane;
using namespace rollvane::test;
using namespace Qt::StringLiterals;

namespace {

const QByteArray TheEndJson = R"({"AreaCount": 1, "ScrollInterval": 100, "BlackBackground": 0,
  "SoundFile": "", "SoundActive": 0, "Areas": [{"Alignment": 2, "Text": "THE END",
  "FontName": "Arial", "FontSize": 24, "Bold": -1, "Italic": 0, "Underline": 0,
  "Strikethrough": 0, "Colour": 255}]})";

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

class TestScriptLoader : public QObject {
    Q_OBJECT
private slots:
    void loadsEitherForm_data();
    void loadsEitherForm();
    void savesByTheName_data();
    void savesByTheName();
};

void TestScriptLoader::loadsEitherForm_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error"); // empty: loads as THE END
    QTest::newRow("script file") << u"a.rvs"_s << TheEndBytes() << QString();
    QTest::newRow("script file under any name") << u"a.txt"_s << TheEndBytes() << QString();
    QTest::newRow("JSON by its name") << u"a.json"_s << TheEndJson << QString();
    QTest::newRow("JSON by what it holds") << u"a.rvs"_s << "\r\n  " + TheEndJson << QString();
    // JSON may be longer than a script file: the limit follows what the file holds.
    QTest::newRow("JSON longer than a script file may be")
        << u"long.rvs"_s << TheEndJson + QByteArray(5 * 1024 * 1024, ' ') << QString();
    QTest::newRow("script file over its limit")
        << u"big.rvs"_s << QByteArray(MaxScriptFileBytes + 1, '1')
        << u"the file is 4194305 bytes long; a script file is at most 4194304 bytes"_s;
    QTest::newRow("JSON over its limit")
        << u"big.json"_s << "{" + QByteArray(MaxScriptJsonBytes, ' ')
        << u"the file is 25231361 bytes long; a script in JSON is at most 25231360 bytes"_s;
    QTest::newRow("a .json name holding a script file")
        << u"wrong.json"_s << TheEndBytes() << u"not valid JSON"_s;
    // A sound file name with a lone surrogate has no exact name on the system.
    QTest::newRow("sound file name without an exact system name")
        << u"sound.json"_s
        << QByteArray(TheEndJson).replace(R"("SoundFile": "")", R"("SoundFile": "\ud800.wav")")
        << u"SoundFile: the sound file name is not valid UTF-8 (a lone surrogate)"_s;
}

void TestScriptLoader::loadsEitherForm() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    QVERIFY(writeAll(path, bytes));
    Script live = FilledScript();
    const Script before = live;
    const Result loaded = LoadScript(path, live);
    if (error.isEmpty()) {
        QCOMPARE(loaded.error(), QString());
        QCOMPARE(live.AreaCount, 1);
        QCOMPARE(live.area(1).Text, u"THE END"_s);
        QCOMPARE(live.area(1).Colour, 255);
        return;
    }
    QVERIFY2(loaded.error().contains(error), qPrintable(loaded.error()));
    QCOMPARE(Difference(live, before), QString());
}

void TestScriptLoader::savesByTheName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("json");
    QTest::newRow("script file") << u"out.rvs"_s << false;
    QTest::newRow("JSON") << u"out.JSON"_s << true;
}

// The editor's Save and --convert write the form the name says, and it loads back.
void TestScriptLoader::savesByTheName() {
    QFETCH(QString, name);
    QFETCH(bool, json);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    QCOMPARE(SaveScript(path, FilledScript()).error(), QString());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QCOMPARE(bytes.startsWith('{'), json);
    if (!json)
        QVERIFY(bytes.startsWith("15\r\n70\r\n"));
    Script back;
    QCOMPARE(LoadScript(path, back).error(), QString());
    QCOMPARE(Difference(back, FilledScript()), QString());
}

ROLLVANE_CORE_TEST_MAIN(TestScriptLoader)
#include "tst_scriptloader.moc"
