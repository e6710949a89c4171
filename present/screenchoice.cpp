/*
 * Picks the screen for a presentation and names screens for the user. ChosenDisplayScreen turns
 * the editor's screen into an index, lets ChooseScreen decide on plain entries from
 * DisplayScreens, and maps the chosen index back to a QScreen. Failures carry a translated reason
 * up to the caller.
 */
#include "present/screenchoice.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

namespace rollvane {

namespace {
// What the choice of a screen says to the user, in the user's language.
struct ScreenText {
    Q_DECLARE_TR_FUNCTIONS(rollvane::ScreenChoice)
};
} // namespace

QString ScreenLabel(const ScreenEntry& screen) {
    const QString name = screen.name.isEmpty() ? ScreenText::tr("screen") : screen.name;
    return QStringLiteral("%1 (%2 \u00d7 %3)")
        .arg(name)
        .arg(screen.geometry.width())
        .arg(screen.geometry.height());
}

ResultOf<int> ChooseScreen(const QList<ScreenEntry>& screens, int editorScreen, int requested) {
    const int count = int(screens.size());
    if (count == 0)
        return Result::Failure(ScreenText::tr("there is no screen to present on"));
    // Zero means no request. Any other number outside 1 to count fails, negative ones included,
    // instead of falling back to the automatic choice; with three screens, 2 gives index 1 and 4
    // fails with the numbered list.
    if (requested != 0) {
        if (requested >= 1 && requested <= count)
            return requested - 1;
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << QStringLiteral("%1 = %2").arg(i + 1).arg(ScreenLabel(screens.at(i)));
        return Result::Failure(ScreenText::tr("there is no screen %1; this display has %2 (%3)")
                                   .arg(requested)
                                   .arg(count == 1 ? ScreenText::tr("one screen")
                                                   : ScreenText::tr("%1 screens").arg(count))
                                   .arg(names.join(QStringLiteral(", "))));
    }
    // An editor on none of the screens counts as on the first: with -1 and two screens, index 1 is
    // chosen.
    const int editor = editorScreen >= 0 && editorScreen < count ? editorScreen : 0;
    if (count >= 2) {
        for (int i = 0; i < count; ++i)
            if (i != editor)
                return i;
    }
    return editor;
}

QList<ScreenEntry> DisplayScreens() {
    QList<ScreenEntry> list;
    for (QScreen* s : QGuiApplication::screens())
        list.append(ScreenEntry{s->name(), s->geometry()});
    return list;
}

ResultOf<QScreen*> ChosenDisplayScreen(QScreen* editorScreen, int requested) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int editor =
        int(screens.indexOf(editorScreen ? editorScreen : QGuiApplication::primaryScreen()));
    // The index is only meaningful while DisplayScreens keeps the order of `screens`, as both come
    // from QGuiApplication::screens().
    const ResultOf<int> choice = ChooseScreen(DisplayScreens(), editor, requested);
    if (!choice)
        return Result(choice);
    return screens.at(*choice);
}

} // namespace rollvane
