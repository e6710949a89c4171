#include "present/screenchoice.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

namespace rollvane {

QString ScreenLabel(const ScreenEntry& screen) {
    const QString name = screen.name.isEmpty() ? QStringLiteral("screen") : screen.name;
    return QStringLiteral("%1 (%2 \u00d7 %3)")
        .arg(name)
        .arg(screen.geometry.width())
        .arg(screen.geometry.height());
}

ScreenChoice ChooseScreen(const QList<ScreenEntry>& screens, int editorScreen, int requested) {
    ScreenChoice choice;
    const int count = int(screens.size());
    if (count == 0) {
        choice.error = QStringLiteral("there is no screen to present on");
        return choice;
    }
    if (requested != 0) {
        if (requested >= 1 && requested <= count) {
            choice.index = requested - 1;
            return choice;
        }
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << QStringLiteral("%1 = %2").arg(i + 1).arg(ScreenLabel(screens.at(i)));
        choice.error = QStringLiteral("there is no screen %1; this display has %2 (%3)")
                           .arg(requested)
                           .arg(count == 1 ? QStringLiteral("one screen")
                                           : QStringLiteral("%1 screens").arg(count))
                           .arg(names.join(QStringLiteral(", ")));
        return choice;
    }
    const int editor = editorScreen >= 0 && editorScreen < count ? editorScreen : 0;
    if (count >= 2) {
        for (int i = 0; i < count; ++i)
            if (i != editor) {
                choice.index = i;
                return choice;
            }
    }
    choice.index = editor;
    return choice;
}

QList<ScreenEntry> DisplayScreens() {
    QList<ScreenEntry> list;
    for (QScreen* s : QGuiApplication::screens())
        list.append(ScreenEntry{s->name(), s->geometry()});
    return list;
}

QScreen* ChosenDisplayScreen(QScreen* editorScreen, int requested, QString* error) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int editor =
        int(screens.indexOf(editorScreen ? editorScreen : QGuiApplication::primaryScreen()));
    const ScreenChoice choice = ChooseScreen(DisplayScreens(), editor, requested);
    if (error)
        *error = choice.error;
    return choice.ok() ? screens.at(choice.index) : nullptr;
}

} // namespace rollvane
