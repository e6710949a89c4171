#pragma once
// How a process that exports keeps its memory: set once at its start, since it is the
// whole process's (the C library's allocator), never inside an export.

namespace rollvane {

// Frames are large and are made and freed on several threads: each allocation of a
// megabyte or more is mapped on its own, so that a frame freed goes back to the system
// instead of piling up in the threads' heaps.
void ReturnFreedFramesToTheSystem();

} // namespace rollvane
