// Feeds arbitrary bytes to the script file reader and the JSON reader. Whatever reads as
// a script must write back and read again to the very same script; anything else must be
// refused with a message, never a crash, hang or runaway memory.

#include "core/model/scriptfile.h"
#include "core/model/scriptjson.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* what, const QString& detail = {}) {
    std::fprintf(stderr, "fuzz_scriptfile: %s %s\n", what, detail.toUtf8().constData());
    std::abort();
}

// The live script the input is loaded over; its areas above the loaded count must stay.
rollvane::Script baseScript() {
    rollvane::Script s;
    rollvane::ResetScript(s);
    for (int n = 1; n <= rollvane::MaxAreas; ++n)
        s.area(n).Text = QStringLiteral("area %1").arg(n);
    return s;
}

void checkFileRoundTrip(const QByteArray& input) {
    rollvane::Script first = baseScript();
    const rollvane::Script before = first;
    if (const rollvane::Result read = rollvane::ReadScriptBytes(input, first); !read) {
        if (!(first == before))
            fail("a failed read changed the script:", read.error());
        return;
    }
    if (first.AreaCount < 1 || first.AreaCount > rollvane::MaxAreas)
        fail("read an area count outside 1..15");
    for (int n = first.AreaCount + 1; n <= rollvane::MaxAreas; ++n)
        if (!(first.area(n) == before.area(n)))
            fail("an area above the count was changed");

    QByteArray written;
    if (const rollvane::Result write = rollvane::WriteScriptBytes(first, written); !write) {
        // An unquoted string may hold a double quote; nothing else may stop the save.
        if (!write.error().contains(QStringLiteral("double quote")))
            fail("a loaded script could not be written:", write.error());
        return;
    }
    rollvane::Script second = baseScript();
    if (const rollvane::Result again = rollvane::ReadScriptBytes(written, second); !again)
        fail("a written script did not read back:", again.error());
    if (!(second == first))
        fail("a written script read back different");

    QByteArray json;
    if (!rollvane::WriteScriptJson(first, json))
        fail("a loaded script could not be written as JSON");
    rollvane::Script third = baseScript();
    if (const rollvane::Result read = rollvane::ReadScriptJson(json, third); !read)
        fail("the JSON form did not read back:", read.error());
    if (!(third == first))
        fail("the JSON form read back different");
}

void checkJson(const QByteArray& input) {
    rollvane::Script first = baseScript();
    const rollvane::Script before = first;
    if (const rollvane::Result read = rollvane::ReadScriptJson(input, first); !read) {
        if (!(first == before))
            fail("a failed JSON read changed the script:", read.error());
        return;
    }
    QByteArray json;
    if (!rollvane::WriteScriptJson(first, json))
        fail("a JSON script could not be written back");
    rollvane::Script second = baseScript();
    if (!rollvane::ReadScriptJson(json, second) || !(second == first))
        fail("a JSON script did not round-trip");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkFileRoundTrip(input);
    checkJson(input);
    return 0;
}
