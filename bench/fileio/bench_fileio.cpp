// Loading and saving the largest script (15 areas of 32 KiB text each) against reading
// and writing the same bytes with a plain QFile, as ratios of medians so that a busy
// machine does not skew the result. Goal: both commands at most 3 times the raw I/O.
//
// The raw write that sets the goal is a plain QFile write (open, write, close). The save
// writes through QSaveFile (a temporary file, synced to disk and renamed over the old one,
// so a failed save loses nothing), which costs the sync, an extra create and a rename.
// Two yardsticks show what that durability costs by itself: the same bytes written with
// QFile and fsync(), and written through a bare QSaveFile.
//
// Usage: bench_fileio [runs] [--strict]   (--strict: exit 1 when a goal is missed)

#include "bench/creditsscript.h"
#include "core/model/scriptfile.h"
#include "core/model/scriptloader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace rollvane;

namespace {

constexpr int AreaTextChars = bench::LargestAreaChars;
constexpr double Goal = 3.0;

double medianMicros(std::vector<qint64>& nanos) {
    std::sort(nanos.begin(), nanos.end());
    return nanos[nanos.size() / 2] / 1000.0;
}

struct Measured {
    const char* name;
    qsizetype bytes;
    double rawRead, load, rawWrite, syncedWrite, save, safeWrite;
};

bool measure(const char* name, const QString& pattern, const QString& dir, int runs,
             Measured& result) {
    const Script script = bench::LargestScript(pattern);
    QByteArray bytes;
    if (const Result written = WriteScriptBytes(script, bytes); !written) {
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(written.error()));
        return false;
    }
    const QString rawPath = dir + QStringLiteral("/raw.rvs");
    const QString scriptPath = dir + QStringLiteral("/script.rvs");
    if (const Result saved = SaveScriptFile(scriptPath, script); !saved) {
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(saved.error()));
        return false;
    }

    std::vector<qint64> rawRead, load, rawWrite, syncedWrite, save, safeWrite;
    QElapsedTimer clock;
    auto timed = [&clock](std::vector<qint64>& into, const std::function<bool()>& step) {
        clock.start();
        const bool ok = step();
        into.push_back(clock.nsecsElapsed());
        return ok;
    };
    Script loaded;
    qsizetype sink = 0;
    // Interleaved, so that any drift of the machine hits them all alike.
    for (int i = 0; i < runs; ++i) {
        bool ok = timed(rawWrite, [&] {
            QFile f(rawPath);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return false;
            const bool written = f.write(bytes) == bytes.size();
            f.close();
            return written;
        });
        ok = ok && timed(syncedWrite, [&] {
                 QFile f(rawPath);
                 if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                     return false;
                 const bool written =
                     f.write(bytes) == bytes.size() && f.flush() && ::fsync(f.handle()) == 0;
                 f.close();
                 return written;
             });
        ok = ok && timed(save, [&] { return SaveScriptFile(scriptPath, script).ok(); });
        // The same bytes through QSaveFile alone: what the safe replace itself costs.
        ok =
            ok && timed(safeWrite, [&] {
                QSaveFile f(rawPath);
                return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
            });
        ok = ok && timed(rawRead, [&] {
                 QFile f(rawPath);
                 if (!f.open(QIODevice::ReadOnly))
                     return false;
                 const QByteArray in = f.readAll();
                 f.close();
                 sink += in.size();
                 return in.size() == bytes.size();
             });
        ok = ok && timed(load, [&] { return LoadScript(scriptPath, loaded).ok(); });
        if (!ok) {
            std::fprintf(stderr, "%s: a file operation failed\n", name);
            return false;
        }
    }
    if (!(loaded.area(15).Text == script.area(15).Text) || sink == 0) {
        std::fprintf(stderr, "%s: the loaded script differs\n", name);
        return false;
    }
    result = {name,
              bytes.size(),
              medianMicros(rawRead),
              medianMicros(load),
              medianMicros(rawWrite),
              medianMicros(syncedWrite),
              medianMicros(save),
              medianMicros(safeWrite)};
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int runs = 101;
    bool strict = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--strict")
            strict = true;
        else if (arg.toInt() > 0)
            runs = arg.toInt();
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 2;
    }

    struct Variant {
        const char* name;
        QString pattern;
    };
    const Variant variants[] = {
        {"ASCII", QStringLiteral("The End. Directed by Ann Smith, music by Bob Jones.\r\n")},
        {"Western (1252)", QStringLiteral("Café Müller, Señora Núñez, Ærø – „gut“ 5 €.\r\n")},
        {"mixed (UTF-8)", QStringLiteral("Café Müller, Dvořák, 李小龍, Ἀθῆναι, Москва 🎬.\r\n")},
    };

    std::printf("Script file load and save against plain QFile I/O, median of %d runs\n", runs);
    std::printf("(15 areas of %d characters; the goals compare with plain QFile read and "
                "write)\n\n",
                AreaTextChars);
    std::printf("%-15s %7s | %6s %6s %6s %-4s | %6s %6s %9s %6s %6s %-4s | %6s %6s\n", "variant",
                "bytes", "read", "load", "ratio", "goal", "write", "+fsync", "QSaveFile", "save",
                "ratio", "goal", "/fsync", "/QSF");
    bool allMet = true;
    for (const Variant& v : variants) {
        Measured r{};
        if (!measure(v.name, v.pattern, dir.path(), runs, r))
            return 2;
        const double loadRatio = r.load / r.rawRead;
        const double saveRatio = r.save / r.rawWrite;
        const bool loadMet = loadRatio <= Goal;
        const bool saveMet = saveRatio <= Goal;
        allMet = allMet && loadMet && saveMet;
        std::printf("%-15s %7lld | %6.0f %6.0f %6.2f %-4s | %6.0f %6.0f %9.0f %6.0f %6.2f %-4s | "
                    "%6.2f %6.2f\n",
                    r.name, static_cast<long long>(r.bytes), r.rawRead, r.load, loadRatio,
                    loadMet ? "met" : "MISS", r.rawWrite, r.syncedWrite, r.safeWrite, r.save,
                    saveRatio, saveMet ? "met" : "MISS", r.save / r.syncedWrite,
                    r.save / r.safeWrite);
    }
    std::printf("\ntimes in microseconds; goal: load and save at most %.0fx plain QFile read and "
                "write: %s\n",
                Goal, allMet ? "met" : "missed");
    std::printf("(write: plain QFile, the goal's yardstick; +fsync: the same bytes written with\n"
                " QFile and synced to disk; QSaveFile: written through a bare QSaveFile, which\n"
                " syncs and renames the file into place; /fsync and /QSF: the save over those)\n");
    return strict && !allMet ? 1 : 0;
}
