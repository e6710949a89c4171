#include "model/scriptfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdint>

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

bool isAscii(QByteArrayView bytes) {
    // No early exit: the plain OR loop vectorises and is faster on the files we meet.
    unsigned char seen = 0;
    for (char c : bytes)
        seen |= static_cast<unsigned char>(c);
    return seen < 0x80;
}

bool isAscii(QStringView text) {
    char16_t seen = 0;
    for (QChar c : text)
        seen |= c.unicode();
    return seen < 0x80;
}

// The text of the file under the encoding rule above; false when it cannot be converted.
bool decodeScriptText(const QByteArray& bytes, QString& text) {
    if (isAscii(bytes)) {
        text = QString::fromLatin1(bytes);
        return true;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = utf8.decode(bytes);
    if (!utf8.hasError())
        return true;
    QStringDecoder cp1252("windows-1252", QStringDecoder::Flag::Stateless);
    if (!cp1252.isValid())
        return false;
    text = cp1252.decode(bytes);
    return true;
}

bool isUtf8Text(const QByteArray& bytes) {
    if (isAscii(bytes))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() is lazy: the conversion runs only when its result becomes a QString.
    const QString text = utf8.decode(bytes);
    return !utf8.hasError();
}

QString quotedToken(QStringView token) {
    if (token.size() > MessageTokenChars)
        return u'"' + token.left(MessageTokenChars).toString() + QStringLiteral("…\"");
    return u'"' + token.toString() + u'"';
}

class RecordReader {
public:
    explicit RecordReader(QStringView text)
        : text_(text) {}

    QString error;

    void expectRecords(int count) { expected_ = count; }

    bool number(int bits, qint32& value) {
        if (!startField())
            return false;
        const qsizetype begin = pos_;
        while (pos_ < text_.size() && !isSeparator(text_[pos_]) && text_[pos_] != u' ')
            ++pos_;
        const QStringView token = text_.mid(begin, pos_ - begin);
        finishField();

        if (token.isEmpty())
            return fail(QStringLiteral("the field is empty where a number was expected"));
        const bool negative = token.front() == u'-';
        const QStringView digits = negative ? token.mid(1) : token;
        if (digits.isEmpty())
            return fail(QStringLiteral("%1 is not a number").arg(quotedToken(token)));
        const qint64 limit = bits == 16 ? 32768 : 2147483648LL; // magnitude of the minimum
        qint64 magnitude = 0;
        bool tooBig = false;
        for (QChar c : digits) {
            if (c < u'0' || c > u'9')
                return fail(QStringLiteral("%1 is not a number").arg(quotedToken(token)));
            if (!tooBig) {
                magnitude = magnitude * 10 + (c.unicode() - u'0');
                tooBig = magnitude > limit;
            }
        }
        if (tooBig || (!negative && magnitude == limit))
            return fail(QStringLiteral("%1 does not fit a %2-bit number")
                            .arg(quotedToken(token))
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
        if (text_[pos_] == u'"') {
            const qsizetype close = text_.indexOf(u'"', pos_ + 1);
            if (close < 0) {
                error = QStringLiteral("the file ends inside the quoted text of record %1 (%2)")
                            .arg(record_)
                            .arg(fieldName(record_));
                return false;
            }
            out = text_.mid(pos_ + 1, close - pos_ - 1).toString();
            pos_ = close + 1;
        } else {
            const qsizetype begin = pos_;
            while (pos_ < text_.size() && !isSeparator(text_[pos_]))
                ++pos_;
            qsizetype end = pos_;
            while (end > begin && text_[end - 1] == u' ')
                --end;
            out = text_.mid(begin, end - begin).toString();
        }
        finishField();
        return true;
    }

private:
    static bool isSeparator(QChar c) { return c == u',' || c == u'\r' || c == u'\n'; }

    // Moves to the next record and to its first character that is not a space.
    bool startField() {
        ++record_;
        while (pos_ < text_.size() && text_[pos_] == u' ')
            ++pos_;
        if (pos_ < text_.size())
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
        error = QStringLiteral("record %1 (%2): %3").arg(record_).arg(fieldName(record_), what);
        return false;
    }

    QStringView text_;
    qsizetype pos_ = 0;
    int record_ = 0;
    int expected_ = 0;
};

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

// Texts that cannot be written: a double quote ends the string early, and a lone
// UTF-16 surrogate has no encoding at all.
QString checkStorable(const QString& value, const QString& where) {
    if (value.contains(u'"'))
        return cannotStore(where, QStringLiteral("a double quote (\")"));
    if (!value.isValidUtf16())
        return cannotStore(where, QStringLiteral("a broken character (a lone UTF-16 surrogate)"));
    return {};
}

} // namespace

QString ReadScriptBytes(const QByteArray& bytes, Script& live) {
    if (bytes.size() > MaxScriptFileBytes)
        return tooLargeMessage(bytes.size());
    QString text;
    if (!decodeScriptText(bytes, text))
        return QStringLiteral("the file is not UTF-8, and Windows-1252 text cannot be "
                              "converted on this system");

    Script staged = live;
    RecordReader in(text);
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
    live = std::move(staged);
    return {};
}

QString WriteScriptBytes(const Script& script, QByteArray& out) {
    const int count = script.AreaCount;
    if (count < 1 || count > MaxAreas)
        return QStringLiteral("AreaCount %1 is outside 1..%2; a script file holds 1 to %2 areas")
            .arg(count)
            .arg(MaxAreas);

    QString problem = checkStorable(script.SoundFile, QStringLiteral("the sound file path"));
    qsizetype length = script.SoundFile.size();
    for (int n = 1; n <= count && problem.isEmpty(); ++n) {
        const ScriptArea& a = script.area(n);
        problem = checkStorable(a.Text, QStringLiteral("area %1: its text").arg(n));
        if (problem.isEmpty())
            problem = checkStorable(a.FontName, QStringLiteral("area %1: its font name").arg(n));
        length += a.Text.size() + a.FontName.size();
    }
    if (!problem.isEmpty())
        return problem;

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

    if (isAscii(text)) {
        out = text.toLatin1();
        return {};
    }
    QStringEncoder cp1252("windows-1252");
    if (cp1252.isValid()) {
        QByteArray bytes = cp1252.encode(text);
        if (!cp1252.hasError() && !isUtf8Text(bytes)) {
            out = std::move(bytes);
            return {};
        }
    }
    out = text.toUtf8();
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
    // Read one byte more than allowed, so a file that grew after size() is still caught.
    const QByteArray bytes = file.read(MaxScriptFileBytes + 1);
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
