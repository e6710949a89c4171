/*
 * Turns a script into JSON text and back. Reading parses the bytes into a document, then pulls
 * each member through a MemberReader, which checks its type and range and words the failure.
 * Values land in a staged copy of the caller's script, which replaces the original only after the
 * last area has passed. AreaCount comes first because it sets how many entries Areas must hold.
 * Writing builds the same tree from the script and applies the reader's count and size limits, so
 * that its output can be read back.
 */
#include "core/model/scriptjson.h"

#include "core/model/scriptfile.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <limits>

// The JSON form holds the same members as the script file, under the same names:
//   { "AreaCount": 1, "ScrollInterval": 100, "BlackBackground": 0, "SoundFile": "",
//     "SoundActive": 0, "Areas": [ { "Alignment": 2, "Text": "THE END", ... } ] }
// with exactly AreaCount objects in "Areas". Reading checks what the file reader checks
// (types, integers, field widths, AreaCount 1..15) and names the member at fault; the
// index in "Areas[i]" counts from 0, as JSON arrays do. Members the program does not
// know are ignored.

namespace rollvane {

namespace {
// What this file says to the user, in the user's language.
struct JsonText {
    Q_DECLARE_TR_FUNCTIONS(rollvane::ScriptJson)
};
} // namespace

namespace {

// Completes the "expected ..., found ..." messages. Undefined leaves the switch and ends as
// "nothing".
QString typeName(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Null:
        return JsonText::tr("null");
    case QJsonValue::Bool:
        return JsonText::tr("a boolean");
    case QJsonValue::Double:
        return JsonText::tr("a number");
    case QJsonValue::String:
        return JsonText::tr("a string");
    case QJsonValue::Array:
        return JsonText::tr("an array");
    case QJsonValue::Object:
        return JsonText::tr("an object");
    case QJsonValue::Undefined:
        break;
    }
    return JsonText::tr("nothing");
}

// Reads the members of one object. `where` is the object's path ("" for the top level,
// "Areas[2]" for an area), which every message starts with.
class MemberReader {
public:
    MemberReader(const QJsonObject& object, const QString& where)
        : object_(object)
        , where_(where) {}

    // Filled by the call that returned false; read it only after such a failure, since a success
    // does not clear it.
    QString error;

    // A member that is present but null succeeds here; the caller's own type check then refuses it
    // with "found null".
    bool member(const char* name, QJsonValue& value) {
        const QString key = QString::fromLatin1(name);
        const auto it = object_.constFind(key);
        if (it == object_.constEnd()) {
            error = where_.isEmpty() ? JsonText::tr("missing member \"%1\"").arg(key)
                                     : JsonText::tr("%1: missing member \"%2\"").arg(where_, key);
            return false;
        }
        value = it.value();
        return true;
    }

    // An integer that fits `out` (16 or 32 bits, signed).
    template <typename Int> bool integer(const char* name, Int& out) {
        // Used only in the message; the range check takes its bounds from Int itself.
        constexpr int bits = 8 * sizeof(Int);
        QJsonValue v;
        if (!member(name, v))
            return false;
        if (!v.isDouble())
            return fail(name, JsonText::tr("expected an integer, found %1").arg(typeName(v)));
        // JSON numbers are judged by value, not spelling: 100, 100.0 and 1e2 all give 100, while
        // 1.5 is refused.
        const double d = v.toDouble();
        const QString shown = QString::number(d, 'g', QLocale::FloatingPointShortest);
        if (!std::isfinite(d) || std::trunc(d) != d)
            return fail(name, JsonText::tr("%1 is not an integer").arg(shown));
        // Must come before the cast, because converting an out-of-range double to an integer is
        // undefined. Both bounds of a 16 or 32-bit type are exact as doubles, so the edge is
        // sharp: for 16 bits 32767 passes and 32768 fails.
        if (d < std::numeric_limits<Int>::min() || d > std::numeric_limits<Int>::max())
            return fail(name, JsonText::tr("%1 does not fit a %2-bit number").arg(shown).arg(bits));
        out = static_cast<Int>(d);
        return true;
    }

    // An empty string is accepted; `out` is left alone when the member is missing or of another
    // type.
    bool string(const char* name, QString& out) {
        QJsonValue v;
        if (!member(name, v))
            return false;
        if (!v.isString())
            return fail(name, JsonText::tr("expected a string, found %1").arg(typeName(v)));
        out = v.toString();
        return true;
    }

private:
    // Puts the member's path before the message and returns false, so a check can end with `return
    // fail(...)`. With where_ "Areas[2]" and name "Text" the message starts "Areas[2].Text: "; at
    // the top level it starts with the name alone.
    bool fail(const char* name, const QString& what) {
        const QString key = QString::fromLatin1(name);
        error = QStringLiteral("%1: %2").arg(where_.isEmpty() ? key : where_ + u'.' + key, what);
        return false;
    }

    // A reference, not a copy: the object must outlive the reader, so callers keep it in a named
    // local.
    const QJsonObject& object_;
    QString where_;
};

} // namespace

Result ReadScriptJson(const QByteArray& bytes, Script& live) {
    // Checked before parsing, so an oversized input costs no parse.
    if (bytes.size() > MaxScriptJsonBytes)
        return Result::Failure(
            JsonText::tr("the file is %1 bytes long; a script in JSON is at most %2 bytes")
                .arg(bytes.size())
                .arg(MaxScriptJsonBytes));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return Result::Failure(JsonText::tr("not valid JSON: %1 at byte %2")
                                   .arg(parseError.errorString())
                                   .arg(parseError.offset));
    if (!doc.isObject())
        return Result::Failure(JsonText::tr("the JSON document is not an object"));
    const QJsonObject root = doc.object();

    // Starts from `live` rather than empty, so areas above AreaCount keep their contents when the
    // copy is moved back.
    Script staged = live;
    MemberReader in(root, QString());
    if (!in.integer("AreaCount", staged.AreaCount))
        return Result::Failure(in.error);
    const int count = staged.AreaCount;
    // Has to precede the loop below, which uses the count to pick areas in `staged`.
    if (count < 1 || count > MaxAreas)
        return Result::Failure(
            JsonText::tr("AreaCount: %1 is outside 1..%2").arg(count).arg(MaxAreas));
    QJsonValue areasValue;
    // The chain stops at the first failure, so `in.error` describes that member; with several
    // faults, this order decides which one is reported.
    if (!in.integer("ScrollInterval", staged.ScrollInterval) ||
        !in.integer("BlackBackground", staged.BlackBackground) ||
        !in.string("SoundFile", staged.SoundFile) ||
        !in.integer("SoundActive", staged.SoundActive) || !in.member("Areas", areasValue))
        return Result::Failure(in.error);
    if (!areasValue.isArray())
        return Result::Failure(
            JsonText::tr("Areas: expected an array, found %1").arg(typeName(areasValue)));
    const QJsonArray areas = areasValue.toArray();
    // An exact match keeps every `areas.at(i)` below inside the array and leaves no surplus entry
    // silently dropped.
    if (areas.size() != count)
        return Result::Failure(JsonText::tr("Areas: holds %1 areas, but AreaCount is %2")
                                   .arg(areas.size())
                                   .arg(count));

    for (int i = 0; i < count; ++i) {
        const QString where = QStringLiteral("Areas[%1]").arg(i);
        const QJsonValue v = areas.at(i);
        if (!v.isObject())
            return Result::Failure(
                JsonText::tr("%1: expected an object, found %2").arg(where, typeName(v)));
        const QJsonObject o = v.toObject();
        MemberReader area(o, where);
        // The array counts from 0 and the script's areas from 1: with AreaCount 3, Areas[0] to
        // Areas[2] fill areas 1 to 3.
        ScriptArea& a = staged.area(i + 1);
        if (!area.integer("Alignment", a.Alignment) || !area.string("Text", a.Text) ||
            !area.string("FontName", a.FontName) || !area.integer("FontSize", a.FontSize) ||
            !area.integer("Bold", a.Bold) || !area.integer("Italic", a.Italic) ||
            !area.integer("Underline", a.Underline) ||
            !area.integer("Strikethrough", a.Strikethrough) || !area.integer("Colour", a.Colour))
            return Result::Failure(area.error);
    }
    // The only write to `live`, reached once every check has passed.
    live = std::move(staged);
    return {};
}

Result WriteScriptJson(const Script& script, QByteArray& out) {
    const int count = script.AreaCount;
    // Refused before any area is touched, as the count bounds the loop; the reader would reject
    // such a count too.
    if (count < 1 || count > MaxAreas)
        return Result::Failure(
            JsonText::tr("AreaCount %1 is outside 1..%2").arg(count).arg(MaxAreas));

    QJsonArray areas;
    for (int n = 1; n <= count; ++n) {
        const ScriptArea& a = script.area(n);
        QJsonObject o;
        // These names must match the ones ReadScriptJson asks for: it requires each of them, so a
        // renamed or dropped member makes the output unreadable to it.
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
    root.insert(QStringLiteral("AreaCount"), script.AreaCount);
    root.insert(QStringLiteral("ScrollInterval"), script.ScrollInterval);
    root.insert(QStringLiteral("BlackBackground"), script.BlackBackground);
    root.insert(QStringLiteral("SoundFile"), script.SoundFile);
    root.insert(QStringLiteral("SoundActive"), script.SoundActive);
    root.insert(QStringLiteral("Areas"), areas);
    // QJsonObject keeps its keys sorted, so the order of the inserts above does not show in the
    // text; the reader looks members up by name.
    QByteArray json = QJsonDocument(root).toJson(QJsonDocument::Indented);
    // Qt's parser drops a U+FEFF at the start of a string, so it is written escaped; its
    // UTF-8 bytes can stand for nothing else in the document.
    json.replace("\xEF\xBB\xBF", "\\ufeff");
    // Measured after the replacement, which turns three bytes into six each time and can push the
    // text over the limit.
    if (json.size() > MaxScriptJsonBytes)
        return Result::Failure(
            JsonText::tr("the script would take %1 bytes of JSON; a script in JSON is at "
                         "most %2 bytes, so shorten its texts")
                .arg(json.size())
                .arg(MaxScriptJsonBytes));
    out = std::move(json);
    return {};
}

} // namespace rollvane
