#pragma once
// The editor's text box for an area's text: a plain text box that shows any text a script
// may hold at once, however long its paragraphs (see longparagraphs.h), and gives it back
// exactly as shown and edited.

#include <QPlainTextEdit>

#include <map>

namespace rollvane {

class AreaTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit AreaTextBox(QWidget* parent = nullptr);
    ~AreaTextBox() override;

    // Shows `text` (line breaks '\n') with a fresh undo history, as the text of no area.
    void showText(const QString& text);
    // Shows `text` as area `area`'s text (0: no area's), as showText() does. The box keeps the
    // document it made for an area while others are shown: shown again with the text last shown in
    // it or read from it (text()), the area's document comes back as it was laid out instead of
    // being made anew, with a fresh undo history, its view at its start.
    void showAreaText(int area, const QString& text);
    // Nothing kept of any area is shown again (a new script).
    void forgetAreas();
    // The text as shown and edited, line breaks '\n'; a no-break space stays one.
    QString text() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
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

    QTextDocument* newDocument();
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

    bool showing_ = false;
    mutable Held shown_;
    int shownArea_ = 0; // whose text the box shows; 0 for none
    std::map<int, Held> kept_;
};

} // namespace rollvane
