#pragma once
// Which screen a presentation fills. A pure function over a list of screens, so that the
// rule can be checked against any arrangement of displays.

#include "core/model/result.h"

#include <QList>
#include <QRect>
#include <QString>

class QScreen;

namespace rollvane {

struct ScreenEntry {
    QString name;
    QRect geometry; // logical pixels of the desktop
    bool operator==(const ScreenEntry&) const = default;
};

// With `requested` (1 = the first screen of the list) that screen; otherwise, with two
// or more screens, the first one the editor is not on (the projector), else the editor's.
// `editorScreen` is an index into the list, or -1 when the editor is on none of them.
// The choice is an index into the list; a failure says why there is none, for the user.
ResultOf<int> ChooseScreen(const QList<ScreenEntry>& screens, int editorScreen, int requested = 0);

// "HDMI-1 (1920 × 1080)": how a screen is named to the user.
QString ScreenLabel(const ScreenEntry& screen);

// The screens of the display as the choice sees them.
QList<ScreenEntry> DisplayScreens();
// The screen of the display to present on (see ChooseScreen; `editorScreen` null for the
// primary one), or a failure with the reason (its value null).
ResultOf<QScreen*> ChosenDisplayScreen(QScreen* editorScreen, int requested);

} // namespace rollvane
