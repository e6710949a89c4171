#include "editor/areatextbox.h"

#include "editor/longparagraphs.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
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

// Whether the box reads `text` back exactly as given: it holds other line breaks than '\n'
// (and Qt's frame marks) as its own, and reads a line separator back as '\n'.
bool ReadsBackAsGiven(const QString& text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator ||
               c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;
    });
}

// Whether a document shown again costs less than one made anew. Qt lays out a whole
// document again when it is shown, but only the blocks in view: a document that holds a
// long block lays that out again anyway, and keeping it would keep the block's shapes too
// (about 1.4 MiB for 32 KiB).
bool WorthKeeping(const QTextDocument& doc) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.length() > SplitPieceLength + 1)
            return false;
    return true;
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
    // Qt's first document is held like every other, so that it outlives a swap.
    QTextDocument* first = document();
    first->setParent(this);
    watch(first);
    shown_.document = first;
    shown_.known = true; // empty
}

AreaTextBox::~AreaTextBox() = default;

QTextDocument* AreaTextBox::newDocument() {
    // As Qt makes its own for the box.
    auto* doc = new QTextDocument(this);
    doc->setDocumentLayout(new QPlainTextDocumentLayout(doc));
    doc->setDefaultFont(font());
    watch(doc);
    return doc;
}

void AreaTextBox::watch(QTextDocument* doc) {
    connect(doc, &QTextDocument::contentsChange, this, [this, doc](int, int, int added) {
        if (showing_ || doc != document())
            return;
        shown_.known = false;
        // A long unbroken run pasted or typed in changes the wrapping as one shown does.
        if (added > LongestWrappedWord && wordWrapMode() != QTextOption::WrapAnywhere)
            fitWrapping(doc->toRawText(), false);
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
    forgetAreas();
    showAreaText(0, text);
}

void AreaTextBox::forgetAreas() {
    for (const auto& [area, held] : kept_)
        delete held.document;
    kept_.clear();
    // Nor is the document shown kept.
    shownArea_ = 0;
}

void AreaTextBox::fill(const QString& text) {
    scrollToStart();
    // Chosen before the text goes in, so that it is laid out once.
    fitWrapping(text, true);
    // The box emptied as setPlainText() does it, then filled in one edit that is no undo
    // step: the layout and the accessibility bridge hear of one insertion. (setPlainText()
    // also sets the text's format afterwards, which laid a paragraph out twice.)
    setPlainText(QString());
    QTextDocument* doc = document();
    // The first block is in view: laid out, it keeps its shapes for the paint.
    doc->firstBlock().layout()->setCacheEnabled(true);
    shown_.shaped = {0};
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor fill(doc);
    if (HasLongParagraph(text)) {
        shown_.split = InsertText(fill, text);
    } else {
        // Each line break a paragraph, as setPlainText() makes them.
        fill.insertText(text);
        shown_.split = false;
    }
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    moveCursor(QTextCursor::Start);
    scrollToStart();
    shown_.known = ReadsBackAsGiven(text);
    shown_.text = shown_.known ? text : QString();
}

void AreaTextBox::showAreaText(int area, const QString& text) {
    showing_ = true;
    if (area != 0 && area == shownArea_ && shown_.known && shown_.text == text) {
        // The same text again: what a fill would show, without the fill.
        startAfresh();
        showing_ = false;
        return;
    }
    Held next;
    if (const auto it = kept_.find(area); it != kept_.end()) {
        if (it->second.text == text)
            next = it->second;
        else
            delete it->second.document;
        kept_.erase(it);
    }
    const bool worthKeeping = WorthKeeping(*document());
    const bool keepShown = shownArea_ != 0 && shown_.known && worthKeeping;
    const bool fresh = !next.document;
    if (fresh && !keepShown && worthKeeping) {
        // Nothing to keep and nothing kept: the shown document is filled anew.
        fill(text);
        shownArea_ = area;
        showing_ = false;
        return;
    }
    // Emptying a document that holds a long block cost more than making one (about
    // 6 ms for 32 KiB).
    if (fresh)
        next.document = newDocument();
    const int removed = document()->characterCount() - 1;
    Held out = swapIn(next, removed);
    if (keepShown)
        kept_[shownArea_] = out;
    else
        delete out.document;
    if (fresh)
        fill(text); // into an empty document: Qt reports the insertion
    else
        startAfresh(true);
    shownArea_ = area;
    showing_ = false;
}

AreaTextBox::Held AreaTextBox::swapIn(const Held& next, int removed) {
    // The old text is gone for a screen reader, as when the box is emptied.
    if (QAccessible::isActive() && removed > 0) {
        QAccessibleTextRemoveEvent gone(this, 0, QString(removed, u' '));
        QAccessible::updateAccessibility(&gone);
    }
    scrollToStart();
    Held out = shown_;
    out.wrapping = wordWrapMode();
    // What the document keeps while not shown: its text, its blocks and the shapes of
    // those that were in view (a block laid out again keeps them), but no history.
    out.document->clearUndoRedoStacks();
    out.document->setModified(false);
    next.document->documentLayout()->setPaintDevice(viewport());
    setDocument(next.document);
    shown_ = next;
    if (wordWrapMode() != next.wrapping)
        setWordWrapMode(next.wrapping);
    if (next.document->defaultFont() != font())
        next.document->setDefaultFont(font());
    return out;
}

void AreaTextBox::startAfresh(bool announce) {
    QTextDocument* doc = document();
    doc->clearUndoRedoStacks();
    doc->setModified(false);
    setTextCursor(QTextCursor(doc));
    scrollToStart();
    if (announce && QAccessible::isActive() && doc->characterCount() > 1) {
        QTextCursor all(doc);
        all.select(QTextCursor::Document);
        QAccessibleTextInsertEvent shown(this, 0, all.selectedText());
        QAccessible::updateAccessibility(&shown);
    }
}

void AreaTextBox::scrollToStart() {
    // Qt keeps the fraction of a pixel its last scroll left over, and would draw a text
    // shown at the start of the view that much higher than one shown in a fresh box. It
    // forgets it on a scroll made while the view does not draw.
    QScrollBar* bar = verticalScrollBar();
    if (bar->value() == 0 && bar->maximum() == 0)
        return;
    const bool drawing = viewport()->updatesEnabled();
    viewport()->setUpdatesEnabled(false);
    if (bar->value() == 0)
        bar->setValue(1);
    bar->setValue(0);
    viewport()->setUpdatesEnabled(drawing);
}

void AreaTextBox::paintEvent(QPaintEvent* e) {
    keepShapesInView();
    QPlainTextEdit::paintEvent(e);
}

void AreaTextBox::keepShapesInView() {
    // A paragraph of 32 KiB laid out cost 1.3 ms a paint (a key typed, the caret's blink)
    // to shape again; kept, its shapes cost about 64 bytes a character, so only the
    // blocks in view keep them.
    QList<int> inView;
    const qreal bottom = viewport()->height();
    const QPointF offset = contentOffset();
    for (QTextBlock b = firstVisibleBlock(); b.isValid(); b = b.next()) {
        if (blockBoundingGeometry(b).translated(offset).top() > bottom)
            break;
        b.layout()->setCacheEnabled(true);
        inView.append(b.blockNumber());
    }
    QTextDocument* doc = document();
    for (const int n : std::as_const(shown_.shaped)) {
        if (inView.contains(n))
            continue;
        // Laid out again when it comes into view.
        if (const QTextBlock b = doc->findBlockByNumber(n); b.isValid()) {
            b.layout()->setCacheEnabled(false);
            b.layout()->clearLayout();
        }
    }
    shown_.shaped = inView;
}

void AreaTextBox::changeEvent(QEvent* e) {
    // A new font lays the text out again but leaves it as it was.
    const bool known = shown_.known;
    QPlainTextEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        shown_.known = known;
}

QString AreaTextBox::text() const {
    if (shown_.known)
        return shown_.text;
    // toPlainText() would also turn no-break spaces into plain ones; only the box's own
    // paragraph and line separators are line breaks.
    QString raw = shown_.split ? JoinedText(*document()) : document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
    // Read back, the text is known until the next edit.
    shown_.text = raw;
    shown_.known = true;
    return raw;
}

void AreaTextBox::keyPressEvent(QKeyEvent* e) {
    QTextCursor cursor = textCursor();
    if (shown_.split && !cursor.hasSelection() && (IsBackwardDelete(e) || IsForwardDelete(e))) {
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
    if (const int sideways = shown_.split ? SidewaysMove(e, &select) : 0;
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
    if (shown_.split && e->matches(QKeySequence::InsertParagraphSeparator)) {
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
    if (!shown_.split || !CrossesSeam(*document(), cursor.selectionStart(), cursor.selectionEnd()))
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
    if (!shown_.split && !HasLongParagraph(text)) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    shown_.split |= InsertText(cursor, text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace rollvane
