#pragma once
// For tests only: the system calls the whole-file writes go through, replaceable by a
// test that must make one of them fail where the real disk cannot be made to.

#include <sys/types.h>

namespace rollvane {

struct FileSystemCalls {
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};
// The calls in use, for a test to replace.
FileSystemCalls& FileSystemCallsForTesting();
// The real calls (to put back after a test).
FileSystemCalls RealFileSystemCalls();

} // namespace rollvane
