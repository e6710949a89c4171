// The script file: its exact bytes, the reading rules, the encodings, and that no bad
// file or failed save costs the user what they already had.

#include "core/model/scriptfile.h"
#include "core/model/scriptloader.h"
#include "tests/core/model/scriptfixtures.h"
#include "tests/testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <type_traits>

using namespace rollvane;
using namespace rollvane::test;
using namespace Qt::StringLiterals;

// Checks the conversion of a script to file bytes and back, first in memory through
// WriteScriptBytes and ReadScriptBytes, then on disk through SaveScriptFile and LoadScript.
// Success is tested as an empty error() string. A failure is tested by its message, followed by a
// check that the target script, output buffer or existing file still holds what it held before.
// Several loads go over a script that already has contents, because a load replaces five header
// members and the counted areas and must leave the rest alone. The metatype declaration lets
// Script serve as a column type in the data tables.
Q_DECLARE_METATYPE(rollvane::Script)

// A load or save is tested as a result: it does not quietly become a flag or a message.
static_assert(!std::is_convertible_v<Result, bool> && !std::is_convertible_v<Result, QString> &&
              !std::is_convertible_v<QString, Result>);

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file. The callers
// compare the result with the 63 bytes of TheEndBytes(), so a failed open still fails their check.
QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The order around && matters: the write runs only on an open file, and a short or failed write
// makes the result false. The file is closed when f goes out of scope, so buffered bytes are
// flushed before the caller loads the path.
bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The live script a file is loaded over: the result must show which members came from
// the file and which stayed.
Script withFileMembers(Script base, const Script& file) {
    // These five members and the areas up to the count are what a load replaces. If another member
    // joins the file format, it must be copied here too, or roundTrip will expect the live
    // script's old value.
    base.AreaCount = file.AreaCount;
    base.ScrollInterval = file.ScrollInterval;
    base.BlackBackground = file.BlackBackground;
    base.SoundFile = file.SoundFile;
    base.SoundActive = file.SoundActive;
    // Areas are numbered from 1. With a count of 1, area 1 comes from the file and areas 2 to 15
    // keep what base held.
    for (int n = 1; n <= file.AreaCount; ++n)
        base.area(n) = file.area(n);
    return base;
}

// Each call starts from a new TheEndScript(), so a change made for one row cannot show up in
// another.
Script theEndWith(const std::function<void(Script&)>& change) {
    Script s = TheEndScript();
    change(s);
    return s;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data, so the two
// names must stay paired. The class has no fields: each test builds its own scripts, buffers and
// folders and does not depend on another having run. Since Q_OBJECT stands in a .cpp file, the
// .moc include at the end is needed for the class to link.
class TestScriptFile : public QObject {
    Q_OBJECT

private slots:
    void exampleIsByteExact();

    void roundTrip_data();
    void roundTrip();

    void readingRules_data();
    void readingRules();

    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
    void loadKeepsAreasAboveAreaCount();

    void encodings_data();
    void encodings();
    void invalidUtf8IsReadAsWindows1252_data();
    void invalidUtf8IsReadAsWindows1252();

    void unstorableScriptsAreRefused_data();
    void unstorableScriptsAreRefused();
    void refusedSaveLeavesFileAlone();

    void saveAndLoadFiles();
    void fileErrorsNameThePath();
    void oversizedFileIsRefused();
    void scriptTooLargeToLoadBackIsNotSaved();
};

// Tests each direction by itself against fixed bytes. A mistake made in the same way by writer and
// reader would pass a round trip, but not this test.
void TestScriptFile::exampleIsByteExact() {
    QByteArray out;
    QCOMPARE(WriteScriptBytes(TheEndScript(), out).error(), QString());
    QCOMPARE(out, TheEndBytes());
    // The sum of 14 records with their CRLF: 18 bytes for the five header records, 3 for the
    // alignment, 11 for the quoted text, 9 for the quoted font name and 22 for the last six
    // numbers.
    QCOMPARE(out.size(), 63);

    Script loaded;
    QCOMPARE(ReadScriptBytes(TheEndBytes(), loaded).error(), QString());
    ROLLVANE_COMPARE_SCRIPTS(loaded, TheEndScript());
}

void TestScriptFile::roundTrip_data() {
    QTest::addColumn<Script>("script");

    QTest::newRow("the end") << TheEndScript();
    QTest::newRow("all fields, fifteen areas") << FilledScript();
    // The spaces, commas and line ends survive because the strings are written in quotes.
    // Unquoted, a comma or line end would end the field, and trailing spaces would be removed on
    // reading.
    QTest::newRow("text over lines, commas and spaces") << theEndWith([](Script& s) {
        s.area(1).Text = QStringLiteral("  Directed by\r\nA. Smith, B. Jones  \r\n\r\n");
        s.area(1).FontName = QStringLiteral(" Times New Roman ");
    });
    QTest::newRow("empty strings") << theEndWith([](Script& s) {
        s.area(1).Text.clear();
        s.area(1).FontName.clear();
    });
    // The count has to be 2 here: areas above the count are not written, so the values set in area
    // 2 would otherwise go untested.
    QTest::newRow("extreme numbers") << theEndWith([](Script& s) {
        s.AreaCount = 2;
        s.ScrollInterval = -32768;
        s.BlackBackground = 32767;
        s.SoundActive = -1;
        s.area(1).Colour = 16777215;
        s.area(1).Strikethrough = -1;
        // The lowest 32-bit value is built by subtraction because 2147483648 by itself does not
        // fit a 32-bit int.
        s.area(2).Colour = -2147483647 - 1;
        s.area(2).FontSize = -1;
        s.area(2).Alignment = 32767;
        s.area(2).Underline = -32768;
    });
    QTest::newRow("sound file") << theEndWith([](Script& s) {
        s.SoundFile = QStringLiteral("/home/ann/Sounds/fanfare, long.wav");
        s.SoundActive = 1;
    });
}

// Writes the row's script, loads the bytes over a different script, then writes that one again.
// The first half shows which members a load changes, the second that nothing else reaches the
// file.
void TestScriptFile::roundTrip() {
    QFETCH(Script, script);
    QByteArray bytes;
    QCOMPARE(WriteScriptBytes(script, bytes).error(), QString());
    QVERIFY(bytes.endsWith("\r\n"));

    // Loaded over a full script of different contents: areas above the count stay.
    Script live = FilledScript();
    live.area(15).Text = QStringLiteral("untouched");
    // Must be built before the load, while live still holds its old members.
    const Script expected = withFileMembers(live, script);
    QCOMPARE(ReadScriptBytes(bytes, live).error(), QString());
    ROLLVANE_COMPARE_SCRIPTS(live, expected);

    QByteArray again;
    // Areas above the count can differ between script and live here, so equal bytes also show that
    // the writer ignores those areas.
    QCOMPARE(WriteScriptBytes(live, again).error(), QString());
    QCOMPARE(again, bytes);
}

void TestScriptFile::readingRules_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Script>("expected");

    const Script theEnd = TheEndScript();
    // A comma ends a field just as a line end does, so all 14 records may stand on one line, and
    // the last one needs nothing after it.
    QTest::newRow("commas") << QByteArray("1,100,0,\"\",0,2,\"THE END\",\"Arial\",24,-1,0,0,0,255")
                            << theEnd;
    QTest::newRow("spaces before fields")
        << QByteArray("  1\r\n100\r\n 0,  \"\"\r\n0\r\n   2\r\n  \"THE END\"\r\n\"Arial\"\r\n"
                      "24\r\n-1\r\n0\r\n0\r\n0\r\n255\r\n")
        << theEnd;
    QTest::newRow("LF line ends") << TheEndBytes().replace("\r\n", "\n") << theEnd;
    QTest::newRow("CR line ends") << TheEndBytes().replace("\r\n", "\r") << theEnd;
    QTest::newRow("no line end at the end") << TheEndBytes().chopped(2) << theEnd;
    // The empty fourth record is a valid string field and gives an empty SoundFile. In a number
    // field, emptiness is an error, as the bad-file rows show.
    QTest::newRow("unquoted strings, trailing spaces removed")
        << Records({"1", "100", "0", "", "0", "2", "THE END   ", "Arial", "24", "-1", "0", "0", "0",
                    "255"})
        << theEnd;
    // A quote opens quoted text only when it begins the field; later in an unquoted field it is an
    // ordinary character. A text read this way can be loaded but not saved, because the writer
    // refuses double quotes.
    QTest::newRow("unquoted string keeps inner quote")
        << Records({"1", "100", "0", "\"\"", "0", "2", "THE \"END\"", "\"Arial\"", "24", "-1", "0",
                    "0", "0", "255"})
        << theEndWith([](Script& s) { s.area(1).Text = QStringLiteral("THE \"END\""); });
    // Whatever follows the closing quote is skipped up to the next comma or line end. The font
    // name and size share one line here: the space before the comma is dropped and 24 is read as
    // the next field, so 13 lines give 14 records.
    QTest::newRow("junk after the closing quote")
        << Records({"1", "100", "0", "\"\" junk", "0", "2", "\"THE END\"xyz", "\"Arial\" , 24",
                    "-1", "0", "0", "0", "255"})
        << theEnd;
    // A space ends the number and the rest of the field is ignored, so "100 ms" is 100. Without
    // the space the field is refused, as "1.5" is among the bad files.
    QTest::newRow("junk after a number")
        << Records({"1 area", "100 ms", "0", "\"\"", "0", "2", "\"THE END\"", "\"Arial\"",
                    "24 points", "-1", "0", "0", "0", "255"})
        << theEnd;
    // Between quotes, CRLF, a lone LF and a lone CR are all kept as they stand; they are not
    // turned into one common line end.
    QTest::newRow("quoted text spans lines and holds commas")
        << Records({"1", "100", "0", "\"\"", "0", "2", "\"Cast:\r\nAnn, Bob\nCy\rDee\"",
                    "\"Arial\"", "24", "-1", "0", "0", "0", "255"})
        << theEndWith(
               [](Script& s) { s.area(1).Text = QStringLiteral("Cast:\r\nAnn, Bob\nCy\rDee"); });
    QTest::newRow("leading zeros and minus zero")
        << Records({"01", "0100", "-0", "\"\"", "000", "2", "\"THE END\"", "\"Arial\"", "024", "-1",
                    "0", "0", "0", "0255"})
        << theEnd;
    // Reading stops after record 14 because AreaCount is 1, so the extra records are neither
    // loaded nor reported.
    QTest::newRow("records after the last area are not read")
        << TheEndBytes() + Records({"2", "\"ignored\""}) << theEnd;
    // The mark has to be skipped before the first field is read, or it would stand in front of the
    // 1 and spoil the area count.
    QTest::newRow("byte-order mark before UTF-8")
        << QByteArray("\xEF\xBB\xBF") +
               Records({"1", "100", "0", "\"\"", "0", "2", "\"Dvo\xC5\x99\xC3\xA1k\"", "\"Arial\"",
                        "24", "-1", "0", "0", "0", "255"})
        << theEndWith([](Script& s) { s.area(1).Text = QStringLiteral("Dvořák"); });
}

void TestScriptFile::readingRules() {
    QFETCH(QByteArray, bytes);
    QFETCH(Script, expected);
    Script live;
    QCOMPARE(ReadScriptBytes(bytes, live).error(), QString());
    ROLLVANE_COMPARE_SCRIPTS(live, expected);
}

void TestScriptFile::badFilesChangeNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    // TheEnd records with record `index` (from 1) replaced.
    auto with = [](int index, const QByteArray& value) {
        // Records 1 to 5 are AreaCount, ScrollInterval, BlackBackground, SoundFile and
        // SoundActive. Each area then takes nine, beginning with Alignment, Text, FontName,
        // FontSize and Bold and ending with Colour. Area n therefore starts at record 6 + 9 * (n -
        // 1): 6 for area 1, 24 for area 3. The record numbers in the messages below follow from
        // this.
        QList<QByteArray> r = {"1",         "100", "0",  "\"\"", "0", "2", "\"THE END\"",
                               "\"Arial\"", "24",  "-1", "0",    "0", "0", "255"};
        r[index - 1] = value;
        return Records(r);
    };
    auto cut = [](int records) {
        QList<QByteArray> r = {"1",         "100", "0",  "\"\"", "0", "2", "\"THE END\"",
                               "\"Arial\"", "24",  "-1", "0",    "0", "0", "255"};
        return Records(r.mid(0, records));
    };

    QTest::newRow("empty") << QByteArray() << u"the file is empty"_s;
    QTest::newRow("only spaces") << QByteArray("   ") << u"the file is empty"_s;
    QTest::newRow("area count 0") << with(1, "0") << u"record 1 (AreaCount): 0 is outside 1..15"_s;
    QTest::newRow("area count 16")
        << with(1, "16") << u"record 1 (AreaCount): 16 is outside 1..15"_s;
    QTest::newRow("area count -1")
        << with(1, "-1") << u"record 1 (AreaCount): -1 is outside 1..15"_s;
    // The width of the field is checked before the range 1..15, so 99999 gets the 16-bit message,
    // while 16 gets the range message.
    QTest::newRow("area count too wide")
        << with(1, "99999") << u"record 1 (AreaCount): \"99999\" does not fit a 16-bit number"_s;
    QTest::newRow("16-bit field 32768")
        << with(9, "32768")
        << u"record 9 (area 1 FontSize): \"32768\" does not fit a 16-bit number"_s;
    QTest::newRow("16-bit field -32769")
        << with(10, "-32769")
        << u"record 10 (area 1 Bold): \"-32769\" does not fit a 16-bit number"_s;
    QTest::newRow("32-bit field 2147483648")
        << with(14, "2147483648")
        << u"record 14 (area 1 Colour): \"2147483648\" does not fit a 32-bit number"_s;
    // The message quotes only the leading digits and an ellipsis, so a damaged file cannot produce
    // an error text thousands of characters long.
    QTest::newRow("endless digits are shortened")
        << with(14, QByteArray(5000, '9'))
        << u"record 14 (area 1 Colour): \"9999999999999999999999999999999999999999…\" does not "
           u"fit a 32-bit number"_s;
    QTest::newRow("letters") << with(2, "abc")
                             << u"record 2 (ScrollInterval): \"abc\" is not a number"_s;
    QTest::newRow("decimal point")
        << with(2, "1.5") << u"record 2 (ScrollInterval): \"1.5\" is not a number"_s;
    QTest::newRow("plus sign") << with(3, "+1")
                               << u"record 3 (BlackBackground): \"+1\" is not a number"_s;
    QTest::newRow("minus alone") << with(5, "-")
                                 << u"record 5 (SoundActive): \"-\" is not a number"_s;
    QTest::newRow("hexadecimal") << with(14, "&HFF")
                                 << u"record 14 (area 1 Colour): \"&HFF\" is not a number"_s;
    // The inner quotes belong to the field and the outer ones to the message. Quotes are not
    // stripped from a field where a number is expected.
    QTest::newRow("quoted number")
        << with(6, "\"2\"") << u"record 6 (area 1 Alignment): \"\"2\"\" is not a number"_s;
    QTest::newRow("empty number field")
        << with(2, "") << u"record 2 (ScrollInterval): the field is empty where a number"_s;
    QTest::newRow("ends before the text")
        << cut(6) << u"the file ends at record 7 (area 1 Text); 14 records were expected"_s;
    QTest::newRow("ends after the font size")
        << cut(9) << u"the file ends at record 10 (area 1 Bold); 14 records were expected"_s;
    QTest::newRow("ends in the header")
        << cut(3) << u"the file ends at record 4 (SoundFile); 14 records were expected"_s;
    // Three areas need 5 + 3 * 9 = 32 records. The 14 original records and the 9 added ones make
    // 23, so the first one missing is record 24, where area 3 begins.
    QTest::newRow("fewer areas than counted")
        << with(1, "3") + Records({"0", "\"two\"", "\"Arial\"", "12", "0", "0", "0", "0", "0"})
        << u"the file ends at record 24 (area 3 Alignment); 32 records were expected"_s;
    // With no closing quote, the line ends and numbers that follow are all taken as text until the
    // data runs out. The error names the record where the quote was opened.
    QTest::newRow("quote never closed")
        << with(8, "\"Arial")
        << u"the file ends inside the quoted text of record 8 (area 1 FontName)"_s;
    // These bytes are all spaces, so the size has to be checked before the content; otherwise the
    // row would report an empty file.
    QTest::newRow("too large") << QByteArray(MaxScriptFileBytes + 1, ' ')
                               << u"a script file is at most 4194304 bytes"_s;
}

void TestScriptFile::badFilesChangeNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // Starting from a filled script makes a partial load visible. When record 14 is bad, 13 good
    // records have already been read, and none of them may reach live.
    Script live = FilledScript();
    const Script before = live;
    const QString error = ReadScriptBytes(bytes, live).error();
    QVERIFY2(error.contains(message), qPrintable(error));
    ROLLVANE_COMPARE_SCRIPTS(live, before);
}

void TestScriptFile::loadKeepsAreasAboveAreaCount() {
    Script file = FilledScript();
    file.AreaCount = 3;
    for (int n = 1; n <= 3; ++n)
        file.area(n).Text = QStringLiteral("new %1").arg(n);
    QByteArray bytes;
    QCOMPARE(WriteScriptBytes(file, bytes).error(), QString());

    Script live = FilledScript();
    // The count is lowered to 10 so that the areas checked below include some that live counted (4
    // to 10) and some that neither script counted (11 to 15). All of them must survive a file with
    // three areas.
    live.AreaCount = 10;
    QCOMPARE(ReadScriptBytes(bytes, live).error(), QString());
    QCOMPARE(live.AreaCount, int16_t(3));
    QCOMPARE(live.area(3).Text, u"new 3"_s);
    for (int n = 4; n <= 15; ++n)
        QVERIFY(live.area(n) == FilledScript().area(n));
}

void TestScriptFile::encodings_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("soundFile");
    QTest::addColumn<QByteArray>("textBytes"); // how the text must appear in the file

    // Characters Windows-1252 holds are written in it, one byte each.
    QTest::newRow("Latin-1") << u"Café Müller"_s << QString() << QByteArray("Caf\xE9 M\xFCller");
    QTest::newRow("euro and quotes")
        << u"€ 5 – „gut“"_s << QString() << QByteArray("\x80 5 \x96 \x84gut\x93");
    // These five bytes map to the code points of the same number, so every byte value can be
    // decoded and written back without loss.
    QTest::newRow("bytes 1252 leaves undefined")
        << u"\u0081\u008D\u008F\u0090\u009D"_s << QString() << QByteArray("\x81\x8D\x8F\x90\x9D");
    // Anything else makes the whole file UTF-8.
    QTest::newRow("Czech") << u"Dvořák"_s << QString() << QByteArray("Dvo\xC5\x99\xC3\xA1k");
    QTest::newRow("Chinese") << u"李小龍"_s << QString() << u"李小龍"_s.toUtf8();
    QTest::newRow("Greek") << u"Ἀθῆναι"_s << QString() << u"Ἀθῆναι"_s.toUtf8();
    QTest::newRow("outside the BMP") << u"🎬 Fin"_s << QString() << u"🎬 Fin"_s.toUtf8();
    QTest::newRow("highest character")
        << u"\U0010FFFF"_s << QString() << QByteArray("\xF4\x8F\xBF\xBF");
    QTest::newRow("noncharacters") << u"\uFFFE\uFFFF\uFDD0"_s << QString()
                                   << QByteArray("\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xB7\x90");
    // One encoding serves the whole file. "Café" alone would take one byte for its last letter,
    // but the Cyrillic path forces UTF-8, so that letter takes two.
    QTest::newRow("Latin-1 text, Cyrillic sound path")
        << u"Café"_s << u"/музыка/тема.wav"_s << QByteArray("Caf\xC3\xA9");
    // Long runs mixing every kind of character.
    QTest::newRow("long Western text")
        << u"x€yŸz…é"_s.repeated(50) << QString() << QByteArray("x\x80y\x9Fz\x85\xE9").repeated(50);
    QTest::newRow("long mixed text")
        << u"aé李🎬, Ωb"_s.repeated(50) << QString() << u"aé李🎬, Ωb"_s.repeated(50).toUtf8();
    // Windows-1252 bytes of this text would read back as UTF-8 "é".
    QTest::newRow("text that looks like UTF-8")
        << u"Ã©"_s << QString() << QByteArray("\xC3\x83\xC2\xA9");
}

// Looks at the raw bytes as well as the round trip, since the file carries no mark of its
// encoding. Valid UTF-8 is read as UTF-8, anything else as Windows-1252. That is why "Ã©" must not
// be stored as C3 A9, which would load as "é"; it is written in UTF-8 as C3 83 C2 A9.
void TestScriptFile::encodings() {
    QFETCH(QString, text);
    QFETCH(QString, soundFile);
    QFETCH(QByteArray, textBytes);

    Script script = TheEndScript();
    script.area(1).Text = text;
    script.SoundFile = soundFile;
    QByteArray bytes;
    QCOMPARE(WriteScriptBytes(script, bytes).error(), QString());
    // The quotes and line ends around the text tie the match to a complete record, so extra bytes
    // before or after the text would fail. On failure the whole file is shown in hex.
    QVERIFY2(bytes.contains("\r\n\"" + textBytes + "\"\r\n"), bytes.toHex(' ').constData());
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));

    Script live;
    QCOMPARE(ReadScriptBytes(bytes, live).error(), QString());
    ROLLVANE_COMPARE_SCRIPTS(live, script);
}

void TestScriptFile::invalidUtf8IsReadAsWindows1252_data() {
    QTest::addColumn<QByteArray>("textBytes");
    QTest::addColumn<QString>("text");

    // The byte after C3 in the file is the closing quote, which cannot continue a UTF-8 sequence.
    QTest::newRow("cut sequence") << QByteArray("Caf\xC3") << u"CafÃ"_s;
    QTest::newRow("bad continuation") << QByteArray("\xC3\x28") << u"Ã("_s;
    // The choice is made for the whole file, not for each character: the stray FF also turns the
    // valid pair C3 A9 into two Windows-1252 characters.
    QTest::newRow("valid sequence and a stray byte") << QByteArray("\xC3\xA9 \xFF") << u"Ã© ÿ"_s;
    // ED A0 80 follows the three-byte pattern but stands for U+D800, a surrogate, which UTF-8 does
    // not allow. A decoder that checks just the bit pattern would accept it.
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << u"í\u00A0€"_s;
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << u"À¯"_s;
    QTest::newRow("overlong slash, three bytes") << QByteArray("\xE0\x80\xAF") << u"à€¯"_s;
    QTest::newRow("overlong NUL, four bytes") << QByteArray("\xF0\x80\x80\x80") << u"ð€€€"_s;
    QTest::newRow("encoded low surrogate") << QByteArray("\xED\xB0\x80") << u"í°€"_s;
    // F4 90 80 80 would be U+110000, one past the highest code point.
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << u"ô\u0090€€"_s;
    QTest::newRow("lead byte F5") << QByteArray("\xF5\x80\x80\x80") << u"õ€€€"_s;
}

void TestScriptFile::invalidUtf8IsReadAsWindows1252() {
    QFETCH(QByteArray, textBytes);
    QFETCH(QString, text);
    const QByteArray bytes = Records({"1", "100", "0", "\"\"", "0", "2", "\"" + textBytes + "\"",
                                      "\"Arial\"", "24", "-1", "0", "0", "0", "255"});
    Script live;
    QCOMPARE(ReadScriptBytes(bytes, live).error(), QString());
    QCOMPARE(live.area(1).Text, text);

    // Nothing of it is lost: the script saves back to the same bytes.
    QByteArray again;
    QCOMPARE(WriteScriptBytes(live, again).error(), QString());
    QCOMPARE(again, bytes);
}

void TestScriptFile::unstorableScriptsAreRefused_data() {
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("message");

    // The lambda is called on the spot by the () after its body, so the column receives a finished
    // Script. Using area 3 here and area 15 in the next row shows that the message gives the
    // number of the area at fault.
    QTest::newRow("quote in a text") << [] {
        Script s = FilledScript();
        s.area(3).Text = QStringLiteral("The \"Boss\"");
        return s;
    }() << u"area 3: its text holds a double quote (\"), which a script file cannot store"_s;
    QTest::newRow("quote in a font name") << [] {
        Script s = FilledScript();
        s.area(15).FontName = QStringLiteral("Bad\"Font");
        return s;
    }() << u"area 15: its font name holds a double quote (\")"_s;
    QTest::newRow("quote in the sound path")
        << theEndWith([](Script& s) { s.SoundFile = QStringLiteral("/tmp/\"x\".wav"); })
        << u"the sound file path holds a double quote (\")"_s;
    // A high surrogate with no low one after it is not a character, and neither Windows-1252 nor
    // UTF-8 can represent it.
    QTest::newRow("lone surrogate")
        << theEndWith([](Script& s) { s.area(1).Text = QStringLiteral("ab") + QChar(0xD800); })
        << u"area 1: its text holds a broken character"_s;
    QTest::newRow("no areas") << theEndWith([](Script& s) { s.AreaCount = 0; })
                              << u"AreaCount 0 is outside 1..15"_s;
    QTest::newRow("sixteen areas")
        << theEndWith([](Script& s) { s.AreaCount = 16; }) << u"AreaCount 16 is outside 1..15"_s;
}

void TestScriptFile::unstorableScriptsAreRefused() {
    QFETCH(Script, script);
    QFETCH(QString, message);
    // The buffer starts with known content, so a writer that cleared it or added some records
    // before finding the fault would be noticed.
    QByteArray out("untouched");
    const QString error = WriteScriptBytes(script, out).error();
    QVERIFY2(error.contains(message), qPrintable(error));
    QCOMPARE(out, QByteArray("untouched"));
}

void TestScriptFile::refusedSaveLeavesFileAlone() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("credits.rvs"));
    QVERIFY(writeAll(path, TheEndBytes()));

    Script script = TheEndScript();
    script.area(1).Text = QStringLiteral("say \"cheese\"");
    QVERIFY(SaveScriptFile(path, script).error().contains(u"double quote"_s));
    // The listing below includes hidden files, so a temporary file with a leading dot would be
    // noticed as well.
    QCOMPARE(readAll(path), TheEndBytes());
    // Nothing is left beside it either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"credits.rvs"_s});
}

void TestScriptFile::saveAndLoadFiles() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("the end.rvs"));
    QVERIFY(writeAll(path, "an older, longer file that the save must replace completely\r\n"));

    QCOMPARE(SaveScriptFile(path, TheEndScript()).error(), QString());
    QCOMPARE(readAll(path), TheEndBytes());

    Script live = FilledScript();
    QCOMPARE(LoadScript(path, live).error(), QString());
    ROLLVANE_COMPARE_SCRIPTS(live, withFileMembers(FilledScript(), TheEndScript()));

    // A bad file on disk reports what was wrong and leaves the script as it was.
    QVERIFY(writeAll(path, TheEndBytes().left(20)));
    const Script before = live;
    const QString error = LoadScript(path, live).error();
    // The first 20 bytes hold records 1 to 5 in 18 bytes, then "2" and its CR. Record 6 is thus
    // complete, and record 7 is the first one missing.
    QVERIFY2(error.startsWith(u"the file ends at record 7 (area 1 Text)"_s), qPrintable(error));
    ROLLVANE_COMPARE_SCRIPTS(live, before);
}

void TestScriptFile::fileErrorsNameThePath() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("missing.rvs"));
    const QString noFolder = dir.filePath(QStringLiteral("no such folder/x.rvs"));
    const QString fifo = dir.filePath(QStringLiteral("pipe.rvs"));
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here. The
    // loader must therefore recognise the pipe without waiting on it, or this test would hang.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    Script live = FilledScript();
    const Script before = live;
    struct Case {
        QString error;
        QString expected;
    };
    // The loads and saves all run while this list is being built; the loop below just examines
    // their messages. The loads share one live script, so a single comparison at the end covers
    // them all.
    const QList<Case> cases = {
        {LoadScript(missing, live).error(), u"the file cannot be opened: "_s},
        {LoadScript(dir.path(), live).error(), u"the name is a folder, not a file"_s},
        {LoadScript(fifo, live).error(), u"the name is a named pipe (FIFO), not a regular file"_s},
        {LoadScript(QString(), live).error(), u"no file name was given"_s},
        {SaveScriptFile(noFolder, before).error(),
         u"the folder the file is in cannot be written: "_s},
        {SaveScriptFile(dir.path(), before).error(), u"the name is a folder, not a file"_s},
        {SaveScriptFile(QString(), before).error(), u"no file name was given"_s},
    };
    for (const Case& c : cases) {
        QVERIFY2(c.error.startsWith(c.expected), qPrintable(c.error));
        // An expected text ending in ": " is a prefix that a reason must follow, so the message
        // has to be longer. The other texts may be the whole message.
        QVERIFY2(c.error.size() > c.expected.size() || !c.expected.endsWith(u": "_s),
                 "the reason is missing");
    }
    ROLLVANE_COMPARE_SCRIPTS(live, before);
    QVERIFY(!QFile::exists(noFolder));
}

void TestScriptFile::oversizedFileIsRefused() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("huge.rvs"));
    // A valid script followed by padding: only its size is wrong.
    QByteArray bytes = TheEndBytes();
    // Pads to one byte over the limit. The spaces come after record 14 and would not be read, so
    // the size is the sole ground for refusal.
    bytes += QByteArray(MaxScriptFileBytes + 1 - bytes.size(), ' ');
    QVERIFY(writeAll(path, bytes));
    Script live = FilledScript();
    const QString error = LoadScript(path, live).error();
    QVERIFY2(error.startsWith(u"the file is "_s) && error.contains(u"4194304"_s),
             qPrintable(error));
    ROLLVANE_COMPARE_SCRIPTS(live, FilledScript());

    // Exactly at the limit is still a script.
    QVERIFY(writeAll(path, bytes.chopped(1)));
    QCOMPARE(LoadScript(path, live).error(), QString());
    ROLLVANE_COMPARE_SCRIPTS(live, withFileMembers(FilledScript(), TheEndScript()));
}

void TestScriptFile::scriptTooLargeToLoadBackIsNotSaved() {
    // Save refuses what Load would refuse, so no saved script is lost to the size limit;
    // the file already there is kept.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("long.rvs"));
    QVERIFY(writeAll(path, TheEndBytes()));
    Script script = TheEndScript();
    script.AreaCount = 15;
    // 4194304 / 15 is 279620 in whole numbers. One character more in each area gives 15 * 279621 =
    // 4194315 bytes of text, over the limit even before the other records are counted.
    for (int n = 1; n <= 15; ++n)
        script.area(n).Text = QString(MaxScriptFileBytes / 15 + 1, QLatin1Char('x'));
    const QString error = SaveScriptFile(path, script).error();
    QVERIFY2(error.contains(u"at most 4194304 bytes"_s), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), TheEndBytes());

    // Just under the limit saves and loads back.
    for (int n = 1; n <= 15; ++n)
        script.area(n).Text = QString(MaxScriptFileBytes / 15 - 200, QLatin1Char('x'));
    // Each text is now 279420 characters, 4191300 bytes in all, which leaves 3004 bytes for the
    // header, the quotes, the line ends and the other area fields.
    QCOMPARE(SaveScriptFile(path, script).error(), QString());
    Script back;
    QCOMPARE(LoadScript(path, back).error(), QString());
    QCOMPARE(back.area(15).Text, script.area(15).Text);
}

ROLLVANE_CORE_TEST_MAIN(TestScriptFile)
#include "tst_scriptfile.moc"
