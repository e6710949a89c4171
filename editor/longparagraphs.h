#pragma once
// A very long paragraph held as several blocks of a text document. Qt's plain text layout
// lays out a whole block before it shows any line of it, so a megabyte-long paragraph cost
// a second and more on every show and every key. A paragraph longer than
// SplitParagraphAbove is held as pieces of at most SplitPieceLength characters, cut where a
// line may break (anywhere when there is no such place), and every piece after the first
// is marked as the paragraph's continuation: whatever reads the text back joins a
// continuation to the block before it without a line break, so the text is exactly the
// one shown. Shorter paragraphs are one block each, as always.

#include <QList>
#include <QString>
#include <QTextFormat>

class QTextBlock;
class QTextCursor;
class QTextDocument;

namespace rollvane {

inline constexpr qsizetype SplitParagraphAbove = 32 * 1024;
inline constexpr qsizetype SplitPieceLength = 16 * 1024;
// The block format property that marks a continuation block.
inline constexpr int ContinuationProperty = QTextFormat::UserProperty + 1;

// Whether a paragraph of `text` (line breaks '\n') is longer than SplitParagraphAbove.
[[nodiscard]] bool HasLongParagraph(const QString& text);
// Where the long paragraphs of `text` (line breaks '\n') are cut: the offsets, ascending,
// at which a continuation starts.
[[nodiscard]] QList<qsizetype> SeamsOf(const QString& text);

[[nodiscard]] bool IsContinuation(const QTextBlock& block);

// The document's text from position `from` to `to`, continuations joined to the block
// before them; other block ends stay paragraph separators (U+2029), as in toRawText().
[[nodiscard]] QString JoinedText(const QTextDocument& document, int from, int to);
[[nodiscard]] QString JoinedText(const QTextDocument& document);
// Whether the text between the two positions holds the start of a continuation.
[[nodiscard]] bool CrossesSeam(const QTextDocument& document, int from, int to);

// Where a deletion from `position` (backward for Backspace, forward for Delete) finds the
// text's next character: across the seams there, or -1 when no seam is there.
[[nodiscard]] int AcrossSeams(const QTextDocument& document, int position, bool forward);

// Enter: the cursor's selection replaced by a line break; the block after it is a
// paragraph of its own, never a continuation (which would read back without the break).
void InsertLineBreak(QTextCursor& cursor);

// Text inserted as typed or pasted (line breaks '\n', '\r', "\r\n" or U+2029, as
// QTextCursor::insertText takes them): the selection replaced, each line break a paragraph
// of its own, a long paragraph of the text cut into continuations. One edit, so one undo
// step and one change the layout hears of. Whether a paragraph was cut.
bool InsertText(QTextCursor& cursor, const QString& text);

} // namespace rollvane
