/*
 * Turns the typography and colours stored in script areas into Qt objects. DefaultLook and
 * LookOfArea each fill a TextLook, and ScriptFont builds a QFont from it. The look's colour is no
 * part of that font, so a caller drawing text converts it separately through ScriptColour.
 */
#include "core/style/scriptstyle.h"

#include "core/model/script.h"

namespace rollvane {

void InstallFontSubstitutions() {
    // No Debian package has a scalable MS Sans Serif; Liberation Sans keeps the metrics
    // of Arial, which is the nearest face.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    // Substitutions are application-wide and Qt consults them only when the named family is
    // missing, so an installed Arial still wins.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Helvetica"), QStringLiteral("Liberation Sans"));
}

TextLook DefaultLook() {
    TextLook look;
    look.FontName = AreaDefaults::FontName;
    look.PointSize = AreaDefaults::FontSize;
    look.Bold = AreaDefaults::Bold != 0;
    look.Italic = AreaDefaults::Italic != 0;
    look.Underline = AreaDefaults::Underline != 0;
    look.Strikethrough = AreaDefaults::Strikethrough != 0;
    look.Colour = AreaDefaults::Colour;
    return look;
}

TextLook LookOfArea(const ScriptArea& area) {
    TextLook look;
    look.FontName = area.FontName;
    look.PointSize = area.FontSize;
    look.Bold = area.Bold != 0;
    look.Italic = area.Italic != 0;
    look.Underline = area.Underline != 0;
    look.Strikethrough = area.Strikethrough != 0;
    look.Colour = area.Colour;
    return look;
}

QColor ScriptColour(qint32 bbggrr) {
    const quint32 v = quint32(bbggrr);
    // The top byte is dropped and the colour is opaque: 0x00804020 gives red 0x20, green 0x40,
    // blue 0x80.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

qint32 ScriptColourValue(const QColor& c) {
    return qint32(c.red()) | (qint32(c.green()) << 8) | (qint32(c.blue()) << 16);
}

QFont ScriptFont(const TextLook& look) {
    QFont font(look.FontName.isEmpty() ? AreaDefaults::FontName : look.FontName);
    // Qt rejects point sizes of 0 or less, so the fallback comes first.
    font.setPointSizeF(look.PointSize > 0 ? look.PointSize : AreaDefaults::FontSize);
    font.setBold(look.Bold);
    font.setItalic(look.Italic);
    font.setUnderline(look.Underline);
    font.setStrikeOut(look.Strikethrough);
    return font;
}

} // namespace rollvane
