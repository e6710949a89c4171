// Play and the editor on the largest script (15 areas of 32 KiB of text) against typical
// credits (the fifteen-area credits of the roll benchmark), interleaved in one run so
// that a busy machine hits both alike; medians in milliseconds.
//   - the roll's layout of the script (what Play and every change of the roll lay out);
//   - Play to the first painted frame: the player given the script, and painted;
//   - Next or Previous in the editor until its text box has repainted, between two areas
//     shown before (the box keeps each area's document), each run's ratio against
//     typical credits' move of the same run (min/median/max);
//   - Next to an area not shown since the script was loaded, once the editor has been idle
//     (its document made ahead), against typical credits' quicker first Next of the run (idle
//     or at once), and at once after the Load (made anew);
//   - the memory the editor holds once the Load's areas have been made ahead, and once every
//     area has been shown (VmRSS, the process's resident memory, before and after), which
//     the kept documents cost, and the longest turn of the event loop while the areas were
//     made ahead (what input waits at worst).
// Goals: Play at most 20 ms on the largest script; the layout and the area moves at
// most 2 times typical credits.
//
// Usage: bench_play [runs] [--strict]   (--strict: exit 1 when a goal is missed)

#include "bench/creditsscript.h"
#include "core/model/scriptfile.h"
#include "core/roll/rollrenderer.h"
#include "editor/areatextbox.h"
#include "editor/setupwindow.h"
#include "platform/dialogfolder.h"
#include "platform/platform.h"
#include "platform/soundmodule.h"
#include "player/scrollwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace rollvane;

namespace {

class NoSound final : public SoundSystem {
public:
    int outputCount() override { return 0; }
    std::unique_ptr<SoundBackend> createBackend() override { return nullptr; }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The process's resident memory in MiB.
double ResidentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// What the heap holds in use, in MiB (the resident memory also keeps what was freed).
double HeapInUseMiB() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024 * 1024);
}

QByteArray LoadAverage() {
    QFile load(QStringLiteral("/proc/loadavg"));
    return load.open(QIODevice::ReadOnly) ? load.readAll().trimmed() : QByteArray("?");
}

double Ms(const std::function<void()>& step) {
    QElapsedTimer clock;
    clock.start();
    step();
    return clock.nsecsElapsed() / 1e6;
}

struct Case {
    const char* name;
    Script script;
};

// The editor of `script`, shown; the file is written once for the loads.
struct Editor {
    Script script;
    DialogFolder folder;
    std::unique_ptr<SetupWindow> window;
    AreaTextBox* text = nullptr;

    QString path;

    Editor(const Script& s, const QString& file)
        : path(file) {
        if (!SaveScriptFile(path, s))
            std::fprintf(stderr, "bench_play: cannot write %s\n", qPrintable(path));
        window = std::make_unique<SetupWindow>(script, folder);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            std::fprintf(stderr, "bench_play: the editor is not shown\n");
        text = window->findChild<AreaTextBox*>(QStringLiteral("Text1"));
    }
    // Loaded (again): no area but the first has been shown since; when `idle`, the editor
    // is then left idle until it has made the other areas ahead (a user's pause). The
    // longest turn of the event loop meanwhile, in ms.
    double reload(bool idle) {
        window->loadScriptFile(path);
        text->viewport()->repaint();
        double longest = 0;
        QElapsedTimer waited;
        waited.start();
        while (idle && text->preparing()) {
            longest = std::max(longest, Ms([] { QCoreApplication::processEvents(); }));
            if (waited.elapsed() > 10000) {
                std::fprintf(stderr, "bench_play: the areas were not made ahead\n");
                break;
            }
        }
        return longest;
    }
    // One move to the next area (or back from the last), until the text box is painted.
    double move(bool next) {
        const QKeySequence keys(Qt::ALT | (next ? Qt::Key_PageDown : Qt::Key_PageUp));
        QShortcut* move = nullptr;
        for (QShortcut* s : window->findChildren<QShortcut*>())
            if (s->key() == keys)
                move = s;
        // The shortcut's own action: QTest's key delivery alone costs more than a move.
        return Ms([&] {
            emit move->activated();
            text->viewport()->repaint();
        });
    }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_FONT_DPI", "96");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrepareApplication(app);
    int runs = 21;
    bool strict = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--strict")
            strict = true;
        else if (int n = std::atoi(argv[i]); n > 0)
            runs = n;
    }
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    const Case cases[] = {
        {"typical credits", bench::FifteenAreaCredits(100, AreaDefaults::Colour)},
        {"largest, ASCII", bench::LargestScript(QStringLiteral(
                               "The End. Directed by Ann Smith, music by Bob Jones.\r\n"))},
        {"largest, mixed scripts", bench::LargestScript(QStringLiteral(
                                       "Café Müller, Dvořák, 李小龍, Ἀθῆναι, Москва 🎬.\r\n"))},
        {"largest, one paragraph",
         bench::LargestScript(QStringLiteral("Ann Smith and Bob Jones "))},
    };
    constexpr int CaseCount = int(std::size(cases));

    NoSound sound;
    std::vector<std::unique_ptr<ScrollWindow>> players;
    std::vector<std::unique_ptr<Editor>> editors;
    for (int c = 0; c < CaseCount; ++c) {
        players.push_back(std::make_unique<ScrollWindow>(cases[c].script, sound));
        players.back()->show();
        if (!QTest::qWaitForWindowExposed(players.back().get()))
            return 1;
        editors.push_back(std::make_unique<Editor>(
            cases[c].script, dir.filePath(QStringLiteral("case%1.rvs").arg(c))));
    }

    const QByteArray loadBefore = LoadAverage();
    // Loaded, made ahead, then every area shown once, there and back, with the memory that
    // costs.
    double memoryBefore[CaseCount], memoryAhead[CaseCount], memoryAfter[CaseCount],
        longestTurn[CaseCount], heapBefore[CaseCount], heapAhead[CaseCount], heapAfter[CaseCount];
    for (int c = 0; c < CaseCount; ++c) {
        memoryBefore[c] = ResidentMiB();
        heapBefore[c] = HeapInUseMiB();
        longestTurn[c] = editors[c]->reload(true);
        memoryAhead[c] = ResidentMiB();
        heapAhead[c] = HeapInUseMiB();
        for (int n = 1; n < MaxAreas; ++n)
            editors[c]->move(true);
        for (int n = 1; n < MaxAreas; ++n)
            editors[c]->move(false);
        memoryAfter[c] = ResidentMiB();
        heapAfter[c] = HeapInUseMiB();
    }

    std::vector<double> layout[CaseCount], play[CaseCount], move[CaseCount], first[CaseCount],
        atOnce[CaseCount];
    for (int i = 0; i < runs; ++i) {
        for (int c = 0; c < CaseCount; ++c) {
            const RollLabels labels = LabelsOfScript(cases[c].script);
            layout[c].push_back(Ms([&] { RollLayout laid(labels); }));
            ScrollWindow& player = *players[c];
            play[c].push_back(Ms([&] {
                player.RenderAreas(cases[c].script);
                player.repaint();
            }));
            // Next on even runs, Previous on odd ones: always between areas 1 and 2.
            move[c].push_back(editors[c]->move(i % 2 == 0));
        }
    }
    for (int i = 0; i < runs; ++i) {
        for (int c = 0; c < CaseCount; ++c) {
            editors[c]->reload(true);
            first[c].push_back(editors[c]->move(true));
            editors[c]->reload(false);
            atOnce[c].push_back(editors[c]->move(true));
        }
    }
    const QByteArray loadAfter = LoadAverage();

    std::printf("Play and the editor's area moves, medians of %d runs, in ms (%s; load %s, "
                "then %s)\n",
                runs, qPrintable(QGuiApplication::platformName()), loadBefore.constData(),
                loadAfter.constData());
    std::printf("%-24s | %7s %5s | %6s | %9s %17s | %10s %17s | %7s %5s\n", "script", "layout",
                "ratio", "Play", "Next/Prev", "ratio min/med/max", "first Next",
                "ratio min/med/max", "at once", "ratio");
    const double baseLayout = Median(layout[0]), baseAtOnce = Median(atOnce[0]);
    bool met = true;
    for (int c = 0; c < CaseCount; ++c) {
        const double l = Median(layout[c]), p = Median(play[c]), m = Median(move[c]),
                     f = Median(first[c]), o = Median(atOnce[c]);
        // Each run's move against typical credits' move of the same run; the first Next
        // against typical credits' quicker first Next of the run, idle or at once.
        const auto paired = [&](const std::vector<double>* of, bool quicker) {
            std::vector<double> pairs;
            for (std::size_t i = 0; i < std::size_t(runs); ++i)
                pairs.push_back(of[c][i] /
                                (quicker ? std::min(first[0][i], atOnce[0][i]) : of[0][i]));
            std::sort(pairs.begin(), pairs.end());
            return pairs;
        };
        const std::vector<double> moves = paired(move, false), firsts = paired(first, true);
        const double ratio = moves[moves.size() / 2], firstRatio = firsts[firsts.size() / 2];
        std::printf("%-24s | %7.3f %5.2f | %6.3f | %9.3f %5.2f/%5.2f/%5.2f | %10.3f "
                    "%5.2f/%5.2f/%5.2f | %7.3f %5.2f\n",
                    cases[c].name, l, l / baseLayout, p, m, moves.front(), ratio, moves.back(), f,
                    firsts.front(), firstRatio, firsts.back(), o, o / baseAtOnce);
        met = met && l / baseLayout <= 2.0 && p <= 20.0 && ratio <= 2.0 && firstRatio <= 2.0;
    }
    std::printf(
        "\nthe editor's memory, growth in MiB (resident; heap in use), and the longest turn "
        "of its event loop while it made the areas ahead\n");
    std::printf("%-24s | %19s | %19s | %s\n", "script", "Load, made ahead", "all areas shown",
                "longest turn");
    for (int c = 0; c < CaseCount; ++c)
        std::printf("%-24s | %+8.1f; %+8.1f | %+8.1f; %+8.1f | %.1f ms\n", cases[c].name,
                    memoryAhead[c] - memoryBefore[c], heapAhead[c] - heapBefore[c],
                    memoryAfter[c] - memoryBefore[c], heapAfter[c] - heapBefore[c], longestTurn[c]);
    std::printf("goals: Play at most 20 ms, layout, Next/Previous and the first Next after a Load "
                "at most 2 times typical credits: %s\n",
                met ? "met" : "MISSED");
    std::fflush(stdout);
    return strict && !met ? 1 : 0;
}
