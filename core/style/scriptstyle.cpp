#include "core/style/scriptstyle.h"

#include "core/model/script.h"

namespace rollvane {

void InstallFontSubstitutions() {
    // No Debian package has a scalable MS Sans Serif; Liberation Sans keeps the metrics
    // of Arial, which is the nearest face.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Helvetica"), QStringLiteral("Liberation Sans"));
}

QColor ScriptColour(qint32 bbggrr) {
    const quint32 v = quint32(bbggrr);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

qint32 ScriptColourValue(const QColor& c) {
    return qint32(c.red()) | (qint32(c.green()) << 8) | (qint32(c.blue()) << 16);
}

QFont ScriptFont(const QString& face, double points, bool bold, bool italic, bool underline,
                 bool strikethrough) {
    QFont font(face.isEmpty() ? AreaDefaults::FontName : face);
    font.setPointSizeF(points > 0 ? points : AreaDefaults::FontSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikethrough);
    return font;
}

} // namespace rollvane
