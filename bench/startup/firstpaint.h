#pragma once
// Running a program under the first-paint library (firstpaint_preload.cpp), which writes
// to a pipe, when the program's first paint is flushed, the time of it, the CPU time and
// the peak memory up to then.

#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace rollvane::bench {

struct FirstPaint {
    double millis = 0;    // from the fork to the first paint
    double cpuMillis = 0; // the program's CPU time up to then
    long peakKiB = 0;     // its peak memory up to then
    bool exitedCleanly = false;
};

// Runs `argv` (the program first) with `preload` preloaded, standard error kept or sent to
// /dev/null; false when it reported no paint.
inline bool RunToFirstPaint(const char* preload, std::vector<const char*> argv, bool quietErrors,
                            FirstPaint& paint) {
    int fds[2];
    if (argv.empty() || pipe(fds) != 0)
        return false;
    argv.push_back(nullptr);
    timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        setenv("ROLLVANE_BENCH_PAINT_FD", std::to_string(fds[1]).c_str(), 1);
        setenv("LD_PRELOAD", preload, 1);
        if (quietErrors)
            if (const int null = open("/dev/null", O_WRONLY); null >= 0)
                dup2(null, 2);
        execv(argv[0], const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    close(fds[1]);
    char buffer[128] = {};
    const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long shownAt = 0, cpuMicros = 0;
    long peak = 0;
    if (n <= 0 || std::sscanf(buffer, "%lld %lld %ld", &shownAt, &cpuMicros, &peak) < 1)
        return false;
    const long long startedAt = start.tv_sec * 1000000LL + start.tv_nsec / 1000;
    paint.millis = double(shownAt - startedAt) / 1000.0;
    paint.cpuMillis = double(cpuMicros) / 1000.0;
    paint.peakKiB = peak;
    paint.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return true;
}

} // namespace rollvane::bench
