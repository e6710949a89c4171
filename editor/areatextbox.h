#pragma once
// The editor's text box for an area's text: a plain text box that shows any text a script
// may hold at once, however long its paragraphs (see longparagraphs.h), and gives it back
// exactly as shown and edited.

#include <QPlainTextEdit>

namespace rollvane {

class AreaTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit AreaTextBox(QWidget* parent = nullptr);

    // Shows `text` (line breaks '\n') with a fresh undo history.
    void showText(const QString& text);
    // The text as shown and edited, line breaks '\n'; a no-break space stays one.
    QString text() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Word wrapping, or wrapping anywhere for a text with a run no line can hold; the box
    // is emptied first when `replacing` it with `text`.
    void fitWrapping(const QString& text, bool replacing);

    bool showing_ = false;
    // Whether the text was shown or pasted with a paragraph held as several blocks.
    bool split_ = false;
};

} // namespace rollvane
