// Moving between areas with Next, Previous, First and Last on large texts: what the box
// shows after a move, what it keeps of an edit and what Undo can still reach, against
// what a freshly loaded script shows and holds.

#include "core/model/scriptfile.h"
#include "core/model/scriptloader.h"
#include "core/navigation/areanavigator.h"
#include "editor/areatextbox.h"
#include "editor/setupwindow.h"
#include "platform/dialogfolder.h"
#include "tests/testsupport.h"

#include <QAccessible>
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
    // The documents the box has made, kept or not (the layout view owns them all).
    QList<QTextDocument*> documents() const {
        auto* view = box()->findChild<QWidget*>(u"layoutView"_s);
        return view ? view->findChildren<QTextDocument*>() : QList<QTextDocument*>();
    }
    // The area shown looks exactly as it does when its script is loaded alone into a fresh
    // editor: the same text in the same place, its own font and wrapping, the view at its
    // start.
    void looksAsLoadedAlone(const Script& s) {
        const int n = window->currentArea();
        Script alone;
        ResetScript(alone);
        alone.area(1) = s.area(n);
        // With the edits made: the text box's text is in the script once it is left.
        alone.area(1).Text = ToScriptText(box()->text());
        {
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
        // The moves' shortcuts reach the editor only while it is the active window.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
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

    // The kinds of script the look of a move is checked with.
    static void addScriptKinds() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("sizes"); // each area in a size of its own
        QTest::newRow("lines") << CreditLines << false;
        QTest::newRow("mixed scripts, each area its own size") << MixedLines << true;
        QTest::newRow("one paragraph") << OneParagraph << false;
        QTest::newRow("one paragraph, each area its own size") << OneParagraph << true;
        QTest::newRow("a cut paragraph") << CutParagraph << false;
        QTest::newRow("an unbroken run") << UnbrokenRun << false;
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
    void shownAsWhenFreshlyLoaded_data() { addScriptKinds(); }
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
        const struct {
            Qt::Key key;
            int area;
        } moves[] = {{Qt::Key_PageUp, 2}, {Qt::Key_PageUp, 1}, {Qt::Key_PageDown, 2}};
        for (const auto& m : moves) {
            move(m.key);
            QCOMPARE(window->currentArea(), m.area);
            looksAsLoadedAlone(s);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // After a Load the other areas are made ahead while the editor is idle, and the first
    // move to each shows what was made (not a document made anew), exactly as a freshly
    // loaded script shows it; an edit there is kept, undone back to the text as shown and
    // no further, and saved.
    void madeAheadAfterALoad_data() { addScriptKinds(); }
    void madeAheadAfterALoad() {
        QFETCH(Kind, kind);
        QFETCH(bool, sizes);
        const Script s = ScriptOf(kind, 4, sizes);
        load(*window, s, u"ahead.rvs"_s);
        QTRY_VERIFY(!box()->preparing());
        const QList<QTextDocument*> made = documents();
        for (int n = 2; n <= 4; ++n) {
            move(Qt::Key_PageDown);
            QCOMPARE(window->currentArea(), n);
            QVERIFY2(made.contains(box()->document()), "the area was made anew");
            looksAsLoadedAlone(s);
            if (QTest::currentTestFailed())
                return;
        }
        move(Qt::Key_PageUp);
        QCOMPARE(window->currentArea(), 3);
        // Typed after the first cut of a cut paragraph, before it elsewhere.
        const int at = kind == CutParagraph ? 20001 : 5;
        const QString shown = TextOf(kind, 3);
        const QString edited = QString(shown).insert(kind == CutParagraph ? 20000 : 5, u"xy"_s);
        typeAt(at, u"xy"_s);
        QCOMPARE(box()->text(), edited);
        QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box()->text(), shown);
        QVERIFY(!box()->document()->isUndoAvailable());
        QTest::keyClick(box(), Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(box(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(box()->text(), edited);
        move(Qt::Key_PageUp);
        move(Qt::Key_PageDown);
        QCOMPARE(box()->text(), edited);
        looksAsLoadedAlone(s);
        const QString path = dir.filePath(u"ahead-saved.rvs"_s);
        window->saveScriptFile(path);
        Script saved;
        QVERIFY(LoadScript(path, saved).ok());
        for (int n = 1; n <= 4; ++n)
            QCOMPARE(saved.area(n).Text, WithCrLf(n == 3 ? edited : TextOf(kind, n)));
    }

    // Moves made at once after a Load, before any area was made ahead, make their areas as
    // always; what is made ahead afterwards never replaces what was typed meanwhile.
    void movesBeforeTheAreasAreMadeAhead_data() {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("lines") << CreditLines;
        QTest::newRow("one paragraph") << OneParagraph;
        QTest::newRow("a cut paragraph") << CutParagraph;
    }
    void movesBeforeTheAreasAreMadeAhead() {
        QFETCH(Kind, kind);
        const Script s = ScriptOf(kind, 4, false);
        load(*window, s, u"early.rvs"_s);
        move(Qt::Key_PageDown);
        QVERIFY(box()->preparing()); // nothing was made yet
        QCOMPARE(box()->text(), TextOf(kind, 2));
        typeAt(0, u"early "_s);
        QTextDocument* const typedInto = box()->document();
        move(Qt::Key_PageDown);
        typeAt(0, u"also "_s);
        QTRY_VERIFY(!box()->preparing());
        const QString two = u"early "_s + TextOf(kind, 2), three = u"also "_s + TextOf(kind, 3);
        QCOMPARE(box()->text(), three);
        move(Qt::Key_PageUp);
        QCOMPARE(box()->text(), two);
        QVERIFY2(box()->document() == typedInto, "what was typed into was replaced");
        looksAsLoadedAlone(s);
        move(Qt::Key_PageDown);
        QCOMPARE(box()->text(), three);
        move(Qt::Key_PageDown);
        QCOMPARE(box()->text(), TextOf(kind, 4));
        looksAsLoadedAlone(s);
        const QString path = dir.filePath(u"early-saved.rvs"_s);
        window->saveScriptFile(path);
        Script saved;
        QVERIFY(LoadScript(path, saved).ok());
        QCOMPARE(saved.area(1).Text, WithCrLf(TextOf(kind, 1)));
        QCOMPARE(saved.area(2).Text, WithCrLf(two));
        QCOMPARE(saved.area(3).Text, WithCrLf(three));
        QCOMPARE(saved.area(4).Text, WithCrLf(TextOf(kind, 4)));
    }

    // A kept document shown again after the box's width or font changed wraps exactly as a
    // text shown anew in a fresh box of that width and font, and so does the document shown
    // while the width changes (Qt would lay out again only a wider one).
    void keptDocumentsFollowWidthAndFont_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("width");      // the box's width after the change
        QTest::addColumn<int>("size");       // area 1's font size after the change
        QTest::addColumn<bool>("whileKept"); // the change made while area 2 is shown
        for (const Kind kind : {CreditLines, OneParagraph, UnbrokenRun}) {
            const char* name = kind == CreditLines    ? "lines"
                               : kind == OneParagraph ? "one paragraph"
                                                      : "an unbroken run";
            QTest::addRow("%s, narrower while kept", name) << kind << 250 << 16 << true;
            QTest::addRow("%s, wider while kept", name) << kind << 420 << 16 << true;
            QTest::addRow("%s, narrower while shown", name) << kind << 250 << 16 << false;
            QTest::addRow("%s, wider while shown", name) << kind << 420 << 16 << false;
            QTest::addRow("%s, its own font changed while kept", name) << kind << 320 << 22 << true;
        }
    }
    void keptDocumentsFollowWidthAndFont() {
        QFETCH(Kind, kind);
        QFETCH(int, width);
        QFETCH(int, size);
        QFETCH(bool, whileKept);
        const QFont before(u"Times New Roman"_s, 16), after(u"Times New Roman"_s, size);
        const QFont other(u"Times New Roman"_s, 12);
        AreaTextBox ours;
        ours.setFocusPolicy(Qt::NoFocus);                       // no caret in either
        ours.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // as in the editor
        ours.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ours.resize(320, 200);
        ours.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ours));
        // Areas 1 and 2 shown, in fonts of their own, so that both are kept.
        ours.showAreaText(1, TextOf(kind, 1), before);
        ours.viewport()->repaint();
        ours.showAreaText(2, TextOf(kind, 2), other);
        ours.viewport()->repaint();
        int area = 1; // the one compared first
        QFont font = after;
        if (whileKept) {
            ours.resize(width, 200);
            ours.showAreaText(1, TextOf(kind, 1), after);
        } else {
            // Area 2 shown again, as kept, then the box resized.
            ours.showAreaText(1, TextOf(kind, 1), before);
            ours.viewport()->repaint();
            ours.showAreaText(2, TextOf(kind, 2), other);
            ours.viewport()->repaint();
            ours.resize(width, 200);
            area = 2;
            font = other;
        }
        AreaTextBox fresh;
        fresh.setFocusPolicy(Qt::NoFocus);
        fresh.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // as in the editor
        fresh.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fresh.resize(width, 200);
        fresh.setFont(font);
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        fresh.showText(TextOf(kind, area));
        QCOMPARE(ours.viewport()->width(), fresh.viewport()->width());
        QCOMPARE(ours.text(), fresh.text());
        QVERIFY2(ours.viewport()->grab().toImage() == fresh.viewport()->grab().toImage(),
                 "the kept text is laid out otherwise");
        // The other area, shown again, follows too.
        const int otherArea = 3 - area;
        const QFont otherFont = otherArea == 1 ? before : other;
        ours.showAreaText(otherArea, TextOf(kind, otherArea), otherFont);
        fresh.setFont(otherFont);
        fresh.showText(TextOf(kind, otherArea));
        QVERIFY2(ours.viewport()->grab().toImage() == fresh.viewport()->grab().toImage(),
                 "the other kept text is laid out otherwise");
    }

    // The layout view is no part of the box a screen reader sees, and never shown.
    void theLayoutViewIsHidden() {
        auto* view = box()->findChild<QWidget*>(u"layoutView"_s);
        QVERIFY(view);
        QVERIFY(view->isWindow());
        QVERIFY(!view->isVisible());
        QVERIFY(!view->windowHandle());
        load(*window, ScriptOf(OneParagraph, 3, false), u"hidden.rvs"_s);
        QTRY_VERIFY(!box()->preparing());
        move(Qt::Key_PageDown);
        QVERIFY(!view->isVisible());
        QVERIFY(!view->windowHandle());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box());
        QVERIFY(iface);
        for (int i = 0; i < iface->childCount(); ++i)
            QVERIFY(iface->child(i)->object() != view);
    }
};

ROLLVANE_TEST_MAIN(TestAreaMoves)
#include "tst_areamoves.moc"
