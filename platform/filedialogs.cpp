#include "platform/filedialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>

namespace rollvane {

namespace {
struct Filter {
    QString description;
    QString pattern;
};

QList<Filter> parse(const QString& filterList) {
    const QStringList parts = filterList.split(QLatin1Char('|'));
    QList<Filter> filters;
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
    dialog.setNameFilters(descriptions);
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
    widen(dialog.selectedNameFilter());
}

} // namespace rollvane
