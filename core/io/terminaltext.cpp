/*
 * Decodes UTF-8 one sequence at a time, replaces what a terminal would act on with visible
 * escapes, and prints the result as flushed lines. The escaping and the validity check step
 * through the bytes with the same decoder, so they agree on what is malformed. A QString is turned
 * into UTF-8 first and then takes the same path.
 */
#include "core/io/terminaltext.h"

#include <cstdio>

namespace rollvane {

// Sizes count UTF-16 units: 201 units keep the first 200, or 199 when index 199 holds the first
// half of a pair.
QString Shortened(const QString& text) {
    constexpr qsizetype Whole = 200;
    if (text.size() <= Whole)
        return text;
    // Never between the two halves of a surrogate pair.
    const qsizetype cut = text.at(Whole - 1).isHighSurrogate() ? Whole - 1 : Whole;
    return text.left(cut) + QStringLiteral("…");
}

namespace {

// The code point of the UTF-8 sequence at `in[i]` and its length, or length 0 when the
// bytes there are not a well-formed sequence (overlong forms and surrogates included).
struct Sequence {
    char32_t point = 0;
    int length = 0;
};

// The lead byte gives the length and the top bits, and each further byte adds six. E2 80 A6 starts
// with 2, becomes 0x80, then 0x2026. The index must lie inside the array.
Sequence sequenceAt(const QByteArray& in, qsizetype i) {
    const auto byte = [&](qsizetype k) { return static_cast<unsigned char>(in[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return {lead, 1};
    int length = 0;
    char32_t point = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, point = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, point = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, point = lead & 0x07, least = 0x10000;
    } else {
        return {};
    }
    // A sequence cut off by the end of the input is malformed; this also keeps the loop below
    // within the array.
    if (i + length > in.size())
        return {};
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return {};
        point = (point << 6) | (byte(i + k) & 0x3F);
    }
    // The least value per length refuses overlong forms: C0 AF decodes to 0x2F, below 0x80.
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return {};
    return {point, length};
}

bool needsEscape(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) // C0, DEL, C1
           || c == 0x200E || c == 0x200F                     // direction marks
           || c == 0x2028 || c == 0x2029                     // line and paragraph separators
           || (c >= 0x202A && c <= 0x202E)                   // embeddings and overrides
           || (c >= 0x2066 && c <= 0x2069);                  // isolates
}

void appendHex(QByteArray& out, const char* prefix, unsigned value, int digits) {
    out += prefix;
    out += QByteArray::number(value, 16).rightJustified(digits, '0');
}

} // namespace

QByteArray TerminalLine(const QByteArray& utf8) {
    QByteArray out;
    out.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size();) {
        const Sequence s = sequenceAt(utf8, i);
        // Only one byte is consumed, so decoding resumes at the next: E2 41 shows as \xe2 followed
        // by A.
        if (s.length == 0) {
            appendHex(out, "\\x", static_cast<unsigned char>(utf8[i]), 2);
            ++i;
            continue;
        }
        if (!needsEscape(s.point)) {
            out.append(utf8.constData() + i, s.length);
        } else if (s.point == u'\n') {
            out += "\\n";
        } else if (s.point == u'\r') {
            out += "\\r";
        } else if (s.point == u'\t') {
            out += "\\t";
        } else if (s.point < 0x80) {
            appendHex(out, "\\x", s.point, 2);
        } else {
            // Four digits are enough, as needsEscape accepts nothing above 0x2069.
            appendHex(out, "\\u", s.point, 4);
        }
        i += s.length;
    }
    return out;
}

QByteArray TerminalLine(const QString& text) {
    return TerminalLine(text.toUtf8());
}

bool IsValidUtf8(const QByteArray& bytes) {
    for (qsizetype i = 0; i < bytes.size();) {
        const Sequence s = sequenceAt(bytes, i);
        if (s.length == 0)
            return false;
        i += s.length;
    }
    return true;
}

// The cut comes before the escaping, so no escape is split. A sequence split at byte 800 shows its
// remaining bytes as \xNN.
void PrintFailure(const QByteArray& what, const QString& why) {
    QByteArray line = "rollvane: ";
    // Bytes that are not UTF-8 are cut by bytes, as Shortened cuts text.
    if (!what.isEmpty())
        line += TerminalLine(what.size() > 800 ? what.left(800) + "\u2026" : what) + ": ";
    // The newline is added after the escaping, which would otherwise show it as \n.
    line += TerminalLine(why) + '\n';
    std::fwrite(line.constData(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void PrintFailure(const QString& what, const QString& why) {
    PrintFailure(Shortened(what).toUtf8(), why);
}

void PrintLine(const QString& line) {
    const QByteArray shown = TerminalLine(line) + '\n';
    std::fwrite(shown.constData(), 1, shown.size(), stdout);
    std::fflush(stdout);
}

} // namespace rollvane
