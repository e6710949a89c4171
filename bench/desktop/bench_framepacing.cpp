// Frame pacing of the real program on an X server: plays the roll in the built program
// under Xvfb and openbox at speeds 0, +5 and +10, records every painted frame from inside
// the program (ROLLVANE_FRAME_LOG) and reports the spread of the intervals between frames
// and how far each frame's step is from the ideal line.
//
// bench_framepacing [seconds per speed, default 10]

#include "tests/desktop/xsession.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace rollvane::desktop;

namespace {

// One painted frame: when it was drawn and the row the roll then stood at. The row falls as the
// roll climbs.
struct Frame {
    qint64 ns;
    int row;
};

std::vector<Frame> ReadLog(const QString& path) {
    std::vector<Frame> frames;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return frames;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        // The empty piece after the final newline splits into one part and is dropped here, as is
        // a line with too many fields.
        if (parts.size() == 2)
            frames.push_back({parts[0].toLongLong(), parts[1].toInt()});
    }
    return frames;
}

// Takes the values by copy, so sorting leaves the caller's list in time order. The rank is rounded
// to the nearest element, without interpolation: for ten values, 0.95 gives int(8.55 + 0.5) = 9,
// the largest, and for four values the median is the third.
double Quantile(std::vector<double> v, double q) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, std::size_t(q * double(v.size() - 1) + 0.5));
    return v[i];
}

// The interval on the second line is all that differs between the scripts of the three speeds; the
// areas stay the same so that the figures compare.
bool WriteScript(const QString& path, int interval) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray script = "15\r\n" + QByteArray::number(interval) + "\r\n0\r\n\"\"\r\n0\r\n";
    file.write(script);
    for (int area = 1; area <= 15; ++area)
        file.write("2\r\n\"Area " + QByteArray::number(area) +
                   "\r\nA line of credits\"\r\n\"Arial\"\r\n18\r\n-1\r\n0\r\n0\r\n0\r\n255\r\n");
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Text that is not a number reads as 0 and is raised to one second.
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const QStringList missing = MissingTools(QStringLiteral("openbox"));
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "not installed: %s\n", qPrintable(missing.join(QStringLiteral(", "))));
        return 1;
    }
    XSession session;
    const QString problem = session.start(QStringLiteral("openbox"));
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    QTemporaryDir files;
    std::printf("Xvfb %s with openbox, %d s per speed; intervals in ms, steps in pixels\n",
                qPrintable(session.display()), seconds);
    std::printf("| speed | frames | interval min | median | 95 %% | max | gaps > 2x median | "
                "ideal step | steps off by > 1 px | largest step error |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    // The speed only labels the row and names the files; the interval is what the script carries.
    const struct { int speed, interval; } speeds[] = {{0, 100}, {5, 50}, {10, 5}};
    for (const auto& s : speeds) {
        const QString script = files.filePath(QStringLiteral("speed%1.rvs").arg(s.speed));
        const QString log = files.filePath(QStringLiteral("speed%1.log").arg(s.speed));
        if (!WriteScript(script, s.interval))
            return 1;
        Program program(session);
        if (!program.start(QStringLiteral(ROLLVANE_EXE), {script},
                           {QStringLiteral("ROLLVANE_FRAME_LOG=") + log})) {
            std::fprintf(stderr, "the program did not start: %s\n", qPrintable(program.errors()));
            return 1;
        }
        // The sizes and click points are literals, so a changed layout of the editor or the player
        // must be carried over here.
        Click(session, program.windowOfSize({317, 374}), {97, 326}); // Play in the editor
        XWindow player;
        WaitFor([&] { return (player = program.windowOfSize({361, 310})).mapped; });
        QThread::msleep(300);
        Click(session, player, {26, 290}); // Play on the button bar
        QThread::msleep(ulong(seconds) * 1000);
        program.kill();

        std::vector<Frame> frames = ReadLog(log);
        // From the first frame of the moving roll: the frames before it show the halted
        // roll, drawn once when the player appeared.
        std::size_t first = 0;
        // With rows 310, 310, 310, 308 this stops at the third frame, and the erase below leaves
        // 308 as the first.
        while (first + 1 < frames.size() && frames[first + 1].row == frames[first].row)
            ++first;
        frames.erase(frames.begin(), frames.begin() + std::ptrdiff_t(first + 1));
        // Three frames give two intervals, so the averages below never divide by zero.
        if (frames.size() < 3) {
            std::fprintf(stderr, "speed %d: only %zu frames\n", s.speed, frames.size());
            return 1;
        }
        // The ideal line: 25 twips (5/3 pixels) every interval.
        const double pixelsPerNs = (25.0 / 15.0) / (double(s.interval) * 1e6);
        std::vector<double> intervals;
        int off = 0;
        double worst = 0;
        double idealSum = 0;
        for (std::size_t i = 1; i < frames.size(); ++i) {
            const qint64 dt = frames[i].ns - frames[i - 1].ns;
            intervals.push_back(double(dt) / 1e6);
            // Previous minus current, so that upward movement counts as positive.
            const double step = frames[i - 1].row - frames[i].row;
            // At interval 5 a gap of 16 ms should move the roll 5.33 pixels: a step of 5 is off by
            // 0.33, a step of 7 by 1.67.
            const double ideal = pixelsPerNs * double(dt);
            idealSum += ideal;
            const double error = std::abs(step - ideal);
            worst = std::max(worst, error);
            // Rows are whole pixels, so even a well-timed step can miss the ideal by a fraction;
            // only an error above one pixel is counted.
            off += error > 1.0;
        }
        const double median = Quantile(intervals, 0.5);
        // Relative to this run's own median: at 16 ms, an interval counts as a gap from just over
        // 32 ms.
        const long gaps = std::count_if(intervals.begin(), intervals.end(),
                                        [&](double v) { return v > 2 * median; });
        // The percentage and the mean step are taken over the intervals, one fewer than the frames
        // printed.
        std::printf("| %+d | %zu | %.1f | %.1f | %.1f | %.1f | %ld | %.2f | %.2f %% | %.2f |\n",
                    s.speed, frames.size(), Quantile(intervals, 0), median,
                    Quantile(intervals, 0.95), Quantile(intervals, 1), gaps,
                    idealSum / double(intervals.size()), 100.0 * off / double(intervals.size()),
                    worst);
    }
    return 0;
}
