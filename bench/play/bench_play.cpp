// Play and the editor on the largest script (15 areas of 32 KiB of text) against typical
// credits (the fifteen-area credits of the roll benchmark), interleaved in one run so
// that a busy machine hits both alike; medians in milliseconds.
//   - the roll's layout of the script (what Play and every change of the roll lay out);
//   - Play to the first painted frame: the player given the script, and painted;
//   - Next or Previous in the editor until its text box has repainted, between two areas
//     shown before (the box keeps each area's document), each run's ratio against
//     typical credits' move of the same run (min/median/max);
//   - Next to an area not shown since the script was loaded (its document made anew);
//   - the memory the editor holds once every area has been shown (VmRSS, the process's
//     resident memory, before and after), which the kept documents cost.
// Goals: Play at most 20 ms on the largest script; the layout and the area moves at
// most 2 times typical credits.
//
// Usage: bench_play [runs] [--strict]   (--strict: exit 1 when a goal is missed)

#include "bench/creditsscript.h"
#include "core/model/scriptfile.h"
#include "core/roll/rollrenderer.h"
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

// The editor with `script` loaded, shown; the file is written once for the load.
struct Editor {
    Script script;
    DialogFolder folder;
    std::unique_ptr<SetupWindow> window;
    QPlainTextEdit* text = nullptr;

    QString path;

    Editor(const Script& s, const QString& file)
        : path(file) {
        if (!SaveScriptFile(path, s))
            std::fprintf(stderr, "bench_play: cannot write %s\n", qPrintable(path));
        window = std::make_unique<SetupWindow>(script, folder);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            std::fprintf(stderr, "bench_play: the editor is not shown\n");
        window->loadScriptFile(path);
        text = window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    }
    // Loaded again: no area but the first has been shown since.
    void reload() {
        window->loadScriptFile(path);
        text->viewport()->repaint();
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
    // Every area shown once, there and back, with the memory that costs.
    double memoryBefore[CaseCount], memoryAfter[CaseCount];
    for (int c = 0; c < CaseCount; ++c) {
        memoryBefore[c] = ResidentMiB();
        for (int n = 1; n < MaxAreas; ++n)
            editors[c]->move(true);
        for (int n = 1; n < MaxAreas; ++n)
            editors[c]->move(false);
        memoryAfter[c] = ResidentMiB();
    }

    std::vector<double> layout[CaseCount], play[CaseCount], move[CaseCount], first[CaseCount];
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
            editors[c]->reload();
            first[c].push_back(editors[c]->move(true));
        }
    }
    const QByteArray loadAfter = LoadAverage();

    std::printf("Play and the editor's area moves, medians of %d runs, in ms (%s; load %s, "
                "then %s)\n",
                runs, qPrintable(QGuiApplication::platformName()), loadBefore.constData(),
                loadAfter.constData());
    std::printf("%-24s | %7s %5s | %6s | %9s %17s | %10s %5s | %s\n", "script", "layout", "ratio",
                "Play", "Next/Prev", "ratio min/med/max", "first Next", "ratio",
                "memory, all areas shown");
    const double baseLayout = Median(layout[0]), baseFirst = Median(first[0]);
    bool met = true;
    for (int c = 0; c < CaseCount; ++c) {
        const double l = Median(layout[c]), p = Median(play[c]), m = Median(move[c]),
                     f = Median(first[c]);
        // Each run's move against typical credits' move of the same run.
        std::vector<double> pairs;
        for (int i = 0; i < runs; ++i)
            pairs.push_back(move[c][std::size_t(i)] / move[0][std::size_t(i)]);
        std::sort(pairs.begin(), pairs.end());
        const double ratio = pairs[pairs.size() / 2];
        std::printf("%-24s | %7.3f %5.2f | %6.3f | %9.3f %5.2f/%5.2f/%5.2f | %10.3f %5.2f | "
                    "+%.1f MiB (%.1f to %.1f)\n",
                    cases[c].name, l, l / baseLayout, p, m, pairs.front(), ratio, pairs.back(), f,
                    f / baseFirst, memoryAfter[c] - memoryBefore[c], memoryBefore[c],
                    memoryAfter[c]);
        met = met && l / baseLayout <= 2.0 && p <= 20.0 && ratio <= 2.0;
    }
    std::printf("goals: Play at most 20 ms, layout and Next/Previous at most 2 times typical "
                "credits: %s\n",
                met ? "met" : "MISSED");
    std::fflush(stdout);
    return strict && !met ? 1 : 0;
}
