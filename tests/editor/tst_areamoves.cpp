// Moving between areas with Next, Previous, First and Last on large texts: what the box
// shows after a move, what it keeps of an edit and what Undo can still reach, against
// what a freshly loaded script shows and holds.

#include "core/model/scriptfile.h"
#include "core/model/scriptloader.h"
#include "editor/areatextbox.h"
#include "editor/setupwindow.h"
#include "platform/dialogfolder.h"
#include "tests/testsupport.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>

#include <memory>

using namespace rollvane;
using namespace Qt::StringLiterals;

namespace {

QString Repeated(const QString& pattern, qsizetype size) {
    QString text;
    while (text.size() < size)
        text += pattern;
    text.truncate(size);
    return text;
}

// The kinds of text an area may hold at its largest, line breaks '\n'.
enum Kind { CreditLines, MixedLines, OneParagraph, CutParagraph, UnbrokenRun };

QString TextOf(Kind kind, int area) {
    const QString head = u"Area %1: "_s.arg(area);
    switch (kind) {
    case CreditLines:
        return head + Repeated(u"The End. Directed by Ann Smith, music by Bob Jones.\n"_s, 32000);
    case MixedLines:
        return head + Repeated(u"Café Müller, Dvořák, 李小龍, Ἀθῆναι, Москва.\n"_s, 32000);
    case OneParagraph: // whole in one block: 32 KiB exactly
        return head + Repeated(u"Ann Smith and Bob Jones "_s, 32768 - head.size());
    case CutParagraph: // held as several blocks
        return head + Repeated(u"Ann Smith and Bob Jones "_s, 40000);
    case UnbrokenRun: // wrapped anywhere
        return head + QString(20000, QChar(u'a' + area));
    }
    return QString();
}

QString WithCrLf(QString text) {
    return text.replace(u"\n"_s, u"\r\n"_s);
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestAreaMoves : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    Script script;
    DialogFolder folder;
    std::unique_ptr<SetupWindow> window;

    AreaTextBox* box() const { return window->findChild<AreaTextBox*>(u"Text1"_s); }

    // A script of `count` areas of `kind`, area n in a size of its own when `sizes`.
    static Script ScriptOf(Kind kind, int count, bool sizes) {
        Script s;
        ResetScript(s);
        s.AreaCount = int16_t(count);
        for (int n = 1; n <= count; ++n) {
            ScriptArea& a = s.area(n);
            a.Text = WithCrLf(TextOf(kind, n));
            FillAreaDefaults(a);
            a.FontName = u"Times New Roman"_s;
            a.FontSize = int16_t(sizes ? 12 + 4 * n : 24);
        }
        return s;
    }
    // Loads `s` into `w` as Load does.
    void load(SetupWindow& w, const Script& s, const QString& name) {
        const QString path = dir.filePath(name);
        QVERIFY(SaveScriptFile(path, s).ok());
        w.loadScriptFile(path);
    }
    void move(Qt::Key key) { QTest::keyClick(window.get(), key, Qt::AltModifier); }
    void typeAt(int position, const QString& typed) {
        QTextCursor c = box()->textCursor();
        c.setPosition(position);
        box()->setTextCursor(c);
        box()->setFocus();
        for (const QChar c : typed) {
            if (c == u'\n')
                QTest::keyClick(box(), Qt::Key_Return);
            else
                QTest::keyClicks(box(), QString(c));
        }
    }

private slots:
    void init() {
        script = Script{};
        window = std::make_unique<SetupWindow>(script, folder);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    // An edit made in area 3 is there when the area is shown again, and is what is saved.
    void editsAreKeptAcrossMoves_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("offset"); // where in area 3's text the edit is made
        QTest::addColumn<QString>("typed");
        QTest::newRow("lines, typed at the start") << CreditLines << 0 << u"NEW "_s;
        QTest::newRow("lines, a line break typed in the middle") << CreditLines << 16000 << u"\n"_s;
        QTest::newRow("mixed scripts, typed at the end") << MixedLines << -1 << u" Ende"_s;
        QTest::newRow("one paragraph, typed in the middle") << OneParagraph << 16000 << u"NEW"_s;
        QTest::newRow("one paragraph, a line break typed") << OneParagraph << 100 << u"\n"_s;
        QTest::newRow("a cut paragraph, typed after the first cut")
            << CutParagraph << 20000 << u"NEW"_s;
    }
    void editsAreKeptAcrossMoves() {
        QFETCH(Kind, kind);
        QFETCH(int, offset);
        QFETCH(QString, typed);
        load(*window, ScriptOf(kind, 4, false), u"edit.rvs"_s);
        move(Qt::Key_PageDown);
        move(Qt::Key_PageDown);
        QCOMPARE(window->currentArea(), 3);
        QString expected = TextOf(kind, 3);
        if (offset < 0)
            offset = int(expected.size());
        expected.insert(offset, typed);
        // The text is cut only where the box holds a long paragraph as several blocks.
        typeAt(offset + (kind == CutParagraph ? 1 : 0), typed);
        QCOMPARE(box()->text(), expected);

        for (int round = 0; round < 2; ++round) {
            move(Qt::Key_PageDown);
            QCOMPARE(box()->text(), TextOf(kind, 4));
            move(Qt::Key_PageUp);
            QCOMPARE(window->currentArea(), 3);
            QCOMPARE(box()->text(), expected);
            QCOMPARE(script.area(3).Text, WithCrLf(expected));
            move(Qt::Key_PageUp);
            QCOMPARE(box()->text(), TextOf(kind, 2));
            move(Qt::Key_PageDown);
            QCOMPARE(box()->text(), expected);
        }
        const QString path = dir.filePath(u"saved.rvs"_s);
        window->saveScriptFile(path);
        Script saved;
        QVERIFY(LoadScript(path, saved).ok());
        for (int n = 1; n <= 4; ++n)
            QCOMPARE(saved.area(n).Text, n == 3 ? WithCrLf(expected) : WithCrLf(TextOf(kind, n)));
    }

    // A move starts the area's text with a fresh history, as a Load does: Undo reaches
    // neither the text of another area nor an edit made before the move, and typing that
    // First and Last leave behind is lost, never shown again.
    void movesStartAFreshHistory_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Qt::Key>("away");
        QTest::addColumn<Qt::Key>("back");
        QTest::addColumn<bool>("kept"); // whether the move away keeps the typing
        for (const Kind kind : {CreditLines, OneParagraph, CutParagraph}) {
            const char* name = kind == CreditLines    ? "lines"
                               : kind == OneParagraph ? "one paragraph"
                                                      : "a cut paragraph";
            QTest::addRow("%s, Next and Previous", name)
                << kind << Qt::Key_PageDown << Qt::Key_PageUp << true;
            QTest::addRow("%s, Previous and Next", name)
                << kind << Qt::Key_PageUp << Qt::Key_PageDown << true;
            QTest::addRow("%s, First and Next", name)
                << kind << Qt::Key_Home << Qt::Key_PageDown << false;
            QTest::addRow("%s, Last and Previous", name)
                << kind << Qt::Key_End << Qt::Key_PageUp << false;
        }
    }
    void movesStartAFreshHistory() {
        QFETCH(Kind, kind);
        QFETCH(Qt::Key, away);
        QFETCH(Qt::Key, back);
        QFETCH(bool, kept);
        load(*window, ScriptOf(kind, 3, false), u"undo.rvs"_s);
        move(Qt::Key_PageDown);
        const QString shown = TextOf(kind, 2);
        typeAt(5, u"xy"_s);
        QVERIFY(box()->document()->isUndoAvailable());
        move(away);
        QVERIFY(window->currentArea() != 2);
        move(back);
        QCOMPARE(window->currentArea(), 2);
        const QString expected = kept ? QString(shown).insert(5, u"xy"_s) : shown;
        QCOMPARE(box()->text(), expected);
        QVERIFY(!box()->document()->isUndoAvailable());
        QVERIFY(!box()->document()->isRedoAvailable());
        QVERIFY(!box()->document()->isModified());
        box()->setFocus();
        QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box()->text(), expected);
        // What is typed now is undone back to the text as shown, and no further.
        typeAt(0, u"z"_s);
        QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box()->text(), expected);
        QVERIFY(!box()->document()->isUndoAvailable());
        move(Qt::Key_PageDown);
        QCOMPARE(script.area(2).Text, WithCrLf(expected));
    }

    // After any moves, an area looks exactly as it does freshly loaded: the same text in
    // the same place, its own font and wrapping, the view at its start, even when the box
    // was scrolled and its cursor moved before. (The scroll bar's length is Qt's estimate
    // from the lines laid out so far, which differs with what was shown before.)
    void shownAsWhenFreshlyLoaded_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("sizes"); // each area in a size of its own
        QTest::newRow("lines") << CreditLines << false;
        QTest::newRow("mixed scripts, each area its own size") << MixedLines << true;
        QTest::newRow("one paragraph") << OneParagraph << false;
        QTest::newRow("one paragraph, each area its own size") << OneParagraph << true;
        QTest::newRow("a cut paragraph") << CutParagraph << false;
        QTest::newRow("an unbroken run") << UnbrokenRun << false;
    }
    void shownAsWhenFreshlyLoaded() {
        QFETCH(Kind, kind);
        QFETCH(bool, sizes);
        const Script s = ScriptOf(kind, 3, sizes);
        load(*window, s, u"moves.rvs"_s);
        // Every area visited, each scrolled down with its cursor in its middle.
        for (int n = 1; n <= 3; ++n) {
            box()->verticalScrollBar()->setValue(box()->verticalScrollBar()->maximum() / 2);
            QTextCursor c = box()->textCursor();
            c.setPosition(box()->document()->characterCount() / 2);
            box()->setTextCursor(c);
            if (n < 3)
                move(Qt::Key_PageDown);
        }
        for (const Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageUp, Qt::Key_PageDown}) {
            move(key);
            const int n = window->currentArea();
            Script alone;
            ResetScript(alone);
            alone.area(1) = s.area(n);
            Script freshScript;
            SetupWindow fresh(freshScript, folder);
            fresh.show();
            QVERIFY(QTest::qWaitForWindowExposed(&fresh));
            load(fresh, alone, u"alone.rvs"_s);
            auto* freshBox = fresh.findChild<AreaTextBox*>(u"Text1"_s);
            QCOMPARE(box()->text(), freshBox->text());
            QCOMPARE(box()->wordWrapMode(), freshBox->wordWrapMode());
            QCOMPARE(box()->textCursor().position(), 0);
            QCOMPARE(box()->verticalScrollBar()->value(), 0);
            box()->clearFocus();
            freshBox->clearFocus();
            const QImage ours = box()->viewport()->grab().toImage();
            const QImage theirs = freshBox->viewport()->grab().toImage();
            QVERIFY2(ours == theirs, qPrintable(u"area %1 looks otherwise"_s.arg(n)));
        }
    }
};

ROLLVANE_TEST_MAIN(TestAreaMoves)
#include "tst_areamoves.moc"
