#include "editor/longparagraphs.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace rollvane {

namespace {

// How far back from a piece's longest end a cut looks for a place where a line may break:
// a run without one that is longer than any line is wrapped anywhere by the box anyway.
constexpr qsizetype CutSearch = 256;

// The last boundary of `type` in text[from + 1, limit], or -1.
qsizetype LastBoundary(QTextBoundaryFinder::BoundaryType type, const QString& text, qsizetype from,
                       qsizetype limit) {
    // The finder sees one character past the limit, so that it can tell whether a break
    // before that character is allowed.
    const qsizetype start = std::max(from, limit - CutSearch);
    const qsizetype length = std::min(limit + 1, text.size()) - start;
    QTextBoundaryFinder finder(type, text.constData() + start, length);
    finder.setPosition(std::min(limit - start + 1, length));
    for (qsizetype p = finder.toPreviousBoundary(); p > 0; p = finder.toPreviousBoundary())
        if (start + p <= limit)
            return start + p;
    return -1;
}

// Where the piece that begins at `from` ends: at a line break opportunity (after a
// space, between ideographs), else between two characters as the eye sees them, else
// between two code units that are not one character.
qsizetype CutBefore(const QString& text, qsizetype from, qsizetype limit) {
    if (const qsizetype line = LastBoundary(QTextBoundaryFinder::Line, text, from, limit);
        line > from)
        return line;
    if (const qsizetype grapheme = LastBoundary(QTextBoundaryFinder::Grapheme, text, from, limit);
        grapheme > from)
        return grapheme;
    return text.at(limit).isLowSurrogate() && text.at(limit - 1).isHighSurrogate() ? limit - 1
                                                                                   : limit;
}

// What QTextCursor::insertText makes a new block of (the last two are its frame marks).
bool IsLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c.unicode() == 0xFDD0 ||
           c.unicode() == 0xFDD1;
}

} // namespace

bool HasLongParagraph(const QString& text) {
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        if (end - start > SplitParagraphAbove)
            return true;
        start = end + 1;
    }
    return false;
}

QList<qsizetype> SeamsOf(const QString& text) {
    QList<qsizetype> seams;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        if (end - start > SplitParagraphAbove) {
            for (qsizetype piece = start; end - piece > SplitPieceLength;) {
                piece = CutBefore(text, piece, piece + SplitPieceLength);
                seams.append(piece);
            }
        }
        start = end + 1;
    }
    return seams;
}

bool IsContinuation(const QTextBlock& block) {
    return block.blockFormat().boolProperty(ContinuationProperty);
}

QString JoinedText(const QTextDocument& document, int from, int to) {
    const QString raw = document.toRawText();
    from = std::clamp(from, 0, int(raw.size()));
    to = std::clamp(to, from, int(raw.size()));
    QString joined;
    joined.reserve(to - from);
    int copied = from;
    // A continuation's block starts one past the separator that is left out.
    for (QTextBlock b = document.findBlock(from + 1); b.isValid() && b.position() <= to;
         b = b.next()) {
        const int separator = b.position() - 1;
        if (separator < from || !IsContinuation(b))
            continue;
        joined.append(QStringView(raw).sliced(copied, separator - copied));
        copied = separator + 1;
    }
    joined.append(QStringView(raw).sliced(copied, to - copied));
    return joined;
}

QString JoinedText(const QTextDocument& document) {
    return JoinedText(document, 0, document.characterCount() - 1);
}

bool CrossesSeam(const QTextDocument& document, int from, int to) {
    for (QTextBlock b = document.findBlock(from + 1); b.isValid() && b.position() <= to;
         b = b.next())
        if (b.position() > from && IsContinuation(b))
            return true;
    return false;
}

int AcrossSeams(const QTextDocument& document, int position, bool forward) {
    QTextBlock block = document.findBlock(position);
    int across = position;
    if (forward) {
        while (across == block.position() + block.length() - 1 && block.next().isValid() &&
               IsContinuation(block.next())) {
            block = block.next();
            across = block.position();
        }
    } else {
        while (across == block.position() && IsContinuation(block)) {
            block = block.previous();
            across = block.position() + block.length() - 1;
        }
    }
    return across == position ? -1 : across;
}

void InsertLineBreak(QTextCursor& cursor) {
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    QTextBlockFormat format = cursor.blockFormat();
    format.clearProperty(ContinuationProperty);
    cursor.insertBlock(format, cursor.charFormat());
    cursor.endEditBlock();
}

bool InsertText(QTextCursor& cursor, const QString& inserted) {
    // The line breaks Qt's own insertion makes paragraphs of, each as one '\n'.
    QString text = inserted;
    if (std::any_of(inserted.begin(), inserted.end(),
                    [](QChar c) { return c != u'\n' && IsLineBreak(c); })) {
        text.clear();
        text.reserve(inserted.size());
        for (qsizetype i = 0; i < inserted.size(); ++i) {
            const QChar c = inserted.at(i);
            if (c == u'\r' && i + 1 < inserted.size() && inserted.at(i + 1) == u'\n')
                continue;
            text.append(IsLineBreak(c) ? QChar(u'\n') : c);
        }
    }
    const QList<qsizetype> seams = SeamsOf(text);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    QTextBlockFormat paragraph = cursor.blockFormat();
    paragraph.clearProperty(ContinuationProperty);
    QTextBlockFormat continuation = paragraph;
    continuation.setProperty(ContinuationProperty, true);
    qsizetype start = 0;
    qsizetype nextSeam = 0;
    for (;;) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        for (; nextSeam < seams.size() && seams[nextSeam] < end; ++nextSeam) {
            cursor.insertText(text.sliced(start, seams[nextSeam] - start));
            cursor.insertBlock(continuation, cursor.charFormat());
            start = seams[nextSeam];
        }
        cursor.insertText(text.sliced(start, end - start));
        if (end == text.size())
            break;
        cursor.insertBlock(paragraph, cursor.charFormat());
        start = end + 1;
    }
    cursor.endEditBlock();
    return !seams.isEmpty();
}

} // namespace rollvane
