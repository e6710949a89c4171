/*
 * Loads up to two catalogues for the default locale, Qt's own and the program's, and installs each
 * only if it was found, so a missing one leaves its texts untranslated.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace rollvane {

void InstallTranslations(QCoreApplication& app, const QString& folder) {
    const QLocale locale;
    // English is the source language: an English or C locale loads nothing.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return;
    auto* qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    // Installed last because Qt searches the newest translator first.
    auto* own = new QTranslator(&app);
    if (own->load(locale, QStringLiteral("rollvane"), QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(own);
}

} // namespace rollvane
