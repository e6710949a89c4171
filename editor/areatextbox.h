#pragma once
// The editor's text box for an area's text: a plain text box that shows any text a script
// may hold at once, however long its paragraphs (see longparagraphs.h), and gives it back
// exactly as shown and edited.

#include <QPlainTextEdit>

#include <deque>
#include <map>

class QTimer;

namespace rollvane {

class AreaTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit AreaTextBox(QWidget* parent = nullptr);
    ~AreaTextBox() override;

    // Shows `text` (line breaks '\n') with a fresh undo history, as the text of no area.
    void showText(const QString& text);
    // Shows `text` as area `area`'s text (0: no area's), as showText() does, in `font` (the
    // box's font from then on). The box keeps the document it made for an area while others
    // are shown: shown again with the text last shown in it or read from it (text()), the
    // area's document comes back as it was laid out instead of being made anew, with a fresh
    // undo history, its view at its start.
    void showAreaText(int area, const QString& text, const QFont& font);
    void showAreaText(int area, const QString& text) { showAreaText(area, text, font()); }
    // Area `area`'s document made ahead, as showAreaText() would make it, so that its first
    // show costs what showing a kept one does: once the box has painted, one area a turn of
    // the event loop. An area shown before its turn is made then, as always.
    void prepareArea(int area, const QString& text, const QFont& font);
    // Whether areas wait to be made ahead.
    bool preparing() const { return !pending_.empty(); }
    // Nothing kept of any area is shown again (a new script), nor made ahead.
    void forgetAreas();
    // The text as shown and edited, line breaks '\n'; a no-break space stays one.
    QString text() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // A document of the box's own and what the box knows of it.
    struct Held {
        QTextDocument* document = nullptr;
        // What text() reads from it, while `known`: an edit makes it unknown.
        QString text;
        bool known = false;
        // Whether a paragraph is held as several blocks.
        bool split = false;
        QTextOption::WrapMode wrapping = QTextOption::WrapAtWordBoundaryOrAnywhere;
        // The blocks that keep their shaped text (by number), see keepShapesInView().
        QList<int> shaped;
    };

    // An empty document laid out at the box's width, in `font`.
    QTextDocument* newDocument(const QFont& font);
    // Area documents made ahead, one a call, while any wait.
    void prepareNext();
    // Area `area`'s document kept while others are shown; the oldest kept with shapes give
    // them back.
    void keep(int area, const Held& held);
    // The document kept for `area` (none: no document), no longer kept.
    Held takeKept(int area);
    // `doc` laid out anew at the width of the box's view, wrapped `wrapping`, with the
    // layout view as its main view.
    void layOut(QTextDocument* doc, QTextOption::WrapMode wrapping);
    // As layOut() when `doc` was laid out at another width (Qt leaves a document's layout
    // at the width its main view gave it, unless the view it is shown in is wider).
    void fitLayoutWidth(QTextDocument* doc, QTextOption::WrapMode wrapping);
    // The font the box would have after setFont(font).
    QFont resolvedFont(const QFont& font) const;
    // Edits make what the box knows of `doc`'s text unknown.
    void watch(QTextDocument* doc);
    // The box emptied and filled with `text` (showText() without forgetting).
    void fill(const QString& text);
    // `next` shown in place of the shown document, which is given back; a screen reader
    // hears that the `removed` characters shown are gone.
    Held swapIn(const Held& next, int removed);
    // The view as a text shown anew has it: cursor and view at the start, no history;
    // when `announce`, a screen reader hears of the text shown.
    void startAfresh(bool announce = false);
    void scrollToStart();
    // Qt shapes a block's whole text again for every paint unless the block keeps it:
    // the blocks in view keep theirs, the others give it back.
    void keepShapesInView();
    // Word wrapping, or wrapping anywhere for a text with a run no line can hold; the box
    // is emptied first when `replacing` it with `text`.
    void fitWrapping(const QString& text, bool replacing);

    // The main view of every document the box makes, so that the box is none's: Qt lays a
    // document out anew whenever it is set into its main view (or none), and a document shown
    // again keeps its layout only when set into another view. It is never shown, it is a
    // window of its own (no part of the box for a screen reader), and it owns the documents,
    // so that it outlives them all.
    QPlainTextEdit* layoutView_ = nullptr;
    // What the layout view shows while it shows none of the box's documents.
    QTextDocument* layoutViewsOwn_ = nullptr;
    struct Pending {
        int area;
        QString text;
        QFont font;
    };
    std::deque<Pending> pending_;
    QTimer* prepareTimer_ = nullptr;

    bool showing_ = false;
    mutable Held shown_;
    int shownArea_ = 0; // whose text the box shows; 0 for none
    std::map<int, Held> kept_;
    std::deque<int> shapedAreas_; // the kept areas that keep shapes, the oldest first
};

} // namespace rollvane
