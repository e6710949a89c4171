// The JSON form of a script: round trips, and every kind of bad document is refused by
// name without touching the script.

#include "core/model/scriptjson.h"
#include "tests/core/model/scriptfixtures.h"
#include "tests/testsupport.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace rollvane;
using namespace rollvane::test;
using namespace Qt::StringLiterals;

// Checks the conversion of a script to a JSON document and back through WriteScriptJson and
// ReadScriptJson. Bad documents are made by taking the JSON of a good script, changing one member
// and expecting an error that names the place. As with the script file, a read replaces the header
// members and the counted areas, and a failed read or write must leave its target as it was. The
// last test joins both formats: a script that fills a script file to its limit must still pass
// through JSON unchanged.
Q_DECLARE_METATYPE(rollvane::Script)

namespace {

// If writing fails, the result is an empty object. The rows built on it would then report other
// missing members, so the failure still shows.
QJsonObject theEndJson() {
    QByteArray bytes;
    if (!WriteScriptJson(TheEndScript(), bytes).ok())
        return {};
    return QJsonDocument::fromJson(bytes).object();
}

QByteArray toBytes(const QJsonObject& o) {
    return QJsonDocument(o).toJson();
}

// Objects and arrays are taken out of the document as copies, so the changed area has to be put
// back into the array, and the array back into root. The index counts from 0, unlike
// Script::area(), and matches the Areas[0] in the messages. An undefined value removes the member.
QJsonObject withArea(QJsonObject root, int index, const QString& key, const QJsonValue& v) {
    QJsonArray areas = root.value(u"Areas"_s).toArray();
    QJsonObject area = areas.at(index).toObject();
    if (v.isUndefined())
        area.remove(key);
    else
        area.insert(key, v);
    areas.replace(index, area);
    root.insert(u"Areas"_s, areas);
    return root;
}

// root is passed by value, so the caller's document stays intact for the next row.
QJsonObject with(QJsonObject root, const QString& key, const QJsonValue& v) {
    if (v.isUndefined())
        root.remove(key);
    else
        root.insert(key, v);
    return root;
}

} // namespace

class TestScriptJson : public QObject {
    Q_OBJECT

private slots:
    void writesEveryMember();
    void roundTrip_data();
    void roundTrip();
    void badDocumentsChangeNothing_data();
    void badDocumentsChangeNothing();
    void unwritableAreaCount();
    void largestScriptConvertsBothWays_data();
    void largestScriptConvertsBothWays();
};

void TestScriptJson::writesEveryMember() {
    QByteArray bytes;
    QCOMPARE(WriteScriptJson(TheEndScript(), bytes).error(), QString());
    QVERIFY(bytes.contains("\n    \"AreaCount\": 1,")); // indented
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    QCOMPARE(root.value(u"ScrollInterval"_s).toInt(), 100);
    QCOMPARE(root.value(u"SoundFile"_s).toString(), QString());
    const QJsonArray areas = root.value(u"Areas"_s).toArray();
    QCOMPARE(areas.size(), 1);
    const QJsonObject a = areas.at(0).toObject();
    QCOMPARE(a.value(u"Text"_s).toString(), u"THE END"_s);
    QCOMPARE(a.value(u"Bold"_s).toInt(), -1);
    QCOMPARE(a.value(u"Colour"_s).toInt(), 255);
    // Nine members, as many as the records an area takes in the script file. An exact count also
    // catches a member written in excess, which the lookups above would miss.
    QCOMPARE(a.keys().size(), 9);
}

void TestScriptJson::roundTrip_data() {
    QTest::addColumn<Script>("script");
    QTest::newRow("the end") << TheEndScript();
    QTest::newRow("fifteen areas") << FilledScript();
    // The sound path holds double quotes, which the script file refuses. JSON can escape them, so
    // here they must survive.
    QTest::newRow("extremes and any text") << [] {
        Script s = TheEndScript();
        s.AreaCount = 2;
        s.ScrollInterval = -32768;
        s.SoundFile = u"/музыка/\"quoted\".wav"_s;
        s.area(1).Text = u"Dvořák\r\n李小龍, Ἀθῆναι 🎬"_s;
        s.area(1).Colour = 16777215;
        s.area(2).Colour = -2147483647 - 1;
        s.area(2).FontSize = 32767;
        return s;
    }();
    // Qt's parser drops a raw U+FEFF at the start of a string.
    QTest::newRow("U+FEFF at the start of every string") << [] {
        Script s = TheEndScript();
        s.AreaCount = 2;
        s.SoundFile = u"\uFEFF.wav"_s;
        s.area(1).Text = u"\uFEFF"_s;
        s.area(1).FontName = u"\uFEFF\uFEFFArial"_s;
        // Has the character at the start, in the middle and at the end, so a cure that covers just
        // the first position without harming the others is put to the test.
        s.area(2).Text = u"\uFEFFTHE \uFEFF END\uFEFF"_s;
        return s;
    }();
}

void TestScriptJson::roundTrip() {
    QFETCH(Script, script);
    QByteArray bytes;
    QCOMPARE(WriteScriptJson(script, bytes).error(), QString());
    Script live = FilledScript();
    live.area(15).Text = u"stays"_s;
    // The copy must be taken before the read changes live. Areas above the script's count keep
    // their values from live, including the mark in area 15 unless the row has fifteen areas.
    Script expected = live;
    expected.AreaCount = script.AreaCount;
    expected.ScrollInterval = script.ScrollInterval;
    expected.BlackBackground = script.BlackBackground;
    expected.SoundFile = script.SoundFile;
    expected.SoundActive = script.SoundActive;
    for (int n = 1; n <= script.AreaCount; ++n)
        expected.area(n) = script.area(n);
    QCOMPARE(ReadScriptJson(bytes, live).error(), QString());
    ROLLVANE_COMPARE_SCRIPTS(live, expected);
}

void TestScriptJson::badDocumentsChangeNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const QJsonObject good = theEndJson();
    const QJsonValue gone(QJsonValue::Undefined);
    QTest::newRow("not JSON") << QByteArray("{\"AreaCount\": ") << u"not valid JSON: "_s;
    QTest::newRow("an array") << QByteArray("[1, 2]") << u"the JSON document is not an object"_s;
    QTest::newRow("missing top member")
        << toBytes(with(good, u"SoundActive"_s, gone)) << u"missing member \"SoundActive\""_s;
    QTest::newRow("missing area member") << toBytes(withArea(good, 0, u"Colour"_s, gone))
                                         << u"Areas[0]: missing member \"Colour\""_s;
    QTest::newRow("string for a number")
        << toBytes(with(good, u"ScrollInterval"_s, u"100"_s))
        << u"ScrollInterval: expected an integer, found a string"_s;
    QTest::newRow("number for a string") << toBytes(withArea(good, 0, u"Text"_s, 5))
                                         << u"Areas[0].Text: expected a string, found a number"_s;
    // Flags are stored as integers such as -1 and 0, and a JSON boolean is not converted to one.
    QTest::newRow("boolean for a flag")
        << toBytes(with(good, u"BlackBackground"_s, true))
        << u"BlackBackground: expected an integer, found a boolean"_s;
    QTest::newRow("fraction") << toBytes(withArea(good, 0, u"FontSize"_s, 12.5))
                              << u"Areas[0].FontSize: 12.5 is not an integer"_s;
    QTest::newRow("16-bit overflow") << toBytes(withArea(good, 0, u"FontSize"_s, 70000))
                                     << u"Areas[0].FontSize: 70000 does not fit a 16-bit number"_s;
    // JSON numbers are held as doubles, so 4294967295 arrives exactly and must be refused by a
    // range check, not wrapped to -1.
    QTest::newRow("32-bit overflow")
        << toBytes(withArea(good, 0, u"Colour"_s, 4294967295.0))
        << u"Areas[0].Colour: 4294967295 does not fit a 32-bit number"_s;
    // The document has no other members, yet the error concerns AreaCount, so that value is judged
    // before the missing members are reported.
    QTest::newRow("huge number") << QByteArray("{\"AreaCount\": 1e300}")
                                 << u"AreaCount: 1e+300 does not fit a 16-bit number"_s;
    QTest::newRow("area count 0") << toBytes(with(good, u"AreaCount"_s, 0))
                                  << u"AreaCount: 0 is outside 1..15"_s;
    // The document still holds one area, so the range 1..15 has to be checked before the count is
    // compared with the length of Areas.
    QTest::newRow("area count 16")
        << toBytes(with(good, u"AreaCount"_s, 16)) << u"AreaCount: 16 is outside 1..15"_s;
    QTest::newRow("more areas than counted")
        << toBytes(with(good, u"Areas"_s,
                        QJsonArray{good.value(u"Areas"_s)[0], good.value(u"Areas"_s)[0]}))
        << u"Areas: holds 2 areas, but AreaCount is 1"_s;
    QTest::newRow("areas not an array") << toBytes(with(good, u"Areas"_s, u"none"_s))
                                        << u"Areas: expected an array, found a string"_s;
    QTest::newRow("area not an object") << toBytes(with(good, u"Areas"_s, QJsonArray{3}))
                                        << u"Areas[0]: expected an object, found a number"_s;
    // One byte over the limit. Spaces alone are not valid JSON either, so the size must be checked
    // before parsing for this message to appear.
    QTest::newRow("too large") << QByteArray(MaxScriptJsonBytes + 1, ' ')
                               << u"a script in JSON is at most 25231360 bytes"_s;
}

void TestScriptJson::badDocumentsChangeNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    Script live = FilledScript();
    const QString error = ReadScriptJson(bytes, live).error();
    QVERIFY2(error.contains(message), qPrintable(error));
    ROLLVANE_COMPARE_SCRIPTS(live, FilledScript());
}

void TestScriptJson::unwritableAreaCount() {
    Script s = TheEndScript();
    s.AreaCount = 0;
    // Known content in the buffer shows whether a refused write has touched it.
    QByteArray out("untouched");
    QVERIFY(WriteScriptJson(s, out).error().contains(u"AreaCount 0 is outside 1..15"_s));
    QCOMPARE(out, QByteArray("untouched"));
}

void TestScriptJson::largestScriptConvertsBothWays_data() {
    QTest::addColumn<QString>("text");
    // One area whose script file is exactly 4194304 bytes: 56 bytes of records around the
    // text, which takes the rest. Each row is a text whose JSON is longer than its bytes
    // in the script file.
    const int room = 4194304 - 56;
    QTest::newRow("control characters, 1 byte to 6") << QString(room, QChar(1));
    QTest::newRow("Windows-1252 e-acute, 1 byte to 2") << QString(room, QChar(0xE9));
    // room / 3 is 1398082 with 2 left over, so two x characters fill the last two bytes and the
    // file size comes out exact.
    QTest::newRow("U+FEFF in UTF-8, 3 bytes to 6")
        << QString(room / 3, QChar(0xFEFF)) + QString(room % 3, u'x');
}

// Takes one script through both formats: script file, JSON, back to a script, and script file
// again. If the JSON limit were too low for some script that fits in a file, the write or read in
// the middle would fail.
void TestScriptJson::largestScriptConvertsBothWays() {
    QFETCH(QString, text);
    Script script = TheEndScript();
    script.area(1).Text = text;
    QByteArray file;
    QCOMPARE(WriteScriptBytes(script, file).error(), QString());
    // Guards the figure of 56 used for the rows: the 63 bytes of the example less the 7 of "THE
    // END". If the file layout changes, this fails first and the rows must be recalculated.
    QCOMPARE(file.size(), 4194304);

    QByteArray json;
    QCOMPARE(WriteScriptJson(script, json).error(), QString());
    QVERIFY(json.size() > file.size());
    Script back;
    QCOMPARE(ReadScriptJson(json, back).error(), QString());
    QVERIFY(back == script);
    QByteArray again;
    QCOMPARE(WriteScriptBytes(back, again).error(), QString());
    QVERIFY(again == file);
}

ROLLVANE_CORE_TEST_MAIN(TestScriptJson)
#include "tst_scriptjson.moc"
