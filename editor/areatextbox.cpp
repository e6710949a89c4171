#include "editor/areatextbox.h"

#include "editor/longparagraphs.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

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

// Whether emptying the document costs more than making one (about 6 ms for a block of
// 32 KiB: Qt lays the emptied block out again).
bool HoldsLongBlock(const QTextDocument& doc) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.length() > SplitPieceLength + 1)
            return true;
    return false;
}

QTextOption::WrapMode WrappingFor(const QString& text) {
    return HasRunLongerThan(text, LongestWrappedWord) ? QTextOption::WrapAnywhere
                                                      : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

// The width a document was last laid out at by the layout view (a property of the
// document: Qt's layout keeps it to itself).
const char* const LaidOutWidth = "rollvaneLaidOutWidth";

// How many kept documents keep the shapes of the blocks that were in view (a paragraph of
// 32 KiB: about 1.3 MiB), the last ones left: Next and Previous mostly go back to them.
// The others keep their lines and shape what is in view again when shown (about 0.3 ms
// for such a paragraph).
constexpr std::size_t KeptWithShapes = 2;

// Qt frees a block's shapes once it has drawn it without keeping them: a draw of none of
// its lines frees them and keeps the lines.
void ReleaseShapes(const QTextDocument& doc, const QList<int>& blocks) {
    QImage none(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&none);
    for (const int n : blocks) {
        const QTextBlock b = doc.findBlockByNumber(n);
        if (!b.isValid())
            continue;
        b.layout()->setCacheEnabled(false);
        // Above the block's first line.
        b.layout()->draw(&painter, QPointF(), {}, QRectF(0, -2, 1, 1));
    }
}

// A view never shown, whose view is as wide as it is told at once (Qt would size it only
// when shown).
class LayoutView : public QPlainTextEdit {
public:
    LayoutView() {
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    void setViewWidth(int width) {
        if (viewport()->width() == width)
            return;
        resize(width, 100);
        setViewportMargins(0, 0, 0, 0); // places the view now
    }
};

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
    layoutView_ = new LayoutView;
    layoutView_->setParent(this, Qt::Window);
    layoutView_->setObjectName(QStringLiteral("layoutView"));
    layoutViewsOwn_ = layoutView_->document();
    layoutViewsOwn_->setParent(layoutView_); // else deleted when the view is given another
    // The documents pass through the layout view only to make it their main view: its text
    // control tells nobody (a screen reader least of all) of what it is given.
    for (QObject* child : layoutView_->children())
        if (child->inherits("QWidgetTextControl"))
            child->blockSignals(true);
    // Qt's first document is replaced by one of the box's own (Qt deletes its own).
    QTextDocument* first = newDocument(font());
    setDocument(first);
    shown_.document = first;
    shown_.known = true; // empty
    prepareTimer_ = new QTimer(this);
    prepareTimer_->setSingleShot(true);
    prepareTimer_->setInterval(0);
    connect(prepareTimer_, &QTimer::timeout, this, &AreaTextBox::prepareNext);
}

AreaTextBox::~AreaTextBox() = default;

QTextDocument* AreaTextBox::newDocument(const QFont& font) {
    // As Qt makes its own for the box, but owned by the layout view, which becomes its
    // main view.
    auto* doc = new QTextDocument(layoutView_);
    doc->setDocumentLayout(new QPlainTextDocumentLayout(doc));
    doc->setDefaultFont(font);
    layOut(doc, wordWrapMode());
    watch(doc);
    return doc;
}

void AreaTextBox::layOut(QTextDocument* doc, QTextOption::WrapMode wrapping) {
    // Set into the layout view, a document is laid out at the view's width and made the
    // view's (the box's width is what matters, and no view's wrapping but its own).
    auto* view = static_cast<LayoutView*>(layoutView_);
    const int width = viewport()->width();
    view->setViewWidth(width);
    view->setWordWrapMode(wrapping);
    doc->documentLayout()->setPaintDevice(viewport());
    view->setDocument(doc);
    view->setDocument(layoutViewsOwn_);
    // Qt unsets it for the view given another document.
    doc->documentLayout()->setPaintDevice(viewport());
    doc->setProperty(LaidOutWidth, width);
    // As a view shown lays out the first block: Qt lays a block out twice when text goes
    // into it before it was ever laid out (a paragraph of 32 KiB: 5 ms more).
    static_cast<QPlainTextDocumentLayout*>(doc->documentLayout())
        ->ensureBlockLayout(doc->firstBlock());
}

void AreaTextBox::fitLayoutWidth(QTextDocument* doc, QTextOption::WrapMode wrapping) {
    if (doc->property(LaidOutWidth).toInt() != viewport()->width())
        layOut(doc, wrapping);
}

void AreaTextBox::resizeEvent(QResizeEvent* e) {
    // Qt lays the text out again only when the view grew wider than the layout or the box
    // is the main view: a narrower box, or one whose scroll bar came, is fitted here.
    fitLayoutWidth(document(), wordWrapMode());
    QPlainTextEdit::resizeEvent(e);
}

QFont AreaTextBox::resolvedFont(const QFont& font) const {
    // As setFont() resolves it: against what the box would inherit.
    return font.resolve(parentWidget() ? parentWidget()->font() : QApplication::font(this));
}

void AreaTextBox::prepareArea(int area, const QString& text, const QFont& font) {
    if (area == 0)
        return;
    pending_.push_back({area, text, resolvedFont(font)});
}

void AreaTextBox::prepareNext() {
    if (pending_.empty())
        return;
    const Pending next = std::move(pending_.front());
    pending_.pop_front();
    const auto kept = kept_.find(next.area);
    const bool needed = next.area != shownArea_ && ReadsBackAsGiven(next.text) &&
                        (kept == kept_.end() || kept->second.text != next.text);
    if (needed) {
        if (kept != kept_.end())
            delete takeKept(next.area).document;
        // What fill() makes of the text, into a document of its own.
        Held held;
        held.document = newDocument(next.font);
        QTextDocument* doc = held.document;
        held.wrapping = WrappingFor(next.text);
        QTextOption option = doc->defaultTextOption();
        if (option.wrapMode() != held.wrapping) {
            option.setWrapMode(held.wrapping);
            doc->setDefaultTextOption(option);
        }
        // Shaped once, a block keeps its shapes until given back below (a long one is laid
        // out as it goes in).
        doc->firstBlock().layout()->setCacheEnabled(true);
        doc->setUndoRedoEnabled(false);
        QTextCursor fill(doc);
        if (HasLongParagraph(next.text)) {
            held.split = InsertText(fill, next.text);
        } else {
            fill.insertText(next.text);
            held.split = false;
        }
        doc->setUndoRedoEnabled(true);
        doc->setModified(false);
        // The blocks the view shows first are laid out now, not when shown; the area Next
        // shows keeps their shapes too, as one shown and left does.
        auto* layout = static_cast<QPlainTextDocumentLayout*>(doc->documentLayout());
        QList<int> inView;
        qreal height = 0;
        for (QTextBlock b = doc->firstBlock(); b.isValid() && height <= viewport()->height();
             b = b.next()) {
            b.layout()->setCacheEnabled(true);
            layout->ensureBlockLayout(b);
            height += layout->blockBoundingRect(b).height();
            inView.append(b.blockNumber());
        }
        if (next.area == shownArea_ + 1)
            held.shaped = inView;
        else
            ReleaseShapes(*doc, inView);
        // And those a view's scroll bar measures, a view's height from the end.
        height = 0;
        for (QTextBlock b = doc->lastBlock(); b.isValid() && height <= viewport()->height();
             b = b.previous()) {
            layout->ensureBlockLayout(b);
            height += layout->blockBoundingRect(b).height();
        }
        held.text = next.text;
        held.known = true;
        keep(next.area, held);
    }
    if (!pending_.empty())
        prepareTimer_->start();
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
    const QTextOption::WrapMode mode = WrappingFor(text);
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

void AreaTextBox::keep(int area, const Held& held) {
    kept_[area] = held;
    if (held.shaped.isEmpty())
        return;
    shapedAreas_.push_back(area);
    while (shapedAreas_.size() > KeptWithShapes) {
        const auto oldest = kept_.find(shapedAreas_.front());
        shapedAreas_.pop_front();
        if (oldest == kept_.end())
            continue;
        ReleaseShapes(*oldest->second.document, oldest->second.shaped);
        oldest->second.shaped.clear();
    }
}

AreaTextBox::Held AreaTextBox::takeKept(int area) {
    const auto it = kept_.find(area);
    if (it == kept_.end())
        return Held{};
    const Held held = it->second;
    kept_.erase(it);
    shapedAreas_.erase(std::remove(shapedAreas_.begin(), shapedAreas_.end(), area),
                       shapedAreas_.end());
    return held;
}

void AreaTextBox::forgetAreas() {
    pending_.clear();
    prepareTimer_->stop();
    for (const auto& [area, held] : kept_)
        delete held.document;
    kept_.clear();
    shapedAreas_.clear();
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
    if (doc->defaultFont() != font())
        doc->setDefaultFont(font()); // empty: nothing to lay out again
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

void AreaTextBox::showAreaText(int area, const QString& text, const QFont& font) {
    showing_ = true;
    // The document shown keeps its font (changeEvent): it is its area's.
    if (font != this->font())
        setFont(font);
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [area](const Pending& p) { return p.area == area; }),
                   pending_.end());
    if (area != 0 && area == shownArea_ && shown_.known && shown_.text == text) {
        // The same text again: what a fill would show, without the fill.
        if (document()->defaultFont() != this->font())
            document()->setDefaultFont(this->font());
        startAfresh();
        showing_ = false;
        return;
    }
    Held next = takeKept(area);
    if (next.document && next.text != text) {
        delete next.document;
        next = Held{};
    }
    const bool keepShown = shownArea_ != 0 && shown_.known;
    const bool fresh = !next.document;
    if (fresh && !keepShown && !HoldsLongBlock(*document())) {
        // Nothing to keep and nothing kept: the shown document is filled anew.
        fill(text);
        shownArea_ = area;
        showing_ = false;
        return;
    }
    // Emptying a document that holds a long block cost more than making one (about
    // 6 ms for 32 KiB).
    if (fresh)
        next.document = newDocument(this->font());
    const int removed = document()->characterCount() - 1;
    Held out = swapIn(next, removed);
    if (keepShown)
        keep(shownArea_, out);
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
    // Laid out at the box's width and in its font before it is shown, and never by the box
    // itself: set into a view other than its main one, a document keeps its layout.
    next.document->documentLayout()->setPaintDevice(viewport());
    fitLayoutWidth(next.document, next.wrapping);
    if (next.document->defaultFont() != font())
        next.document->setDefaultFont(font());
    setDocument(next.document);
    shown_ = next;
    if (wordWrapMode() != next.wrapping)
        setWordWrapMode(next.wrapping);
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
    // Areas are made ahead once what the user waits for is shown.
    if (!pending_.empty() && !prepareTimer_->isActive())
        prepareTimer_->start();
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
    // Qt sets the box's font into the document shown, which lays it all out again: not
    // when it has that font already, nor while it is being replaced (showAreaText()).
    if (e->type() == QEvent::FontChange && (showing_ || document()->defaultFont() == font())) {
        QAbstractScrollArea::changeEvent(e);
        return;
    }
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
