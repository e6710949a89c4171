// Start-up time to the first shown window and peak memory of the program, each as a
// ratio to a bare Qt program that shows one empty window. Both run the same number of
// times, interleaved, under the same platform; medians are compared.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Sample {
    double millis = 0;
    long peakKiB = 0;
};

// Runs one program to its end: wall time from fork to the first expose, and peak RSS.
bool runOnce(const char* program, Sample& sample) {
    timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char buffer[64] = {};
    const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    const long long shownAt = std::atoll(buffer);
    const long long startedAt = start.tv_sec * 1000000LL + start.tv_nsec / 1000;
    sample.millis = double(shownAt - startedAt) / 1000.0;
    sample.peakKiB = usage.ru_maxrss;
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    const QByteArray bare = (dir + QStringLiteral("/bench_bare_window")).toLocal8Bit();
    const QByteArray label = (dir + QStringLiteral("/bench_bare_label")).toLocal8Bit();
    const QByteArray ours = (dir + QStringLiteral("/bench_rollvane_start")).toLocal8Bit();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;

    std::vector<double> bareTime, ourTime, bareMem, ourMem, labelTime, labelMem;
    Sample s;
    runOnce(bare.constData(), s); // warm the file cache for all three
    runOnce(label.constData(), s);
    runOnce(ours.constData(), s);
    for (int i = 0; i < runs; ++i) {
        if (!runOnce(bare.constData(), s))
            return std::fprintf(stderr, "bench_startup: the bare program failed\n"), 1;
        bareTime.push_back(s.millis);
        bareMem.push_back(double(s.peakKiB));
        if (!runOnce(ours.constData(), s))
            return std::fprintf(stderr, "bench_startup: the program failed to start\n"), 1;
        ourTime.push_back(s.millis);
        ourMem.push_back(double(s.peakKiB));
        if (!runOnce(label.constData(), s))
            return std::fprintf(stderr, "bench_startup: the label program failed\n"), 1;
        labelTime.push_back(s.millis);
        labelMem.push_back(double(s.peakKiB));
    }
    const double timeRatio = median(ourTime) / median(bareTime);
    const double memRatio = median(ourMem) / median(bareMem);
    std::printf("start-up benchmark, %d runs each, platform %s\n", runs,
                qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("%-28s %10s %10s %8s %6s %s\n", "measure", "bare Qt", "Rollvane", "ratio", "goal",
                "met");
    std::printf("%-28s %8.1f ms %8.1f ms %8.2f %6s %s\n", "start-up to first window",
                median(bareTime), median(ourTime), timeRatio, "1.30",
                timeRatio <= 1.3 ? "yes" : "NO");
    std::printf("%-28s %7.0f KiB %7.0f KiB %8.2f %6s %s\n", "peak memory", median(bareMem),
                median(ourMem), memRatio, "1.30", memRatio <= 1.3 ? "yes" : "NO");
    std::printf("for scale, a bare window with one text label: %.1f ms (%.2f), %.0f KiB (%.2f)\n",
                median(labelTime), median(labelTime) / median(bareTime), median(labelMem),
                median(labelMem) / median(bareMem));
    return 0;
}
