#pragma once
// What each key does during a presentation.

namespace rollvane {

enum class PresentAction { None, TogglePause, Faster, Slower, Restart, GotoEnd, Leave };

// `key` is a Qt::Key value.
PresentAction ActionForKey(int key);

} // namespace rollvane
