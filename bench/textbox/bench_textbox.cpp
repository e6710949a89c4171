// The editor showing an area's text: the whole Load of a one-area script (read, the text
// box filled, laid out and painted) for texts of 32 KiB, 1 MiB and the largest a script
// file holds, each as one unbroken line and as words, against a bare QPlainTextEdit of
// the same size and font showing the same text as words (Qt's own linear case).
// Goal: every area shown in under 100 ms. A second table says where the time goes: the
// file read, the text put in the box, its first paint and one key typed at the text's end
// (also in the bare box, whose one paragraph is laid out again for it).
//
// Usage: bench_textbox [runs] [--strict]   (--strict: exit 1 when the goal is missed)

#include "core/model/scriptfile.h"
#include "core/model/scriptloader.h"
#include "core/navigation/areanavigator.h"
#include "editor/areatextbox.h"
#include "editor/setupwindow.h"
#include "platform/dialogfolder.h"
#include "platform/platform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <type_traits>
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

// The median of `runs` calls of `once`, timed whole, or as it says when it returns a time.
template <typename F> double medianMs(int runs, F&& once) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if constexpr (std::is_same_v<decltype(once()), double>) {
            ms.push_back(once());
        } else {
            once();
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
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
    struct Parts {
        double read, in, paint, key, bareKey;
    };
    std::vector<Parts> parts;
    AreaTextBox alone;
    alone.resize(box->size());
    alone.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    alone.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alone.show();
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

        Parts p{};
        p.read = medianMs(runs, [&] {
            Script read;
            (void)LoadScript(path, read);
        });
        alone.setFont(box->font());
        const QString shown = FromScriptText(text);
        p.in = medianMs(runs, [&] {
            alone.showText(QString());
            alone.repaint();
            QElapsedTimer t;
            t.start();
            alone.showText(shown);
            const double in = t.nsecsElapsed() / 1e6;
            alone.repaint();
            app.processEvents();
            return in;
        });
        p.paint = medianMs(runs, [&] {
            alone.showText(shown);
            QElapsedTimer t;
            t.start();
            alone.repaint();
            app.processEvents();
            return t.nsecsElapsed() / 1e6;
        });
        alone.showText(shown);
        alone.moveCursor(QTextCursor::End);
        alone.setFocus();
        p.key = medianMs(runs, [&] {
            QTest::keyClick(&alone, Qt::Key_A);
            alone.repaint();
            app.processEvents();
        });
        // The bare box still holds the words of this size, one paragraph.
        bare.moveCursor(QTextCursor::End);
        bare.setFocus();
        p.bareKey = medianMs(runs, [&] {
            QTest::keyClick(&bare, Qt::Key_A);
            bare.repaint();
            app.processEvents();
        });
        parts.push_back(p);
    }
    std::printf("\n| text | file read | text into the box | first paint | a key typed at the "
                "end | the same key, bare QPlainTextEdit |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (size_t i = 0; i < parts.size(); ++i)
        std::printf("| %s | %.1f ms | %.1f ms | %.1f ms | %.1f ms | %.1f ms |\n", cases[i].name,
                    parts[i].read, parts[i].in, parts[i].paint, parts[i].key, parts[i].bareKey);
    return strict && !met ? 1 : 0;
}
