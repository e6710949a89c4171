// The editor showing an area's text: the whole Load of a one-area script (read, the text
// box filled, laid out and painted) for texts of 32 KiB, 1 MiB and the largest a script
// file holds, each as one unbroken line and as words, against a bare QPlainTextEdit of
// the same size and font showing the same text as words (Qt's own linear case).
// Goal: every area shown in under 100 ms.
//
// Usage: bench_textbox [runs] [--strict]   (--strict: exit 1 when the goal is missed)

#include "core/model/scriptfile.h"
#include "editor/setupwindow.h"
#include "platform/dialogfolder.h"
#include "platform/platform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace rollvane;

namespace {

constexpr double GoalMs = 100;

QString unbroken(qsizetype size) {
    return QString(size, u'x');
}

QString words(qsizetype size) {
    QString text(size, u'x');
    for (qsizetype i = 7; i < size; i += 8)
        text[i] = u' ';
    return text;
}

template <typename F> double medianMs(int runs, F&& once) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        once();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    PrepareEnvironment();
    QApplication app(argc, argv);
    PrepareApplication(app);
    int runs = 5;
    bool strict = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--strict")
            strict = true;
        else
            runs = std::max(1, atoi(argv[i]));
    }
    QTemporaryDir dir;
    if (!dir.isValid())
        return std::fprintf(stderr, "bench_textbox: no temporary folder\n"), 1;

    Script script;
    ResetScript(script);
    DialogFolder folder;
    SetupWindow window(script, folder);
    window.show();
    app.processEvents();
    auto* box = window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    if (!box)
        return std::fprintf(stderr, "bench_textbox: the text box is missing\n"), 1;

    QPlainTextEdit bare;
    bare.resize(box->size());
    bare.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bare.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The largest text: the whole file but the other records of a one-area script.
    const qsizetype largest = MaxScriptFileBytes - 64;
    struct Case {
        const char* name;
        qsizetype size;
        bool broken;
    };
    const Case cases[] = {
        {"32 KiB, one unbroken line", 32 * 1024, false},
        {"32 KiB, words", 32 * 1024, true},
        {"1 MiB, one unbroken line", 1024 * 1024, false},
        {"1 MiB, words", 1024 * 1024, true},
        {"largest (4 MiB), one unbroken line", largest, false},
        {"largest (4 MiB), words", largest, true},
    };
    std::printf("| text | editor's Load | bare QPlainTextEdit, words | ratio | under %.0f ms |\n",
                GoalMs);
    std::printf("|---|---|---|---|---|\n");
    bool met = true;
    for (const Case& c : cases) {
        const QString text = c.broken ? words(c.size) : unbroken(c.size);
        Script s;
        ResetScript(s);
        s.area(1).Text = text;
        const QString path = dir.filePath(QStringLiteral("area.rvs"));
        if (const Result saved = SaveScriptFile(path, s); !saved)
            return std::fprintf(stderr, "bench_textbox: %s\n", qPrintable(saved.error())), 1;
        const double ours = medianMs(runs, [&] {
            window.loadScriptFile(path);
            box->repaint();
            app.processEvents();
        });
        bare.setFont(box->font());
        const QString yardstick = words(c.size);
        const double plain = medianMs(runs, [&] {
            bare.setPlainText(yardstick);
            bare.show();
            bare.repaint();
            app.processEvents();
        });
        const bool ok = ours < GoalMs;
        met &= ok;
        std::printf("| %s | %.1f ms | %.1f ms | %.2f | %s |\n", c.name, ours, plain, ours / plain,
                    ok ? "yes" : "**no**");
        std::fflush(stdout);
    }
    return strict && !met ? 1 : 0;
}
