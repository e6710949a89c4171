#pragma once
// FFmpeg's own log is not the program's output: what goes wrong comes back from each call
// and is said in the program's own words, on one line. A module that holds FFmpeg silences
// it as it is loaded, before its first call into FFmpeg, so that in every command (the
// export, the check, the presentation's and the player's sound) no line of FFmpeg's comes
// before, or instead of, the program's.

namespace rollvane {

// Silences FFmpeg's log for the rest of the process. Safe to call more than once.
void SilenceFfmpegLog();

} // namespace rollvane
