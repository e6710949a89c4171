#pragma once
// A record of every frame the player paints, for measuring frame pacing on a real display.
// Off unless the environment variable ROLLVANE_FRAME_LOG names a file; then each painted
// frame appends one line: the moment it was drawn (monotonic nanoseconds, the roll's own
// clock) and the device-pixel row of the roll's top in the viewport.

#include <QtGlobal>

namespace rollvane::framelog {

bool Enabled();
void Record(qint64 nanoseconds, int rollTopRow);

} // namespace rollvane::framelog
