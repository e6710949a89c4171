/*
 * Converts a Script to and from JSON text. Both directions return an empty string on success and a
 * message on failure, and both write their output argument only once everything has passed.
 * Reading parses the bytes and fills a copy of the caller's Script through a MemberReader, which
 * fetches one member at a time, checks its type and range, and keeps the message of a failure for
 * the caller to return at once. Writing refuses the same area counts as reading does.
 */
#include "model/scriptjson.h"

#include "model/scriptfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

// The JSON form holds the same members as the script file, under the same names:
//   { "AreaCount": 1, "ScrollInterval": 100, "BlackBackground": 0, "SoundFile": "",
//     "SoundActive": 0, "Areas": [ { "Alignment": 2, "Text": "THE END", ... } ] }
// with exactly AreaCount objects in "Areas". Reading checks what the file reader checks
// (types, integers, field widths, AreaCount 1..15) and names the member at fault; the
// index in "Areas[i]" counts from 0, as JSON arrays do. Members the program does not
// know are ignored.

namespace rollvane {

namespace {

// The article is part of each name because the result ends a sentence such as "expected a string,
// found a number". The switch has no default; Undefined leaves it and shares the final return.
QString typeName(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a string");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

// Each reading method returns false on failure with the message in error, and leaves its output
// argument as it was. This lets the caller chain reads with || and stop at the first failure. A
// success does not clear error, so its text counts only straight after a false.
class MemberReader {
public:
    QString error;

    // `where` is the path of the object ("" for the top level, "Areas[2]" for an area).
    bool member(const QJsonObject& object, const QString& where, const char* name,
                QJsonValue& value) {
        const QString key = QString::fromLatin1(name);
        const auto it = object.constFind(key);
        // A missing member is told apart from one that is present but null: null is found here and
        // then refused by the type check of the caller.
        if (it == object.constEnd()) {
            error = where.isEmpty() ? QStringLiteral("missing member \"%1\"").arg(key)
                                    : QStringLiteral("%1: missing member \"%2\"").arg(where, key);
            return false;
        }
        value = it.value();
        return true;
    }

    // JSON numbers arrive as doubles, so an integer is recognised by its value and not by its
    // spelling: 100 and 100.0 both pass, 1.5 does not. The bits argument picks the range: 16 gives
    // the 16-bit limits, other values the 32-bit ones.
    bool integer(const QJsonObject& object, const QString& where, const char* name, int bits,
                 qint32& out) {
        QJsonValue v;
        if (!member(object, where, name, v))
            return false;
        const QString path = memberPath(where, name);
        if (!v.isDouble())
            return fail(path, QStringLiteral("expected an integer, found %1").arg(typeName(v)));
        const double d = v.toDouble();
        const QString shown = QString::number(d, 'g', QLocale::FloatingPointShortest);
        if (!std::isfinite(d) || std::trunc(d) != d)
            return fail(path, QStringLiteral("%1 is not an integer").arg(shown));
        const double lo = bits == 16 ? -32768.0 : -2147483648.0;
        const double hi = bits == 16 ? 32767.0 : 2147483647.0;
        // The range must be checked before the cast, since converting a double that does not fit
        // into a qint32 is undefined behaviour. With 16 bits, 32767 passes and 40000 is refused;
        // with 32 bits 40000 passes.
        if (d < lo || d > hi)
            return fail(path,
                        QStringLiteral("%1 does not fit a %2-bit number").arg(shown).arg(bits));
        out = static_cast<qint32>(d);
        return true;
    }

    bool integer16(const QJsonObject& object, const QString& where, const char* name,
                   int16_t& out) {
        qint32 v = 0;
        if (!integer(object, where, name, 16, v))
            return false;
        // Nothing is lost here, because the 16-bit range was already checked in integer().
        out = static_cast<int16_t>(v);
        return true;
    }

    bool integer32(const QJsonObject& object, const QString& where, const char* name,
                   int32_t& out) {
        return integer(object, where, name, 32, out);
    }

    bool string(const QJsonObject& object, const QString& where, const char* name, QString& out) {
        QJsonValue v;
        if (!member(object, where, name, v))
            return false;
        if (!v.isString())
            return fail(memberPath(where, name),
                        QStringLiteral("expected a string, found %1").arg(typeName(v)));
        out = v.toString();
        return true;
    }

    bool fail(const QString& path, const QString& what) {
        // Both texts go in with one arg() call, so a percent sign followed by a digit in the first
        // is not taken for a place marker when the second is filled in.
        error = QStringLiteral("%1: %2").arg(path, what);
        return false;
    }

private:
    static QString memberPath(const QString& where, const char* name) {
        const QString key = QString::fromLatin1(name);
        // Gives "FontSize" at the top level and "Areas[2].FontSize" inside the third area.
        return where.isEmpty() ? key : where + u'.' + key;
    }
};

} // namespace

QString ReadScriptJson(const QByteArray& bytes, Script& live) {
    // Checked before parsing, so that an oversized input costs no parse. A size of exactly
    // MaxScriptFileBytes is still accepted.
    if (bytes.size() > MaxScriptFileBytes)
        return QStringLiteral("the file is %1 bytes long; a script file is at most %2 bytes")
            .arg(bytes.size())
            .arg(MaxScriptFileBytes);
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return QStringLiteral("not valid JSON: %1 at byte %2")
            .arg(parseError.errorString())
            .arg(parseError.offset);
    if (!doc.isObject())
        return QStringLiteral("the JSON document is not an object");
    const QJsonObject root = doc.object();

    // All values go into this copy, so an error halfway through leaves live unchanged. Whatever
    // the reads below do not assign keeps the value it had in live.
    Script staged = live;
    MemberReader in;
    const QString top;
    qint32 count = 0;
    if (!in.integer(root, top, "AreaCount", 16, count))
        return in.error;
    // The count bounds the loop over the areas and the numbers passed to area(), so it has to be
    // checked before either is used. It is also what makes the narrowing cast below lossless.
    if (count < 1 || count > MaxAreas)
        return QStringLiteral("AreaCount: %1 is outside 1..%2").arg(count).arg(MaxAreas);
    staged.AreaCount = static_cast<int16_t>(count);
    // The || chain stops at the first read that fails, so in.error describes that member and is
    // not overwritten by a later one.
    if (!in.integer16(root, top, "ScrollInterval", staged.ScrollInterval) ||
        !in.integer16(root, top, "BlackBackground", staged.BlackBackground) ||
        !in.string(root, top, "SoundFile", staged.SoundFile) ||
        !in.integer16(root, top, "SoundActive", staged.SoundActive))
        return in.error;

    QJsonValue areasValue;
    if (!in.member(root, top, "Areas", areasValue))
        return in.error;
    if (!areasValue.isArray())
        return QStringLiteral("Areas: expected an array, found %1").arg(typeName(areasValue));
    const QJsonArray areas = areasValue.toArray();
    // A mismatch in either direction is refused: three objects with an AreaCount of 2 are not cut
    // down to two. After this check areas.at(i) exists for each i below count.
    if (areas.size() != count)
        return QStringLiteral("Areas: holds %1 areas, but AreaCount is %2")
            .arg(areas.size())
            .arg(count);

    for (int i = 0; i < count; ++i) {
        const QString where = QStringLiteral("Areas[%1]").arg(i);
        const QJsonValue v = areas.at(i);
        if (!v.isObject())
            return QStringLiteral("%1: expected an object, found %2").arg(where, typeName(v));
        const QJsonObject o = v.toObject();
        // The array counts from 0 and area() from 1: Areas[0] fills area(1), and with a count of 3
        // the last step fills area(3) from Areas[2].
        ScriptArea& a = staged.area(i + 1);
        if (!in.integer16(o, where, "Alignment", a.Alignment) ||
            !in.string(o, where, "Text", a.Text) || !in.string(o, where, "FontName", a.FontName) ||
            !in.integer16(o, where, "FontSize", a.FontSize) ||
            !in.integer16(o, where, "Bold", a.Bold) ||
            !in.integer16(o, where, "Italic", a.Italic) ||
            !in.integer16(o, where, "Underline", a.Underline) ||
            !in.integer16(o, where, "Strikethrough", a.Strikethrough) ||
            !in.integer32(o, where, "Colour", a.Colour))
            return in.error;
    }
    // Reached only when every check has passed; this is the single place where live changes.
    live = std::move(staged);
    return {};
}

// On failure out keeps its old contents. The names inserted here must stay equal to those
// ReadScriptJson asks for, since it treats a missing member as an error.
QString WriteScriptJson(const Script& script, QByteArray& out) {
    const int count = script.AreaCount;
    if (count < 1 || count > MaxAreas)
        return QStringLiteral("AreaCount %1 is outside 1..%2").arg(count).arg(MaxAreas);

    QJsonArray areas;
    // Areas go into the array in number order, so area(1) becomes Areas[0]. The array ends up with
    // exactly count objects, which is the match with AreaCount that reading insists on.
    for (int n = 1; n <= count; ++n) {
        const ScriptArea& a = script.area(n);
        QJsonObject o;
        o.insert(QStringLiteral("Alignment"), a.Alignment);
        o.insert(QStringLiteral("Text"), a.Text);
        o.insert(QStringLiteral("FontName"), a.FontName);
        o.insert(QStringLiteral("FontSize"), a.FontSize);
        o.insert(QStringLiteral("Bold"), a.Bold);
        o.insert(QStringLiteral("Italic"), a.Italic);
        o.insert(QStringLiteral("Underline"), a.Underline);
        o.insert(QStringLiteral("Strikethrough"), a.Strikethrough);
        o.insert(QStringLiteral("Colour"), a.Colour);
        areas.append(o);
    }
    QJsonObject root;
    // QJsonObject keeps its members sorted by name, so the order of these inserts does not decide
    // the order in the text.
    root.insert(QStringLiteral("AreaCount"), script.AreaCount);
    root.insert(QStringLiteral("ScrollInterval"), script.ScrollInterval);
    root.insert(QStringLiteral("BlackBackground"), script.BlackBackground);
    root.insert(QStringLiteral("SoundFile"), script.SoundFile);
    root.insert(QStringLiteral("SoundActive"), script.SoundActive);
    root.insert(QStringLiteral("Areas"), areas);
    out = QJsonDocument(root).toJson(QJsonDocument::Indented);
    return {};
}

} // namespace rollvane
