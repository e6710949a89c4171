// Text for the terminal: what a file or a path holds reaches standard error as literal
// characters on one line.

#include "core/io/terminaltext.h"
#include "tests/testsupport.h"

#include <QCoreApplication>

using namespace rollvane;

// Qt Test pairs the two slots by name: the _data slot builds a table and the other slot runs once
// for each row, so a new case needs only a new row.
class TestTerminalText : public QObject {
    Q_OBJECT
private slots:
    void escapesWhatTheTerminalWouldObey_data();
    void escapesWhatTheTerminalWouldObey();
};

void TestTerminalText::escapesWhatTheTerminalWouldObey_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("plain") << QByteArray("record 2: \"abc\" is not a number")
                           << QByteArray("record 2: \"abc\" is not a number");
    // Valid two-, three- and four-byte UTF-8 sequences must come through unchanged.
    QTest::newRow("other scripts kept")
        << QByteArray("Dvo\xC5\x99\xC3\xA1k \xE6\x9D\x8E \xF0\x9F\x8E\xAC")
        << QByteArray("Dvo\xC5\x99\xC3\xA1k \xE6\x9D\x8E \xF0\x9F\x8E\xAC");
    QTest::newRow("window title sequence")
        << QByteArray("\x1b]0;title\x07") << QByteArray("\\x1b]0;title\\x07");
    QTest::newRow("colour sequence") << QByteArray("\x1b[31mred") << QByteArray("\\x1b[31mred");
    // The explicit length 3 keeps the NUL and the b; without it the array would end at the NUL and
    // the row would test a alone.
    QTest::newRow("NUL does not cut the line") << QByteArray("a\0b", 3) << QByteArray("a\\x00b");
    QTest::newRow("line breaks and tab")
        << QByteArray("one\ntwo\r\tthree") << QByteArray("one\\ntwo\\r\\tthree");
    QTest::newRow("DEL") << QByteArray("x\x7fy") << QByteArray("x\\x7fy");
    // C2 9B is valid UTF-8 for U+009B, so it is shown as one code point, not as two bytes. The
    // literal is split because a hex escape takes in every hex digit that follows, here the 2.
    QTest::newRow("C1 control sequence introducer") << QByteArray("\xC2\x9B"
                                                                  "2J")
                                                    << QByteArray("\\u009b2J");
    QTest::newRow("line separator") << QByteArray("a\xE2\x80\xA8"
                                                  "b")
                                    << QByteArray("a\\u2028b");
    QTest::newRow("right-to-left override") << QByteArray("txt.\xE2\x80\xAE"
                                                          "exe")
                                            << QByteArray("txt.\\u202eexe");
    QTest::newRow("invalid byte") << QByteArray("a\xFF"
                                                "b")
                                  << QByteArray("a\\xffb");
    QTest::newRow("lone continuation byte") << QByteArray("\x80") << QByteArray("\\x80");
    // E2 announces three bytes and only two are there, so each is shown as a byte of its own.
    QTest::newRow("cut-off sequence") << QByteArray("\xE2\x82") << QByteArray("\\xe2\\x82");
    // Decoded carelessly, C0 AF would give 0x2F, a slash; UTF-8 allows only the shortest form.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QByteArray("\\xc0\\xaf");
    // These bytes would decode to U+D800, a surrogate, which UTF-8 does not allow.
    QTest::newRow("encoded surrogate")
        << QByteArray("\xED\xA0\x80") << QByteArray("\\xed\\xa0\\x80");
}

void TestTerminalText::escapesWhatTheTerminalWouldObey() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, shown);
    QCOMPARE(TerminalLine(input), shown);
}

ROLLVANE_CORE_TEST_MAIN(TestTerminalText)
#include "tst_terminaltext.moc"
