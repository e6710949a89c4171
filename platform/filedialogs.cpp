/*
 * Fills a file dialog's filter box from a "|"-separated list, and finds the undecodable name that
 * a path with U+FFFD in it may stand for. The two jobs share no state. The second reads folders as
 * raw bytes with readdir, because Qt's own listing has already lost the bad bytes.
 */
#include "platform/filedialogs.h"

#include "core/io/terminaltext.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>

#include <dirent.h>

namespace rollvane {

namespace {
struct Filter {
    QString description;
    QString pattern;
};

QList<Filter> parse(const QString& filterList) {
    const QStringList parts = filterList.split(QLatin1Char('|'));
    QList<Filter> filters;
    // Stops before a description left without a pattern: "A|*.a|B" gives one filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append({parts.at(i), parts.at(i + 1)});
    return filters;
}
} // namespace

void SetFileFilters(QFileDialog& dialog, const QString& filterList, int filterIndex) {
    const QList<Filter> filters = parse(filterList);
    QStringList everyFile;
    for (const Filter& f : filters)
        if (f.pattern == QStringLiteral("*.*"))
            everyFile << f.description;
    QStringList descriptions;
    for (const Filter& f : filters)
        descriptions << f.description;
    // Qt takes the patterns from the parentheses in each description.
    dialog.setNameFilters(descriptions);
    // An index outside 1 to the list's size leaves the dialog's own selection.
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(filterIndex - 1).description);
    if (everyFile.isEmpty())
        return;
    // Qt reads "*.*" as "a name with a dot in it"; widen it to every name.
    auto widen = [&dialog, everyFile](const QString& chosen) {
        if (!everyFile.contains(chosen))
            return;
        if (auto* model = dialog.findChild<QFileSystemModel*>())
            model->setNameFilters({QStringLiteral("*")});
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, widen);
    // filterSelected reports the user's choices, so the filter already selected is widened here.
    widen(dialog.selectedNameFilter());
}

QString NameQtCannotHold(const QString& path) {
    if (!path.contains(QChar::ReplacementCharacter))
        return {};
    // Folder by folder, each one's entries read as bytes.
    const QStringList parts =
        QDir::cleanPath(QFileInfo(path).absoluteFilePath()).split(u'/', Qt::SkipEmptyParts);
    QByteArray reached;
    for (const QString& part : parts) {
        if (part.contains(QChar::ReplacementCharacter)) {
            // Nothing reached yet means the first part, which lies in the root folder.
            const QByteArray folder = reached.isEmpty() ? QByteArray("/") : reached;
            if (DIR* entries = ::opendir(folder.constData())) {
                QByteArray found;
                while (const dirent* entry = ::readdir(entries)) {
                    const QByteArray name(entry->d_name);
                    // Both tests are needed: a name holding a real U+FFFD is valid UTF-8 and must
                    // not match.
                    if (!IsValidUtf8(name) && QFile::decodeName(name) == part) {
                        found = reached + '/' + name;
                        break;
                    }
                }
                ::closedir(entries);
                if (!found.isEmpty())
                    return QString::fromUtf8(TerminalLine(found));
            }
        }
        // No undecodable twin here, so the name is taken as it reads and the walk goes deeper.
        reached += '/' + QFile::encodeName(part);
    }
    return {};
}

} // namespace rollvane
