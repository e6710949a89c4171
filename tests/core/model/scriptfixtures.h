/*
 * Builds scripts with known contents and puts the difference between two scripts into words.
 * TheEndScript and TheEndBytes are the same script as an object and as the bytes of its file, so a
 * test can go from either to the other. ROLLVANE_COMPARE_SCRIPTS passes both scripts to
 * Difference, which uses Describe for the areas that differ, and the text becomes the failure
 * message.
 */
#pragma once
// Scripts the model tests share, and a readable account of how two scripts differ.

#include "core/model/script.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace rollvane::test {

// Joins records, each followed by CR LF.
inline QByteArray Records(const QList<QByteArray>& records) {
    QByteArray out;
    for (const QByteArray& r : records)
        out += r + "\r\n";
    return out;
}

// One area: THE END, centred, bold red Arial 24, default settings.
inline Script TheEndScript() {
    Script s;
    s.AreaCount = 1;
    s.ScrollInterval = 100;
    ScriptArea& a = s.area(1);
    a.Alignment = AlignCentre;
    a.Text = QStringLiteral("THE END");
    a.FontName = QStringLiteral("Arial");
    a.FontSize = 24;
    a.Bold = True16;
    a.Colour = 255;
    return s;
}

// Five records for the script come first, then nine for its one area. A change here needs the same
// change in TheEndScript, since tests save that script and compare the file with these bytes.
inline QByteArray TheEndBytes() {
    return Records({"1", "100", "0", "\"\"", "0", "2", "\"THE END\"", "\"Arial\"", "24", "-1", "0",
                    "0", "0", "255"});
}

// Fifteen areas, every field different from its neighbours, so a value stored into the
// wrong place shows.
inline Script FilledScript() {
    Script s;
    s.AreaCount = 15;
    s.ScrollInterval = 70;
    s.BlackBackground = 1;
    s.SoundFile = QStringLiteral("/music/old theme.wav");
    s.SoundActive = 1;
    for (int n = 1; n <= MaxAreas; ++n) {
        ScriptArea& a = s.area(n);
        a.Alignment = static_cast<int16_t>(n % 3);
        a.Text = QStringLiteral("old area %1\r\nsecond line").arg(n);
        a.FontName = QStringLiteral("Font %1").arg(n);
        a.FontSize = static_cast<int16_t>(8 + n);
        // Bold is on for odd n, whereas the next three are on when n divides by 3, 4 or 5. Area 12
        // thus has italic and underline on, bold and strikethrough off.
        a.Bold = n % 2 ? True16 : False16;
        a.Italic = n % 3 ? False16 : True16;
        a.Underline = n % 4 ? False16 : True16;
        a.Strikethrough = n % 5 ? False16 : True16;
        // No byte carries into the next: area 15 gets 0x0F1E2D.
        a.Colour = 0x010203 * n;
    }
    return s;
}

// The area of TheEndScript reads {2, "THE END", "Arial", 24, -1 0 0 0, 255}.
inline QString Describe(const ScriptArea& a) {
    return QStringLiteral("{%1, \"%2\", \"%3\", %4, %5 %6 %7 %8, %9}")
        .arg(a.Alignment)
        .arg(a.Text, a.FontName)
        .arg(a.FontSize)
        .arg(a.Bold)
        .arg(a.Italic)
        .arg(a.Underline)
        .arg(a.Strikethrough)
        .arg(a.Colour);
}

// Empty when equal, else every member that differs.
inline QString Difference(const Script& got, const Script& want) {
    QStringList d;
    auto field = [&](const char* name, const QString& g, const QString& w) {
        if (g != w)
            d << QStringLiteral("%1: got %2, want %3").arg(QString::fromLatin1(name), g, w);
    };
    field("AreaCount", QString::number(got.AreaCount), QString::number(want.AreaCount));
    field("ScrollInterval", QString::number(got.ScrollInterval),
          QString::number(want.ScrollInterval));
    field("BlackBackground", QString::number(got.BlackBackground),
          QString::number(want.BlackBackground));
    field("SoundFile", got.SoundFile, want.SoundFile);
    field("SoundActive", QString::number(got.SoundActive), QString::number(want.SoundActive));
    // Areas beyond AreaCount are compared too, so a value left behind in an unused area shows.
    for (int n = 1; n <= MaxAreas; ++n)
        if (!(got.area(n) == want.area(n)))
            d << QStringLiteral("area %1: got %2, want %3")
                     .arg(QString::number(n), Describe(got.area(n)), Describe(want.area(n)));
    return d.join(u'\n');
}

} // namespace rollvane::test

// The equality check after Difference catches a member that Difference does not list. Both
// arguments are evaluated more than once, so pass plain variables, and a failed check returns from
// the calling function, which must therefore return void.
#define ROLLVANE_COMPARE_SCRIPTS(got, want)                                                        \
    do {                                                                                           \
        const QString diff_ = rollvane::test::Difference((got), (want));                           \
        QVERIFY2(diff_.isEmpty(), qPrintable(diff_));                                              \
        QVERIFY((got) == (want));                                                                  \
    } while (false)
