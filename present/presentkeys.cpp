/*
 * Maps a Qt key code to a presentation action through a single switch; a key without a case yields
 * PresentAction::None, so any key code may be passed.
 */
#include "present/presentkeys.h"

#include <Qt>

namespace rollvane {

PresentAction ActionForKey(int key) {
    switch (key) {
    case Qt::Key_Space:
        return PresentAction::TogglePause;
    case Qt::Key_Up:
        return PresentAction::Faster;
    case Qt::Key_Down:
        return PresentAction::Slower;
    case Qt::Key_Home:
        return PresentAction::Restart;
    case Qt::Key_End:
        return PresentAction::GotoEnd;
    case Qt::Key_Escape:
        return PresentAction::Leave;
    default:
        return PresentAction::None;
    }
}

} // namespace rollvane
