#include "editor/areatextbox.h"

#include "editor/longparagraphs.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>

#include <tuple>

namespace rollvane {

namespace {

// Qt wraps a word too long for a line by searching ahead for a break on every line it
// makes, so one long unbroken run costs the square of its length (a megabyte: minutes).
// No run longer than this fits on a line of the box at any size, so a text holding one
// is wrapped anywhere, which is linear; other texts wrap at words as the box always did.
constexpr qsizetype LongestWrappedWord = 256;

bool HasRunLongerThan(const QString& text, qsizetype limit) {
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > limit)
            return true;
    }
    return false;
}

bool IsBackwardDelete(QKeyEvent* e) {
    return e->matches(QKeySequence::DeleteStartOfWord) ||
           (e->key() == Qt::Key_Backspace && !(e->modifiers() & ~Qt::ShiftModifier));
}

bool IsForwardDelete(QKeyEvent* e) {
    return e->matches(QKeySequence::Delete) || e->matches(QKeySequence::DeleteEndOfWord);
}

// A move by a character or a word: 1 to the right, -1 to the left, else 0.
int SidewaysMove(QKeyEvent* e, bool* select) {
    using K = QKeySequence;
    for (const auto& [key, direction, selecting] : {std::tuple{K::MoveToNextChar, 1, false},
                                                    {K::MoveToPreviousChar, -1, false},
                                                    {K::MoveToNextWord, 1, false},
                                                    {K::MoveToPreviousWord, -1, false},
                                                    {K::SelectNextChar, 1, true},
                                                    {K::SelectPreviousChar, -1, true},
                                                    {K::SelectNextWord, 1, true},
                                                    {K::SelectPreviousWord, -1, true}}) {
        if (e->matches(key)) {
            *select = selecting;
            return direction;
        }
    }
    return 0;
}

} // namespace

AreaTextBox::AreaTextBox(QWidget* parent)
    : QPlainTextEdit(parent) {
    // A long unbroken run pasted or typed in changes the wrapping as one shown does.
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int, int added) {
        if (!showing_ && added > LongestWrappedWord && wordWrapMode() != QTextOption::WrapAnywhere)
            fitWrapping(document()->toRawText(), false);
    });
}

void AreaTextBox::fitWrapping(const QString& text, bool replacing) {
    const QTextOption::WrapMode mode = HasRunLongerThan(text, LongestWrappedWord)
                                           ? QTextOption::WrapAnywhere
                                           : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wordWrapMode() == mode)
        return;
    // A change of wrapping lays out what the box holds again: never the old text in
    // the new mode (an unbroken run wrapped at words is the slow case itself).
    if (replacing || text != document()->toRawText())
        clear();
    setWordWrapMode(mode);
}

void AreaTextBox::showText(const QString& text) {
    showing_ = true;
    // Chosen before the text goes in, so that it is laid out once.
    fitWrapping(text, true);
    if (!HasLongParagraph(text)) {
        setPlainText(text);
        split_ = false;
    } else {
        // The box emptied as setPlainText() does it, then filled in one edit that is no
        // undo step: the layout and the accessibility bridge hear of one insertion.
        setPlainText(QString());
        QTextDocument* doc = document();
        const bool undo = doc->isUndoRedoEnabled();
        doc->setUndoRedoEnabled(false);
        QTextCursor fill(doc);
        split_ = InsertText(fill, text);
        doc->setUndoRedoEnabled(undo);
        doc->setModified(false);
        moveCursor(QTextCursor::Start);
    }
    showing_ = false;
}

QString AreaTextBox::text() const {
    // toPlainText() would also turn no-break spaces into plain ones; only the box's own
    // paragraph and line separators are line breaks.
    QString raw = split_ ? JoinedText(*document()) : document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return raw;
}

void AreaTextBox::keyPressEvent(QKeyEvent* e) {
    QTextCursor cursor = textCursor();
    if (split_ && !cursor.hasSelection() && (IsBackwardDelete(e) || IsForwardDelete(e))) {
        // A seam is no character: the key deletes the one beyond it, and the cursor stays
        // on its side of the seam.
        const bool forward = IsForwardDelete(e);
        const int across = AcrossSeams(*document(), cursor.position(), forward);
        if (across >= 0) {
            cursor.setPosition(across);
            setTextCursor(cursor);
            QPlainTextEdit::keyPressEvent(e);
            cursor = textCursor();
            if (const int back = AcrossSeams(*document(), cursor.position(), !forward); back >= 0)
                cursor.setPosition(back);
            setTextCursor(cursor);
            return;
        }
    }
    bool select = false;
    if (const int sideways = split_ ? SidewaysMove(e, &select) : 0;
        sideways != 0 && (select || !cursor.hasSelection())) {
        // A move over a seam passes the character beyond it, as a move over a wrapped
        // line's end does.
        const bool forward = (sideways > 0) != (cursor.block().textDirection() == Qt::RightToLeft);
        const int across = AcrossSeams(*document(), cursor.position(), forward);
        if (across >= 0) {
            cursor.setPosition(across, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            setTextCursor(cursor);
        }
    }
    if (split_ && e->matches(QKeySequence::InsertParagraphSeparator)) {
        InsertLineBreak(cursor);
        setTextCursor(cursor);
        ensureCursorVisible();
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

QMimeData* AreaTextBox::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    if (!split_ || !CrossesSeam(*document(), cursor.selectionStart(), cursor.selectionEnd()))
        return QPlainTextEdit::createMimeDataFromSelection();
    // As Qt's own copy of plain text, but with the paragraph joined where it was cut.
    QString text = JoinedText(*document(), cursor.selectionStart(), cursor.selectionEnd());
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
        else if (c == QChar::Nbsp)
            c = u' ';
    }
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

void AreaTextBox::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString text = source->text();
    QTextCursor cursor = textCursor();
    // Qt's own paste is kept for what it does alike: a text without a long paragraph
    // into a box without a cut one.
    if (!split_ && !HasLongParagraph(text)) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    split_ |= InsertText(cursor, text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace rollvane
