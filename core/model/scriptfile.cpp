#include "core/model/scriptfile.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <limits>
#include <optional>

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
// What this file says to the user, in the user's language.
struct ScriptFileText {
    Q_DECLARE_TR_FUNCTIONS(rollvane::ScriptFile)
};
} // namespace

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
    return ScriptFileText::tr("area %1 %2")
        .arg(n / RecordsPerArea + 1)
        .arg(QString::fromLatin1(AreaFieldNames[n % RecordsPerArea]));
}

// ---- Text encodings -------------------------------------------------------------

// Windows-1252 through a table of the characters Qt's converter gives its 256 bytes,
// built once. The table works both ways, so the writer stores exactly the characters the
// reader can give back. (Qt's own encoder is several times slower on these files, and
// slower still on text that does not fit.)
class Cp1252 {
public:
    static const Cp1252& get() {
        static const Cp1252 table;
        return table;
    }

    bool isValid() const { return chars_.size() == 256; }

    QString decode(const QByteArray& bytes) const {
        QString text(bytes.size(), Qt::Uninitialized);
        QChar* out = text.data();
        for (const char b : bytes)
            *out++ = chars_[static_cast<unsigned char>(b)];
        return text;
    }

    // Nothing when a character has no byte.
    std::optional<QByteArray> encode(const QString& text) const {
        QByteArray bytes(text.size(), Qt::Uninitialized);
        char* out = bytes.data();
        for (const QChar c : text) {
            const qint16 b = byteOf_[c.unicode()];
            if (b < 0)
                return std::nullopt;
            *out++ = static_cast<char>(b);
        }
        return bytes;
    }

private:
    Cp1252() {
        byteOf_.fill(-1);
        QStringDecoder decoder("windows-1252", QStringDecoder::Flag::Stateless);
        if (!decoder.isValid())
            return;
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = static_cast<char>(b);
        const QString chars = decoder.decode(all);
        if (decoder.hasError() || chars.size() != 256)
            return;
        chars_ = chars;
        for (int b = 0; b < 256; ++b)
            byteOf_[chars_[b].unicode()] = static_cast<qint16>(b);
    }

    QString chars_;                        // the character of each byte
    std::array<qint16, 0x10000> byteOf_{}; // the byte of each UTF-16 unit, or -1
};

// Qt's validator refuses overlong forms, encoded surrogates and anything above U+10FFFF,
// and stops at the first fault, which is soon in a Windows-1252 file.
bool isUtf8(const QByteArray& bytes) {
    return QUtf8StringView(bytes).isValidUtf8();
}

// The file's text: UTF-8 if the bytes are valid UTF-8, else Windows-1252 (ASCII reads the
// same either way). Nothing when the file is not UTF-8 and this system has no
// Windows-1252.
std::optional<QString> fileText(const QByteArray& bytes) {
    if (isUtf8(bytes))
        return QString::fromUtf8(bytes); // which skips a leading byte-order mark
    const Cp1252& cp1252 = Cp1252::get();
    if (!cp1252.isValid())
        return std::nullopt;
    return cp1252.decode(bytes);
}

// ---- Records ----------------------------------------------------------------------

// Reads records from the file's decoded text.
class RecordReader {
public:
    explicit RecordReader(QStringView text)
        : text_(text) {}

    QString error;

    void expectRecords(int count) { expected_ = count; }

    // A number that fits `out` (16 or 32 bits, signed).
    template <typename Int> bool number(Int& out) {
        constexpr int bits = 8 * sizeof(Int);
        if (!startField())
            return false;
        const qsizetype begin = pos_;
        while (pos_ < text_.size() && !isSeparator(text_[pos_]) && text_[pos_] != u' ')
            ++pos_;
        const QStringView token = text_.sliced(begin, pos_ - begin);
        finishField();

        if (token.isEmpty())
            return fail(ScriptFileText::tr("the field is empty where a number was expected"));
        const bool negative = token.front() == u'-';
        const QStringView digits = token.sliced(negative ? 1 : 0);
        if (digits.isEmpty())
            return fail(ScriptFileText::tr("%1 is not a number").arg(quoted(token)));
        constexpr qint64 limit = -qint64(std::numeric_limits<Int>::min());
        qint64 magnitude = 0;
        for (const QChar c : digits) {
            if (c < u'0' || c > u'9')
                return fail(ScriptFileText::tr("%1 is not a number").arg(quoted(token)));
            if (magnitude <= limit) // past the limit it is too big however it goes on
                magnitude = magnitude * 10 + (c.unicode() - u'0');
        }
        if (magnitude > limit || (!negative && magnitude == limit))
            return fail(
                ScriptFileText::tr("%1 does not fit a %2-bit number").arg(quoted(token)).arg(bits));
        out = static_cast<Int>(negative ? -magnitude : magnitude);
        return true;
    }

    bool string(QString& out) {
        if (!startField())
            return false;
        if (text_[pos_] == u'"') {
            const qsizetype close = text_.indexOf(u'"', pos_ + 1);
            if (close < 0) {
                error = ScriptFileText::tr("the file ends inside the quoted text of record %1 (%2)")
                            .arg(record_)
                            .arg(fieldName(record_));
                return false;
            }
            out = text_.sliced(pos_ + 1, close - pos_ - 1).toString();
            pos_ = close + 1;
        } else {
            const qsizetype begin = pos_;
            while (pos_ < text_.size() && !isSeparator(text_[pos_]))
                ++pos_;
            qsizetype end = pos_;
            while (end > begin && text_[end - 1] == u' ')
                --end;
            out = text_.sliced(begin, end - begin).toString();
        }
        finishField();
        return true;
    }

private:
    static bool isSeparator(QChar c) { return c == u',' || c == u'\r' || c == u'\n'; }

    static QString quoted(QStringView token) {
        if (token.size() > MessageTokenChars)
            return u'"' + token.first(MessageTokenChars).toString() + QStringLiteral("…\"");
        return u'"' + token.toString() + u'"';
    }

    // Moves to the next record and to its first character that is not a space.
    bool startField() {
        ++record_;
        while (pos_ < text_.size() && text_[pos_] == u' ')
            ++pos_;
        if (pos_ < text_.size())
            return true;
        if (record_ == 1)
            error = ScriptFileText::tr("the file is empty");
        else
            error = ScriptFileText::tr("the file ends at record %1 (%2); %3 records were expected")
                        .arg(record_)
                        .arg(fieldName(record_))
                        .arg(expected_);
        return false;
    }

    // Skips the rest of the field and the separator after it.
    void finishField() {
        while (pos_ < text_.size()) {
            const QChar c = text_[pos_++];
            if (c == u',' || c == u'\n')
                return;
            if (c == u'\r') {
                if (pos_ < text_.size() && text_[pos_] == u'\n')
                    ++pos_;
                return;
            }
        }
    }

    bool fail(const QString& what) {
        error = ScriptFileText::tr("record %1 (%2): %3").arg(record_).arg(fieldName(record_), what);
        return false;
    }

    QStringView text_;
    qsizetype pos_ = 0;
    int record_ = 0;
    int expected_ = 0;
};

QString readRecords(RecordReader& in, Script& staged) {
    if (!in.number(staged.AreaCount))
        return in.error;
    const int count = staged.AreaCount;
    if (count < 1 || count > MaxAreas)
        return ScriptFileText::tr("record 1 (AreaCount): %1 is outside 1..%2")
            .arg(count)
            .arg(MaxAreas);
    in.expectRecords(HeaderRecords + RecordsPerArea * count);

    if (!in.number(staged.ScrollInterval) || !in.number(staged.BlackBackground) ||
        !in.string(staged.SoundFile) || !in.number(staged.SoundActive))
        return in.error;
    for (int n = 1; n <= count; ++n) {
        ScriptArea& a = staged.area(n);
        if (!in.number(a.Alignment) || !in.string(a.Text) || !in.string(a.FontName) ||
            !in.number(a.FontSize) || !in.number(a.Bold) || !in.number(a.Italic) ||
            !in.number(a.Underline) || !in.number(a.Strikethrough) || !in.number(a.Colour))
            return in.error;
    }
    return {};
}

QString tooLargeMessage(qint64 size) {
    return ScriptFileText::tr("the file is %1 bytes long; a script file is at most %2 bytes")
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
    return ScriptFileText::tr("%1 holds %2, which a script file cannot store").arg(where, what);
}

QString quoteProblem(const QString& value, const QString& where) {
    if (value.contains(u'"'))
        return cannotStore(where, ScriptFileText::tr("a double quote (\")"));
    return {};
}

// A lone UTF-16 surrogate has no encoding at all; it would turn into "?".
QString surrogateProblem(const QString& value, const QString& where) {
    if (!value.isValidUtf16())
        return cannotStore(where,
                           ScriptFileText::tr("a broken character (a lone UTF-16 surrogate)"));
    return {};
}

// The first string of the script that `check` objects to, named.
template <typename Check> QString findProblem(const Script& script, Check check) {
    QString problem = check(script.SoundFile, ScriptFileText::tr("the sound file path"));
    for (int n = 1; n <= script.AreaCount && problem.isEmpty(); ++n) {
        const ScriptArea& a = script.area(n);
        problem = check(a.Text, ScriptFileText::tr("area %1: its text").arg(n));
        if (problem.isEmpty())
            problem = check(a.FontName, ScriptFileText::tr("area %1: its font name").arg(n));
    }
    return problem;
}

} // namespace

Result ReadScriptBytes(const QByteArray& bytes, Script& live) {
    if (bytes.size() > MaxScriptFileBytes)
        return Result::Failure(tooLargeMessage(bytes.size()));

    const std::optional<QString> text = fileText(bytes);
    if (!text)
        return Result::Failure(
            ScriptFileText::tr("the file is not UTF-8, and Windows-1252 text cannot be "
                               "converted on this system"));
    Script staged = live;
    RecordReader in(*text);
    if (QString problem = readRecords(in, staged); !problem.isEmpty())
        return Result::Failure(problem);
    live = std::move(staged);
    return {};
}

Result WriteScriptBytes(const Script& script, QByteArray& out) {
    const int count = script.AreaCount;
    if (count < 1 || count > MaxAreas)
        return Result::Failure(
            ScriptFileText::tr("AreaCount %1 is outside 1..%2; a script file holds 1 to %2 areas")
                .arg(count)
                .arg(MaxAreas));
    if (QString problem = findProblem(script, quoteProblem); !problem.isEmpty())
        return Result::Failure(problem);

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

    // Windows-1252 when every character fits it, unless the reader would take the bytes for
    // UTF-8 of another text ("Ã©" would come back as "é"); otherwise UTF-8.
    QByteArray bytes;
    if (std::optional<QByteArray> narrow = Cp1252::get().encode(text);
        narrow && (!isUtf8(*narrow) || QString::fromUtf8(*narrow) == text)) {
        bytes = std::move(*narrow);
    } else {
        if (!text.isValidUtf16())
            return Result::Failure(findProblem(script, surrogateProblem));
        bytes = text.toUtf8();
    }
    // A file the reader would refuse is not written: the script could not come back.
    if (bytes.size() > MaxScriptFileBytes)
        return Result::Failure(
            ScriptFileText::tr("the script would take %1 bytes; a script file is at most %2 "
                               "bytes, so shorten its texts")
                .arg(bytes.size())
                .arg(MaxScriptFileBytes));
    out = std::move(bytes);
    return {};
}

Result SaveScriptFile(const QString& path, const Script& script) {
    QByteArray bytes;
    if (Result written = WriteScriptBytes(script, bytes); !written)
        return written;
    return WriteWholeFile(path, bytes);
}

} // namespace rollvane
