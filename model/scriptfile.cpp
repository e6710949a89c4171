#include "model/scriptfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdint>
#include <cstring>

// How a script file is read and written.
//
// The file holds one value per record: records 1-5 are AreaCount, ScrollInterval,
// BlackBackground, SoundFile and SoundActive, then nine records for each area in use
// (Alignment, Text, FontName, FontSize, Bold, Italic, Underline, Strikethrough, Colour).
// Every record ends with CR LF; numbers are plain decimal, strings sit between double
// quotes with no escapes.
//
// Text encoding: a file is Windows-1252 unless it is valid UTF-8 holding at least one
// multi-byte sequence, in which case it is UTF-8 (a leading byte-order mark is then
// skipped). The writer uses Windows-1252 whenever every character fits it, which keeps
// ordinary files byte for byte what older copies of the program wrote, and UTF-8 when a
// character does not fit, so names from any script survive a save and load. One more
// case goes to UTF-8: Windows-1252 bytes that would themselves read as UTF-8 (a text
// such as "Ã©"), since the reader could not tell them apart.
//
// Reading rules:
// - Fields end at a comma or a line end (CR, LF or CR LF); spaces before a field are
//   skipped.
// - A number runs to the next comma, space or line end and must be decimal with an
//   optional leading minus that fits its field. Whatever follows it up to the next comma
//   or line end is skipped, in the same way as the bytes after a closing quote.
// - A string that starts with a double quote runs to the next double quote, line breaks
//   included; the rest up to the next comma or line end is skipped. A string without an
//   opening quote runs to the next comma or line end, and its trailing spaces are
//   removed (they are invisible in an editor and nobody means them).
// - Bytes after the last record the area count asks for are not read.
//
// The whole file is read into a copy of the script first; the live script is replaced
// only when every record was read, so a bad file never leaves a half-loaded script.

namespace rollvane {

namespace {

constexpr int HeaderRecords = 5;
constexpr int RecordsPerArea = 9;
constexpr int MessageTokenChars = 40;

const char* const HeaderNames[HeaderRecords] = {"AreaCount", "ScrollInterval", "BlackBackground",
                                                "SoundFile", "SoundActive"};
const char* const AreaFieldNames[RecordsPerArea] = {"Alignment", "Text",          "FontName",
                                                    "FontSize",  "Bold",          "Italic",
                                                    "Underline", "Strikethrough", "Colour"};

QString fieldName(int record) {
    if (record <= HeaderRecords)
        return QString::fromLatin1(HeaderNames[record - 1]);
    const int n = record - HeaderRecords - 1;
    return QStringLiteral("area %1 %2")
        .arg(n / RecordsPerArea + 1)
        .arg(QString::fromLatin1(AreaFieldNames[n % RecordsPerArea]));
}

// ---- Text encodings -------------------------------------------------------------
// Files reach 4 MiB, so the conversions work a machine word at a time where they can;
// a character at a time they are several times slower than reading the file.

using Word = std::uint64_t;
constexpr Word Bytes01 = 0x0101010101010101ULL;
constexpr Word Bytes80 = 0x8080808080808080ULL;
constexpr Word Lanes0001 = 0x0001000100010001ULL;
constexpr Word Lanes8000 = 0x8000800080008000ULL;

Word loadWord(const void* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// True when some 16-bit lane of x is zero.
constexpr bool hasZeroLane(Word x) {
    return ((x - Lanes0001) & ~x & Lanes8000) != 0;
}

// Index of the first byte >= 0x80, or n.
qsizetype firstNonAscii(const char* p, qsizetype n) {
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8)
        if (loadWord(p + i) & Bytes80)
            break;
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return i;
    return n;
}

bool isAsciiText(const char16_t* p, qsizetype n) {
    Word seen = 0;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4)
        seen |= loadWord(p + i);
    for (; i < n; ++i)
        seen |= p[i];
    return (seen & 0xFF80FF80FF80FF80ULL) == 0;
}

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF) to UTF-16.
// Returns the number of UTF-16 units (written to `out` when Write), or -1 at the first
// invalid or cut sequence. Never more units than bytes.
template <bool Write> qsizetype utf8ToUtf16(const char* bytes, qsizetype n, char16_t* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* const end = p + n;
    char16_t* o = out;
    qsizetype units = 0;
    auto put = [&](char16_t c) {
        if constexpr (Write)
            *o++ = c;
        else
            ++units;
    };
    auto tail = [](unsigned t) { return (t & 0xC0) == 0x80; };
    while (p < end) {
        if (end - p >= 8 && !(loadWord(p) & Bytes80)) {
            for (int k = 0; k < 8; ++k)
                put(p[k]);
            p += 8;
            continue;
        }
        const unsigned c = *p;
        if (c < 0x80) {
            put(static_cast<char16_t>(c));
            p += 1;
        } else if (c < 0xE0) {
            if (c < 0xC2 || end - p < 2 || !tail(p[1]))
                return -1;
            put(static_cast<char16_t>(((c & 0x1F) << 6) | (p[1] & 0x3F)));
            p += 2;
        } else if (c < 0xF0) {
            if (end - p < 3 || !tail(p[1]) || !tail(p[2]))
                return -1;
            const unsigned code = ((c & 0x0F) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3F);
            if (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))
                return -1;
            put(static_cast<char16_t>(code));
            p += 3;
        } else {
            if (c > 0xF4 || end - p < 4 || !tail(p[1]) || !tail(p[2]) || !tail(p[3]))
                return -1;
            const unsigned code =
                ((c & 0x07) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3F);
            if (code < 0x10000 || code > 0x10FFFF)
                return -1;
            put(static_cast<char16_t>(0xD7C0 + (code >> 10)));
            put(static_cast<char16_t>(0xDC00 | (code & 0x3FF)));
            p += 4;
        }
    }
    if constexpr (Write)
        return o - out;
    else
        return units;
}

// Valid UTF-8 holding at least one multi-byte sequence: the test of a UTF-8 file.
bool isUtf8Text(const char* p, qsizetype n) {
    const qsizetype first = firstNonAscii(p, n);
    return first < n && utf8ToUtf16<false>(p + first, n - first, nullptr) >= 0;
}

bool decodeUtf8(const char* p, qsizetype n, QString& text) {
    QString out(n, Qt::Uninitialized);
    const qsizetype units = utf8ToUtf16<true>(p, n, reinterpret_cast<char16_t*>(out.data()));
    if (units < 0)
        return false;
    out.truncate(units);
    text = std::move(out);
    return true;
}

// UTF-16 to UTF-8 for text without lone surrogates.
QByteArray utf16ToUtf8(const char16_t* p, qsizetype n) {
    QByteArray out(n * 3, Qt::Uninitialized); // a unit gives at most 3 bytes, a pair 4
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    qsizetype i = 0;
    while (i < n) {
        if (i + 4 <= n && !(loadWord(p + i) & 0xFF80FF80FF80FF80ULL)) {
            for (int k = 0; k < 4; ++k)
                *o++ = static_cast<unsigned char>(p[i + k]);
            i += 4;
            continue;
        }
        const char32_t c = p[i++];
        if (c < 0x80) {
            *o++ = static_cast<unsigned char>(c);
        } else if (c < 0x800) {
            *o++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDBFF && i < n && p[i] >= 0xDC00 && p[i] <= 0xDFFF) {
            const char32_t code = 0x10000 + ((c - 0xD800) << 10) + (p[i++] - 0xDC00);
            *o++ = static_cast<unsigned char>(0xF0 | (code >> 18));
            *o++ = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (code & 0x3F));
        } else {
            *o++ = static_cast<unsigned char>(0xE0 | (c >> 12));
            *o++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
    }
    out.truncate(reinterpret_cast<char*>(o) - out.data());
    return out;
}

// Whether the text holds a UTF-16 surrogate unit (paired or not).
bool holdsSurrogate(const char16_t* p, qsizetype n) {
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4)
        if (hasZeroLane((loadWord(p + i) & 0xF800F800F800F800ULL) ^ 0xD800D800D800D800ULL))
            return true;
    for (; i < n; ++i)
        if (p[i] >= 0xD800 && p[i] <= 0xDFFF)
            return true;
    return false;
}

// Windows-1252 is Latin-1 except in bytes 0x80..0x9F. Those 32 characters come from
// Qt's own converter, once; every other byte stands for the character of its number.
struct Cp1252 {
    static constexpr char16_t WideFirst = 0x100;
    static constexpr char16_t WideLast = 0x21FF; // the highest 1252 character is U+2122

    bool valid = false;
    char16_t upper[32] = {};
    // Byte for each character from WideFirst to WideLast, 0 where 1252 has none.
    char wide[WideLast - WideFirst + 1] = {};

    static const Cp1252& get() {
        static const Cp1252 table = [] {
            Cp1252 t;
            QStringDecoder decoder("windows-1252", QStringDecoder::Flag::Stateless);
            if (!decoder.isValid())
                return t;
            QByteArray bytes(32, Qt::Uninitialized);
            for (int i = 0; i < 32; ++i)
                bytes[i] = static_cast<char>(0x80 + i);
            const QString chars = decoder.decode(bytes);
            if (decoder.hasError() || chars.size() != 32)
                return t;
            for (int i = 0; i < 32; ++i) {
                const char16_t c = chars[i].unicode();
                const bool c1 = c >= 0x80 && c <= 0x9F && c == 0x80 + i; // a byte kept as is
                if (!c1 && (c < WideFirst || c > WideLast))
                    return t; // not the code page this table is laid out for
                t.upper[i] = c;
                if (!c1)
                    t.wide[c - WideFirst] = static_cast<char>(0x80 + i);
            }
            t.valid = true;
            return t;
        }();
        return table;
    }

    // The byte for a character that is not Latin-1 or is a C1 control, or 0 if none.
    char byteFor(char16_t c) const {
        if (c >= WideFirst && c <= WideLast)
            return wide[c - WideFirst];
        if (c >= 0x80 && c <= 0x9F && upper[c - 0x80] == c)
            return static_cast<char>(c);
        return 0;
    }
};

// Characters in 0x80..0x9F (where 1252 differs from Latin-1) in a run of text.
bool mayHoldC1(Word w) {
    return hasZeroLane((w & 0xFFE0FFE0FFE0FFE0ULL) ^ 0x0080008000800080ULL);
}

// Replaces the Latin-1 reading of bytes 0x80..0x9F by their 1252 characters.
void fixCp1252(QString& text, const Cp1252& table) {
    auto* p = reinterpret_cast<char16_t*>(text.data());
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4)
        if (mayHoldC1(loadWord(p + i)))
            for (int k = 0; k < 4; ++k)
                if (p[i + k] >= 0x80 && p[i + k] <= 0x9F)
                    p[i + k] = table.upper[p[i + k] - 0x80];
    for (; i < n; ++i)
        if (p[i] >= 0x80 && p[i] <= 0x9F)
            p[i] = table.upper[p[i] - 0x80];
}

// Whether every character of the text has a Windows-1252 byte.
bool fitsCp1252(const char16_t* p, qsizetype n, const Cp1252& table) {
    auto fits = [&table](char16_t c) {
        return c < 0x80 || (c >= 0xA0 && c <= 0xFF) || table.byteFor(c) != 0;
    };
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        const Word w = loadWord(p + i);
        if ((w & 0xFF00FF00FF00FF00ULL) == 0 && !mayHoldC1(w))
            continue;
        for (int k = 0; k < 4; ++k)
            if (!fits(p[i + k]))
                return false;
    }
    for (; i < n; ++i)
        if (!fits(p[i]))
            return false;
    return true;
}

// Text that fitsCp1252() as Windows-1252 bytes.
QByteArray encodeCp1252(const QString& text, const Cp1252& table) {
    QByteArray out = text.toLatin1(); // right for everything but the 27 non-Latin-1 characters
    const auto* p = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4)
        if (loadWord(p + i) & 0xFF00FF00FF00FF00ULL)
            for (int k = 0; k < 4; ++k)
                if (p[i + k] > 0xFF)
                    out[i + k] = table.byteFor(p[i + k]);
    for (; i < n; ++i)
        if (p[i] > 0xFF)
            out[i] = table.byteFor(p[i]);
    return out;
}

// ---- Records ----------------------------------------------------------------------

// Reads records from the file's characters: bytes for ASCII and Windows-1252 files (all
// separators are ASCII), UTF-16 units for UTF-8 files, which are decoded first.
template <typename Char> class RecordReader {
public:
    RecordReader(const Char* text, qsizetype size, const Cp1252* table)
        : text_(text)
        , size_(size)
        , table_(table) {}

    QString error;

    void expectRecords(int count) { expected_ = count; }

    bool number(int bits, qint32& value) {
        if (!startField())
            return false;
        const qsizetype begin = pos_;
        while (pos_ < size_ && !isSeparator(text_[pos_]) && text_[pos_] != Char(' '))
            ++pos_;
        const Char* token = text_ + begin;
        const qsizetype length = pos_ - begin;
        finishField();

        if (length == 0)
            return fail(QStringLiteral("the field is empty where a number was expected"));
        const bool negative = token[0] == Char('-');
        const qsizetype first = negative ? 1 : 0;
        if (first == length)
            return fail(QStringLiteral("%1 is not a number").arg(quoted(token, length)));
        const qint64 limit = bits == 16 ? 32768 : 2147483648LL; // magnitude of the minimum
        qint64 magnitude = 0;
        bool tooBig = false;
        for (qsizetype i = first; i < length; ++i) {
            const Char c = token[i];
            if (c < Char('0') || c > Char('9'))
                return fail(QStringLiteral("%1 is not a number").arg(quoted(token, length)));
            if (!tooBig) {
                magnitude = magnitude * 10 + (c - Char('0'));
                tooBig = magnitude > limit;
            }
        }
        if (tooBig || (!negative && magnitude == limit))
            return fail(QStringLiteral("%1 does not fit a %2-bit number")
                            .arg(quoted(token, length))
                            .arg(bits));
        value = static_cast<qint32>(negative ? -magnitude : magnitude);
        return true;
    }

    bool number16(int16_t& out) {
        qint32 v = 0;
        if (!number(16, v))
            return false;
        out = static_cast<int16_t>(v);
        return true;
    }

    bool number32(int32_t& out) { return number(32, out); }

    bool string(QString& out) {
        if (!startField())
            return false;
        if (text_[pos_] == Char('"')) {
            const qsizetype close = findQuote(pos_ + 1);
            if (close < 0) {
                error = QStringLiteral("the file ends inside the quoted text of record %1 (%2)")
                            .arg(record_)
                            .arg(fieldName(record_));
                return false;
            }
            out = makeString(text_ + pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
        } else {
            const qsizetype begin = pos_;
            while (pos_ < size_ && !isSeparator(text_[pos_]))
                ++pos_;
            qsizetype end = pos_;
            while (end > begin && text_[end - 1] == Char(' '))
                --end;
            out = makeString(text_ + begin, end - begin);
        }
        finishField();
        return true;
    }

private:
    static bool isSeparator(Char c) { return c == Char(',') || c == Char('\r') || c == Char('\n'); }

    qsizetype findQuote(qsizetype from) const {
        if constexpr (sizeof(Char) == 1) {
            const void* hit = std::memchr(text_ + from, '"', static_cast<size_t>(size_ - from));
            return hit ? static_cast<const Char*>(hit) - text_ : -1;
        } else {
            const qsizetype hit = QStringView(text_ + from, size_ - from).indexOf(u'"');
            return hit < 0 ? -1 : from + hit;
        }
    }

    QString makeString(const Char* p, qsizetype n) const {
        if constexpr (sizeof(Char) == 1) {
            QString s = QString::fromLatin1(p, n);
            if (table_)
                fixCp1252(s, *table_);
            return s;
        } else {
            return QString(reinterpret_cast<const QChar*>(p), n);
        }
    }

    QString quoted(const Char* token, qsizetype n) const {
        if (n > MessageTokenChars)
            return u'"' + makeString(token, MessageTokenChars) + QStringLiteral("…\"");
        return u'"' + makeString(token, n) + u'"';
    }

    // Moves to the next record and to its first character that is not a space.
    bool startField() {
        ++record_;
        while (pos_ < size_ && text_[pos_] == Char(' '))
            ++pos_;
        if (pos_ < size_)
            return true;
        if (record_ == 1)
            error = QStringLiteral("the file is empty");
        else
            error = QStringLiteral("the file ends at record %1 (%2); %3 records were expected")
                        .arg(record_)
                        .arg(fieldName(record_))
                        .arg(expected_);
        return false;
    }

    // Skips the rest of the field and the separator after it.
    void finishField() {
        while (pos_ < size_) {
            const Char c = text_[pos_++];
            if (c == Char(',') || c == Char('\n'))
                return;
            if (c == Char('\r')) {
                if (pos_ < size_ && text_[pos_] == Char('\n'))
                    ++pos_;
                return;
            }
        }
    }

    bool fail(const QString& what) {
        error = QStringLiteral("record %1 (%2): %3").arg(record_).arg(fieldName(record_), what);
        return false;
    }

    const Char* text_;
    qsizetype size_;
    const Cp1252* table_; // set for Windows-1252 files
    qsizetype pos_ = 0;
    int record_ = 0;
    int expected_ = 0;
};

template <typename Char> QString readRecords(RecordReader<Char>& in, Script& staged) {
    qint32 count = 0;
    if (!in.number(16, count))
        return in.error;
    if (count < 1 || count > MaxAreas)
        return QStringLiteral("record 1 (AreaCount): %1 is outside 1..%2").arg(count).arg(MaxAreas);
    staged.AreaCount = static_cast<int16_t>(count);
    in.expectRecords(HeaderRecords + RecordsPerArea * count);

    if (!in.number16(staged.ScrollInterval) || !in.number16(staged.BlackBackground) ||
        !in.string(staged.SoundFile) || !in.number16(staged.SoundActive))
        return in.error;
    for (int n = 1; n <= count; ++n) {
        ScriptArea& a = staged.area(n);
        if (!in.number16(a.Alignment) || !in.string(a.Text) || !in.string(a.FontName) ||
            !in.number16(a.FontSize) || !in.number16(a.Bold) || !in.number16(a.Italic) ||
            !in.number16(a.Underline) || !in.number16(a.Strikethrough) || !in.number32(a.Colour))
            return in.error;
    }
    return {};
}

QString tooLargeMessage(qint64 size) {
    return QStringLiteral("the file is %1 bytes long; a script file is at most %2 bytes")
        .arg(size)
        .arg(MaxScriptFileBytes);
}

void appendNumber(QString& out, qint32 value) {
    out += QString::number(value);
    out += u"\r\n";
}

void appendString(QString& out, const QString& value) {
    out += u'"';
    out += value;
    out += u"\"\r\n";
}

QString cannotStore(const QString& where, const QString& what) {
    return QStringLiteral("%1 holds %2, which a script file cannot store").arg(where, what);
}

QString quoteProblem(const QString& value, const QString& where) {
    if (value.contains(u'"'))
        return cannotStore(where, QStringLiteral("a double quote (\")"));
    return {};
}

// A lone UTF-16 surrogate has no encoding at all; it would turn into "?".
QString surrogateProblem(const QString& value, const QString& where) {
    if (!value.isValidUtf16())
        return cannotStore(where, QStringLiteral("a broken character (a lone UTF-16 surrogate)"));
    return {};
}

// The first string of the script that `check` objects to, named.
template <typename Check> QString findProblem(const Script& script, Check check) {
    QString problem = check(script.SoundFile, QStringLiteral("the sound file path"));
    for (int n = 1; n <= script.AreaCount && problem.isEmpty(); ++n) {
        const ScriptArea& a = script.area(n);
        problem = check(a.Text, QStringLiteral("area %1: its text").arg(n));
        if (problem.isEmpty())
            problem = check(a.FontName, QStringLiteral("area %1: its font name").arg(n));
    }
    return problem;
}

} // namespace

QString ReadScriptBytes(const QByteArray& bytes, Script& live) {
    if (bytes.size() > MaxScriptFileBytes)
        return tooLargeMessage(bytes.size());

    const char* data = bytes.constData();
    qsizetype size = bytes.size();
    Script staged = live;
    QString problem;
    // A file with bytes above 0x7F is UTF-8 if it decodes as such (decoding is the test).
    QString text;
    const bool nonAscii = firstNonAscii(data, size) < size;
    if (nonAscii) {
        const qsizetype bom = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        if (decodeUtf8(data + bom, size - bom, text)) {
            RecordReader<char16_t> in(reinterpret_cast<const char16_t*>(text.constData()),
                                      text.size(), nullptr);
            problem = readRecords(in, staged);
            if (!problem.isEmpty())
                return problem;
            live = std::move(staged);
            return {};
        }
    }
    const Cp1252* table = nullptr;
    if (nonAscii) {
        table = &Cp1252::get();
        if (!table->valid)
            return QStringLiteral("the file is not UTF-8, and Windows-1252 text cannot be "
                                  "converted on this system");
    }
    RecordReader<char> in(data, size, table);
    problem = readRecords(in, staged);
    if (!problem.isEmpty())
        return problem;
    live = std::move(staged);
    return {};
}

QString WriteScriptBytes(const Script& script, QByteArray& out) {
    const int count = script.AreaCount;
    if (count < 1 || count > MaxAreas)
        return QStringLiteral("AreaCount %1 is outside 1..%2; a script file holds 1 to %2 areas")
            .arg(count)
            .arg(MaxAreas);
    if (QString problem = findProblem(script, quoteProblem); !problem.isEmpty())
        return problem;

    qsizetype length = script.SoundFile.size();
    for (int n = 1; n <= count; ++n)
        length += script.area(n).Text.size() + script.area(n).FontName.size();
    // Every record is at most 11 characters of number or 2 quotes, plus CR LF.
    QString text;
    text.reserve(length + (HeaderRecords + RecordsPerArea * count) * 13);
    appendNumber(text, script.AreaCount);
    appendNumber(text, script.ScrollInterval);
    appendNumber(text, script.BlackBackground);
    appendString(text, script.SoundFile);
    appendNumber(text, script.SoundActive);
    for (int n = 1; n <= count; ++n) {
        const ScriptArea& a = script.area(n);
        appendNumber(text, a.Alignment);
        appendString(text, a.Text);
        appendString(text, a.FontName);
        appendNumber(text, a.FontSize);
        appendNumber(text, a.Bold);
        appendNumber(text, a.Italic);
        appendNumber(text, a.Underline);
        appendNumber(text, a.Strikethrough);
        appendNumber(text, a.Colour);
    }

    const auto* units = reinterpret_cast<const char16_t*>(text.constData());
    if (isAsciiText(units, text.size())) {
        out = text.toLatin1();
        return {};
    }
    const Cp1252& table = Cp1252::get();
    if (table.valid && fitsCp1252(units, text.size(), table)) {
        QByteArray bytes = encodeCp1252(text, table);
        if (!isUtf8Text(bytes.constData(), bytes.size())) {
            out = std::move(bytes);
            return {};
        }
    }
    if (holdsSurrogate(units, text.size()) && !text.isValidUtf16())
        return findProblem(script, surrogateProblem);
    out = utf16ToUtf8(units, text.size());
    return {};
}

QString LoadScriptFile(const QString& path, Script& live) {
    if (path.isEmpty())
        return QStringLiteral("no file name was given");
    const QFileInfo info(path);
    // A folder, pipe or device is refused before it is opened: opening a pipe can block.
    if (info.isDir())
        return QStringLiteral("cannot open %1: it is a folder").arg(path);
    if (info.exists() && !info.isFile())
        return QStringLiteral("cannot open %1: it is not a regular file").arg(path);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
    if (file.size() > MaxScriptFileBytes)
        return QStringLiteral("cannot load %1: %2").arg(path, tooLargeMessage(file.size()));
    // Read what the file says it holds plus one byte, then on to the end in case it grew,
    // but never more than one byte past the limit.
    QByteArray bytes = file.read(file.size() + 1);
    while (file.error() == QFileDevice::NoError && bytes.size() <= MaxScriptFileBytes) {
        const QByteArray more =
            file.read(qMin<qint64>(64 * 1024, MaxScriptFileBytes + 1 - bytes.size()));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    file.close();
    if (bytes.size() > MaxScriptFileBytes)
        return QStringLiteral("cannot load %1: the file is more than %2 bytes long; a script "
                              "file is at most %2 bytes")
            .arg(path, QString::number(MaxScriptFileBytes));

    const QString problem = ReadScriptBytes(bytes, live);
    if (!problem.isEmpty())
        return QStringLiteral("%1: %2").arg(path, problem);
    return {};
}

QString SaveScriptFile(const QString& path, const Script& script) {
    QByteArray bytes;
    const QString problem = WriteScriptBytes(script, bytes);
    if (!problem.isEmpty())
        return problem;
    if (path.isEmpty())
        return QStringLiteral("no file name was given");

    // Written beside the file and renamed over it on success, so a failed save leaves
    // the old content in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return QStringLiteral("cannot write %1: %2").arg(path, reason);
    }
    if (!file.commit())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return {};
}

} // namespace rollvane
