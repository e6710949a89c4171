// Names from anywhere show their letters: text in the scripts of the world, set in the
// script's default face, gets a real glyph for every character from some installed font
// (the fallback fonts that tools/install-deps.sh installs), never the missing-glyph box.

#include "tests/testsupport.h"

#include "core/style/scriptstyle.h"

#include <QApplication>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

using namespace rollvane;

namespace {

struct Missing {
    QStringList families; // the fonts the text was set in
    int glyphs = 0;       // glyphs that are the missing-glyph box
    int total = 0;
};

Missing SetText(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    Missing m;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        // No font at all for a run (Qt's box engine, which has no font tables) counts as
        // missing glyphs too.
        const bool found = run.rawFont().isValid() && !run.rawFont().fontTable("head").isEmpty();
        const QString family = found ? run.rawFont().familyName() : QStringLiteral("no font");
        if (!m.families.contains(family))
            m.families << family;
        for (quint32 index : run.glyphIndexes()) {
            ++m.total;
            if (index == 0 || !found)
                ++m.glyphs;
        }
    }
    return m;
}

} // namespace

class TestScriptGlyphs : public QObject {
    Q_OBJECT
private slots:
    void everyScriptHasGlyphs_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        const struct {
            const char* name;
            const char16_t* text;
        } samples[] = {
            {"Chinese", u"李小龍"},
            {"Japanese", u"黒澤明 こんにちは カタカナ"},
            {"Korean", u"봉준호 안녕하세요"},
            {"Arabic", u"محمد عبد الوهاب"},
            {"Hebrew", u"שלום עליכם"},
            {"Greek", u"ελληνικά Αθήνα"},
            {"Cyrillic", u"Москва Чайковский"},
            {"Devanagari", u"नमस्ते सत्यजित राय"},
            {"Latin", u"Dvořák Ærø Łódź"},
        };
        // Every style an area can have: a fallback font whose italic face lacks the
        // letters (DejaVu Sans Oblique has no Arabic) must not leave them as boxes.
        const struct {
            const char* name;
            bool bold;
            bool italic;
        } styles[] = {
            {"bold", true, false},
            {"regular", false, false},
            {"italic", false, true},
            {"bold italic", true, true},
        };
        for (const auto& s : samples)
            for (const auto& style : styles)
                QTest::addRow("%s %s", s.name, style.name)
                    << QString::fromUtf16(s.text) << style.bold << style.italic;
    }
    void everyScriptHasGlyphs() {
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        // The face every area starts with (Arial, 12 points), as the editor and stage use it.
        TextLook look = DefaultLook();
        look.Bold = bold;
        look.Italic = italic;
        QVERIFY(look.FontName == u"Arial");
        const QFont font = ScriptFont(look);
        const Missing m = SetText(text, font);
        QVERIFY(m.total > 0);
        ROLLVANE_REQUIRE(m.glyphs == 0,
                         QStringLiteral("%1 of %2 glyphs missing (set in: %3); "
                                        "tools/install-deps.sh installs the fallback fonts")
                             .arg(m.glyphs)
                             .arg(m.total)
                             .arg(m.families.join(QStringLiteral(", "))));
    }

    // The check itself sees a missing glyph: a character no font has.
    void missingGlyphIsSeen() {
        const QFont font = ScriptFont(DefaultLook());
        // A private-use character: no installed font is expected to draw it.
        const Missing m = SetText(QString(QChar(0xF8FF)) + QChar(0xF8FE), font);
        QCOMPARE(m.glyphs, m.total);
    }
};

ROLLVANE_TEST_MAIN(TestScriptGlyphs)
#include "tst_scriptglyphs.moc"
