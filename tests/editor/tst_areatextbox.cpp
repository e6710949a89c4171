// The editor's text box with a paragraph too long to lay out at once: where it is cut,
// and that every edit at and around a cut gives the text an uncut box would give.

#include "core/model/scriptfile.h"
#include "editor/areatextbox.h"
#include "editor/longparagraphs.h"
#include "editor/setupwindow.h"
#include "platform/dialogfolder.h"
#include "tests/testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>

#include <memory>

using namespace rollvane;
using namespace Qt::StringLiterals;

namespace {

// Words of ten characters: a line may break before every tenth character.
QString Words(qsizetype size) {
    QString text;
    while (text.size() < size)
        text += u"abcdefghi "_s;
    text.truncate(size);
    return text;
}

QString WithCrLf(QString text) {
    return text.replace(u"\n"_s, u"\r\n"_s);
}

enum Edit {
    Type,          // the argument typed
    Enter,         // Return
    Backspace,     // Backspace, n times
    Delete,        // Delete, n times
    WordBack,      // Ctrl+Backspace
    WordForward,   // Ctrl+Delete
    SelectType,    // n characters selected from the position, then the argument typed
    Paste,         // the argument pasted with Ctrl+V
    Cut,           // n characters selected from the position and cut with Ctrl+X
    ShiftEnter,    // Shift+Return, a line break within the paragraph
    RightType,     // Right n times, then the argument typed
    LeftType,      // Left n times, then the argument typed
    WordRightType, // Ctrl+Right n times, then the argument typed
    WordLeftType,  // Ctrl+Left n times, then the argument typed
};

// A box's position for an offset of the text: on the continuation's side of a cut when
// `afterCut`; each cut before the offset is one position of its own.
int BoxPosition(const QTextDocument& doc, int offset, bool afterCut) {
    int position = 0;
    int counted = 0; // characters of the text before `position`
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b != doc.begin() && !IsContinuation(b))
            ++counted; // a line break of the text
        position = b.position();
        const int length = b.length() - 1;
        if (counted + length > offset || (counted + length == offset && !afterCut))
            return position + (offset - counted);
        counted += length;
    }
    return position;
}

// The offset of the text at a box's position: each cut before it is no character.
int TextOffset(const QTextDocument& doc, int position) {
    int cuts = 0;
    for (QTextBlock b = doc.begin().next(); b.isValid() && b.position() <= position; b = b.next())
        cuts += IsContinuation(b);
    return position - cuts;
}

void Apply(QPlainTextEdit* box, Edit edit, const QString& argument, int count) {
    box->setFocus();
    switch (edit) {
    case Type:
        QTest::keyClicks(box, argument);
        break;
    case Enter:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case ShiftEnter:
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
        break;
    case Backspace:
        for (int i = 0; i < count; ++i)
            QTest::keyClick(box, Qt::Key_Backspace);
        break;
    case Delete:
        for (int i = 0; i < count; ++i)
            QTest::keyClick(box, Qt::Key_Delete);
        break;
    case WordBack:
        QTest::keyClick(box, Qt::Key_Backspace, Qt::ControlModifier);
        break;
    case WordForward:
        QTest::keyClick(box, Qt::Key_Delete, Qt::ControlModifier);
        break;
    case SelectType:
        for (int i = 0; i < count; ++i)
            QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClicks(box, argument);
        break;
    case Paste:
        QApplication::clipboard()->setText(argument);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case RightType:
    case LeftType:
    case WordRightType:
    case WordLeftType: {
        const Qt::Key key =
            edit == RightType || edit == WordRightType ? Qt::Key_Right : Qt::Key_Left;
        const Qt::KeyboardModifiers mods =
            edit == WordRightType || edit == WordLeftType ? Qt::ControlModifier : Qt::NoModifier;
        for (int i = 0; i < count; ++i)
            QTest::keyClick(box, key, mods);
        QTest::keyClicks(box, argument);
        break;
    }
    case Cut:
        for (int i = 0; i < count; ++i)
            QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Edit)

class TestAreaTextBox : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    Script script;
    DialogFolder folder;
    std::unique_ptr<SetupWindow> window;

    AreaTextBox* box() const { return window->findChild<AreaTextBox*>(u"Text1"_s); }

    // Loads a script whose area 1 holds `text`, as Load does.
    void load(const QString& text) {
        Script s;
        ResetScript(s);
        s.area(1).Text = text;
        const QString path = dir.filePath(u"long.rvs"_s);
        QVERIFY(SaveScriptFile(path, s).ok());
        window->loadScriptFile(path);
    }
    // What Next stores of the area shown.
    QString storedByNext() {
        QTest::keyClick(window.get(), Qt::Key_PageDown, Qt::AltModifier);
        return script.area(1).Text;
    }

private slots:
    void init() {
        script = Script{};
        window = std::make_unique<SetupWindow>(script, folder);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    void cutsOfALongParagraph_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qsizetype>>("seams");
        QTest::newRow("as long as a paragraph may be whole")
            << QString(32768, u'x') << QList<qsizetype>{};
        QTest::newRow("one character longer: cut anywhere")
            << QString(32769, u'x') << QList<qsizetype>{16384, 32768};
        QTest::newRow("words: after the last space that fits")
            << Words(40000) << QList<qsizetype>{16380, 32760};
        QTest::newRow("after a short paragraph") << u"THE END\n"_s + Words(40000) + u"\nby us"_s
                                                 << QList<qsizetype>{8 + 16380, 8 + 16380 + 16380};
        QTest::newRow("never inside a letter and its accent")
            << u"a"_s + QString(u"e\u0301"_s).repeated(20000) << QList<qsizetype>{16383, 32767};
        QTest::newRow("never inside a surrogate pair")
            << u"a"_s + QString::fromUcs4(U"\U0001D11E").repeated(20000)
            << QList<qsizetype>{16383, 32767};
        // One character of a letter and 20000 marks: no place between two characters.
        QTest::newRow("never inside a surrogate pair of one endless character")
            << u"axy"_s + QString::fromUcs4(U"\U0001D165").repeated(20000)
            << QList<qsizetype>{16383, 32767};
        QTest::newRow("two long paragraphs")
            << QString(40000, u'x') + u"\n"_s + QString(40000, u'y')
            << QList<qsizetype>{16384, 32768, 40001 + 16384, 40001 + 32768};
    }
    void cutsOfALongParagraph() {
        QFETCH(QString, text);
        QFETCH(QList<qsizetype>, seams);
        QCOMPARE(SeamsOf(text), seams);
        // Shown and stored again by Next, the text is the same, as the blocks say.
        load(WithCrLf(text));
        QCOMPARE(box()->document()->blockCount(), text.count(u'\n') + 1 + seams.size());
        QCOMPARE(storedByNext(), WithCrLf(text));
    }

    // The largest texts a script file holds come back exactly as they went in.
    void hugeTextsPassThrough_data() {
        QTest::addColumn<QString>("text");
        const qsizetype largest = MaxScriptFileBytes - 64;
        QTest::newRow("largest, one unbroken line") << QString(largest, u'x');
        QTest::newRow("largest, words") << Words(largest);
        QString mixed = Words(100000) + u"\r\n\r\n"_s + QString(70000, u'z') + u"\r\nend"_s;
        mixed[50000] = QChar::Nbsp;
        QTest::newRow("paragraphs, an empty one and a no-break space") << mixed;
    }
    void hugeTextsPassThrough() {
        QFETCH(QString, text);
        load(text);
        QVERIFY(box()->document()->blockCount() > text.count(u"\r\n"_s) + 1);
        QCOMPARE(storedByNext(), text);
    }

    // Each edit at or beside a cut, against the same keys at the same place of a box that
    // holds the paragraph whole; then undone and redone.
    void editsAtACut_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("afterCut");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<int>("count");
        const int cut = 16380;
        for (const bool after : {false, true}) {
            const char* side = after ? "after the cut" : "before the cut";
            auto row = [&](const char* what) -> QTestData& {
                return QTest::addRow("%s %s", what, side);
            };
            row("typing") << cut << after << Type << u"NEW"_s << 0;
            row("Enter") << cut << after << Enter << QString() << 0;
            row("Shift+Enter") << cut << after << ShiftEnter << QString() << 0;
            row("Backspace") << cut << after << Backspace << QString() << 1;
            row("Backspace twice") << cut << after << Backspace << QString() << 2;
            row("Delete") << cut << after << Delete << QString() << 1;
            row("Ctrl+Backspace") << cut << after << WordBack << QString() << 0;
            row("Ctrl+Delete") << cut << after << WordForward << QString() << 0;
            row("paste of lines") << cut << after << Paste << u"one\ntwo\r\nthree"_s << 0;
        }
        QTest::newRow("Backspace over the cut") << cut + 2 << true << Backspace << QString() << 4;
        QTest::newRow("Delete over the cut") << cut - 2 << false << Delete << QString() << 4;
        QTest::newRow("a selection over the cut typed over")
            << cut - 3 << false << SelectType << u"Z"_s << 6;
        QTest::newRow("a selection over the cut cut") << cut - 3 << false << Cut << QString() << 6;
        QTest::newRow("a selection from after the cut") << cut << true << SelectType << u"Z"_s << 2;
        QTest::newRow("Right over the cut, then typing")
            << cut - 1 << false << RightType << u"Z"_s << 2;
        QTest::newRow("Left over the cut, then typing")
            << cut + 1 << true << LeftType << u"Z"_s << 2;
        QTest::newRow("Ctrl+Right to the cut, then typing")
            << cut - 4 << false << WordRightType << u"Z"_s << 2;
        QTest::newRow("Ctrl+Left over the cut, then typing")
            << cut + 2 << true << WordLeftType << u"Z"_s << 2;
        QTest::newRow("Enter at the second cut") << 2 * cut << true << Enter << QString() << 0;
        QTest::newRow("a long paragraph pasted at the cut")
            << cut << true << Paste << u"pasted "_s + QString(40000, u'p') + u"\nend"_s << 0;
    }
    void editsAtACut() {
        QFETCH(int, offset);
        QFETCH(bool, afterCut);
        QFETCH(Edit, edit);
        QFETCH(QString, argument);
        QFETCH(int, count);
        const QString text = Words(40000);
        load(text);
        AreaTextBox* ours = box();
        QCOMPARE(ours->document()->findBlock(16381).position(), 16381);
        QPlainTextEdit whole;
        whole.setPlainText(text);
        whole.show();

        QTextCursor c = ours->textCursor();
        c.setPosition(BoxPosition(*ours->document(), offset, afterCut));
        ours->setTextCursor(c);
        c = whole.textCursor();
        c.setPosition(offset);
        whole.setTextCursor(c);

        Apply(&whole, edit, argument, count);
        const QString clippedWhole = QApplication::clipboard()->text();
        Apply(ours, edit, argument, count);
        const QString clippedOurs = QApplication::clipboard()->text();
        const QString edited = whole.document()
                                   ->toRawText()
                                   .replace(QChar::LineSeparator, u'\n')
                                   .replace(QChar::ParagraphSeparator, u'\n');
        QCOMPARE(ours->text(), edited);
        QCOMPARE(clippedOurs, clippedWhole);
        // The cursor is where the uncut box has it, as an offset of the text.
        QCOMPARE(TextOffset(*ours->document(), ours->textCursor().position()),
                 whole.textCursor().position());

        // Undone step by step to the start and redone, the history holds each text exactly.
        QTextDocument* doc = ours->document();
        int steps = 0;
        for (; doc->isUndoAvailable() && steps < 20; ++steps)
            ours->undo();
        QVERIFY(steps > 0);
        QCOMPARE(ours->text(), text);
        while (doc->isRedoAvailable())
            ours->redo();
        QCOMPARE(ours->text(), edited);
        QCOMPARE(storedByNext(), WithCrLf(edited));
    }

    // Copy (and so a drag) gives the text as it is, line breaks where the text has them.
    void copyJoinsTheCuts_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("words") << Words(40000);
        QTest::newRow("paragraphs") << u"a\n"_s + QString(70000, u'x') + u"\n\nb"_s;
    }
    void copyJoinsTheCuts() {
        QFETCH(QString, text);
        load(WithCrLf(text));
        box()->setFocus();
        QTest::keyClick(box(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), text);
        // Pasted back over the whole, it is the same text again, cut as one shown is.
        QTest::keyClick(box(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box()->document()->blockCount(), text.count(u'\n') + 1 + SeamsOf(text).size());
        QCOMPARE(storedByNext(), WithCrLf(text));
    }

    // Shown again, a text starts with a fresh undo history: Undo cannot bring back the
    // text of another area.
    void showingStartsAFreshHistory() {
        load(Words(40000));
        QVERIFY(!box()->document()->isUndoAvailable());
        box()->setFocus();
        QTest::keyClicks(box(), u"x"_s);
        QVERIFY(box()->document()->isUndoAvailable());
        box()->undo();
        QCOMPARE(box()->text(), Words(40000));
        QVERIFY(!box()->document()->isUndoAvailable());
    }
};

ROLLVANE_TEST_MAIN(TestAreaTextBox)
#include "tst_areatextbox.moc"
