#include "core/model/script.h"
#include "core/model/scriptloader.h"
#include "editor/exportdialog.h"
#include "editor/setupwindow.h"
#include "platform/dialogfolder.h"
#include "tests/testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace rollvane;

namespace {
Script Credits() {
    Script s;
    s.AreaCount = 2;
    s.ScrollInterval = 100;
    s.area(1).Text = QStringLiteral("CAST");
    s.area(2).Text = QStringLiteral("THE END");
    for (int n = 1; n <= 2; ++n) {
        s.area(n).FontName = QStringLiteral("Arial");
        s.area(n).FontSize = 24;
        s.area(n).Colour = 0xFFFFFF;
    }
    return s;
}

// Runs `step` on the first visible top-level widget of type T once it shows.
template <typename T> void WhenShown(std::function<void(T*)> step) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
                timer->stop();
                timer->deleteLater();
                step(t);
                return;
            }
    });
    timer->start();
}

QStringList EveryEntry(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}
} // namespace

class TestExportDialog : public QObject {
    Q_OBJECT
private slots:
    // "Export Video…" sits in the window's context menu, on Ctrl+E.
    void inTheContextMenu() {
        Script script = Credits();
        DialogFolder folder;
        SetupWindow w(script, folder);
        QMenu menu;
        w.fillContextMenu(menu);
        QAction* action = menu.findChild<QAction*>(QStringLiteral("exportVideo"));
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("Export Video\u2026"));
        QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
        QVERIFY(menu.actions().contains(action));
    }

    void ctrlEOpensTheDialog() {
        Script script = Credits();
        DialogFolder folder;
        SetupWindow w(script, folder);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        bool shown = false;
        WhenShown<ExportDialog>([&](ExportDialog* d) {
            shown = true;
            d->reject();
        });
        QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
        QTRY_VERIFY(shown);
    }

    // Before anything is written the dialog shows the step and running time the choices
    // give, or what is wrong with them.
    void showsThePlan() {
        Script script = Credits();
        DialogFolder folder;
        ExportDialog d(script, folder);
        d.findChild<QComboBox*>(QStringLiteral("size"))->setCurrentText(QStringLiteral("1280x720"));
        d.findChild<QComboBox*>(QStringLiteral("rate"))->setCurrentText(QStringLiteral("30"));
        // 25 twips per 100 ms at 3.4 times the player: 1.9 pixels a frame.
        QVERIFY2(d.summary().contains(QStringLiteral("Step 2 px per frame")),
                 qPrintable(d.summary()));
        QVERIFY(d.canExport());
        d.findChild<QRadioButton*>(QStringLiteral("motion1"))->click();
        QVERIFY2(d.summary().contains(QStringLiteral("1800 frames, 60.00 s at 30 fps")),
                 qPrintable(d.summary()));
        // H.264 has no alpha.
        d.findChild<QComboBox*>(QStringLiteral("background"))->setCurrentIndex(1);
        QVERIFY(d.summary().contains(QStringLiteral("cannot be transparent")));
        QVERIFY(!d.findChild<QPushButton*>(QStringLiteral("export"))->isEnabled());
        d.findChild<QComboBox*>(QStringLiteral("format"))->setCurrentIndex(1); // ProRes
        QVERIFY(d.canExport());
        // A GIF takes 25 fps: its frame times are hundredths of a second.
        d.findChild<QComboBox*>(QStringLiteral("background"))->setCurrentIndex(0);
        d.findChild<QComboBox*>(QStringLiteral("format"))->setCurrentIndex(3);
        QCOMPARE(d.findChild<QComboBox*>(QStringLiteral("rate"))->currentText(),
                 QStringLiteral("25"));
        QVERIFY2(d.canExport(), qPrintable(d.summary()));
    }

    void warnsOfMissingLetters() {
        Script script = Credits();
        script.area(2).Text = QStringLiteral("THE ") + QString::fromUcs4(U"\U0010FFFD");
        DialogFolder folder;
        ExportDialog d(script, folder);
        QVERIFY2(d.summary().contains(QStringLiteral("Area 2 has the character")) &&
                     d.summary().contains(QStringLiteral("U+10FFFD")),
                 qPrintable(d.summary()));
        QVERIFY(!d.canExport());
        QVERIFY(!d.findChild<QPushButton*>(QStringLiteral("export"))->isEnabled());
    }

    // The delivery check is shown before the export starts and follows the settings.
    void showsTheDeliveryCheck() {
        Script script = Credits();
        script.area(1).Text = QStringLiteral("CAST\r\nOne\r\nTwo\r\nThree\r\nFour\r\nFive");
        script.area(2).Text = QStringLiteral("THE ") + QString::fromUcs4(U"\U0010FFFD\U0010FFFC");
        DialogFolder folder;
        ExportDialog d(script, folder);
        // 24-point lines are 35.7 px high and start 36.8 px apart: two fit in the 97-px slot.
        QVERIFY2(d.deliveryList().contains(QStringLiteral("area 1: Cut off: 4 of 6 lines")),
                 qPrintable(d.deliveryList()));
        QVERIFY2(d.deliveryList().contains(QStringLiteral("U+10FFFD")) &&
                     d.deliveryList().contains(QStringLiteral("U+10FFFC")),
                 qPrintable(d.deliveryList()));
        QVERIFY(!d.deliveryList().contains(QStringLiteral("Too fast")));
        // At +10 the lines go by too fast to read.
        script.ScrollInterval = 5;
        d.findChild<QComboBox*>(QStringLiteral("rate"))->setCurrentText(QStringLiteral("25"));
        QVERIFY2(d.deliveryList().contains(QStringLiteral("area 2: Too fast")),
                 qPrintable(d.deliveryList()));
    }

    // The end card: held for seconds or for what the running time leaves, and a fade.
    void holdAndFadeOptions() {
        Script script = Credits();
        DialogFolder folder;
        ExportDialog d(script, folder);
        auto* hold = d.findChild<QCheckBox*>(QStringLiteral("hold"));
        auto* holdSeconds = d.findChild<QDoubleSpinBox*>(QStringLiteral("holdSeconds"));
        auto* fade = d.findChild<QDoubleSpinBox*>(QStringLiteral("fadeOut"));
        QVERIFY(hold && holdSeconds && fade);
        QCOMPARE(d.settings().hold, ExportHold::None);
        QVERIFY(!holdSeconds->isEnabled());
        hold->setChecked(true);
        QVERIFY(holdSeconds->isEnabled());
        holdSeconds->setValue(2);
        QCOMPARE(d.settings().hold, ExportHold::Seconds);
        QCOMPARE(d.settings().holdSeconds, 2.0);
        QVERIFY2(d.summary().contains(QStringLiteral("the last area held from frame")),
                 qPrintable(d.summary()));
        // For what is left: only with a running time.
        holdSeconds->setValue(0);
        QCOMPARE(d.settings().hold, ExportHold::Rest);
        QVERIFY(!d.canExport());
        d.findChild<QRadioButton*>(QStringLiteral("motion1"))->click();
        QVERIFY2(d.canExport(), qPrintable(d.summary()));
        QVERIFY2(d.summary().contains(QStringLiteral("1800 frames")), qPrintable(d.summary()));
        fade->setValue(1);
        QCOMPARE(d.settings().fadeOutSeconds, 1.0);
        QVERIFY2(d.summary().contains(QStringLiteral("fading out over the last 30 frames")),
                 qPrintable(d.summary()));
    }

    // An output that is the script's own file or its sound is refused when it is picked,
    // before anything is written.
    void refusesToReplaceItsInputs_data() {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("what");
        QTest::newRow("the script") << "credits.mp4"
                                    << "the output is the script";
        QTest::newRow("its sound") << "theme.mov"
                                   << "the output is the script's sound file";
    }
    void refusesToReplaceItsInputs() {
        QFETCH(QString, out);
        QFETCH(QString, what);
        QTemporaryDir dir;
        const QString scriptPath = dir.filePath(QStringLiteral("credits.mp4"));
        const QString soundPath = dir.filePath(QStringLiteral("theme.mov"));
        Script script = Credits();
        script.SoundFile = QStringLiteral("theme.mov");
        QVERIFY(SaveScript(scriptPath, script).ok());
        QFile sound(soundPath);
        QVERIFY(sound.open(QIODevice::WriteOnly) && sound.write("not really a film") > 0);
        sound.close();
        QFile saved(scriptPath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray scriptBytes = saved.readAll();
        saved.close();

        DialogFolder folder;
        folder.rememberScript(scriptPath);
        ExportDialog d(script, folder);
        d.setScriptFile(scriptPath);
        QVERIFY(!d.setOutput(dir.filePath(out)));
        QVERIFY2(d.summary().startsWith(what.at(0).toUpper() + what.mid(1)) &&
                     d.summary().contains(QStringLiteral("exporting would replace it")),
                 qPrintable(d.summary()));
        QCOMPARE(d.settings().output, QString());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), scriptBytes);
        QVERIFY(sound.open(QIODevice::ReadOnly));
        QCOMPARE(sound.readAll(), QByteArray("not really a film"));
        QCOMPARE(EveryEntry(dir.path()),
                 (QStringList{QStringLiteral("credits.mp4"), QStringLiteral("theme.mov")}));

        // Another name beside them is taken.
        QVERIFY2(d.setOutput(dir.filePath(QStringLiteral("roll.mp4"))), qPrintable(d.summary()));
        QCOMPARE(d.settings().output, dir.filePath(QStringLiteral("roll.mp4")));
    }

    // An output the file dialog lists with U+FFFD for a byte that is not UTF-8 is refused by
    // its own name escaped; the file whose name holds a real U+FFFD is not replaced.
    void refusesANameQtCannotHold() {
        QTemporaryDir dir;
        for (const char* name : {"/roll\xff.mp4", "/roll\xef\xbf\xbd.mp4"}) {
            FILE* f = std::fopen((QFile::encodeName(dir.path()) + name).constData(), "w");
            QVERIFY(f);
            std::fputs("keep", f);
            std::fclose(f);
        }
        Script script = Credits();
        DialogFolder folder;
        ExportDialog d(script, folder);
        QVERIFY(!d.setOutput(dir.filePath(QStringLiteral("roll\uFFFD.mp4"))));
        QVERIFY2(d.summary().contains(
                     dir.path() + QStringLiteral("/roll\\xff.mp4: the name is not valid UTF-8")),
                 qPrintable(d.summary()));
        QCOMPARE(d.settings().output, QString());
    }

    // The progress dialog counts the frames; Cancel stops at once and leaves nothing.
    void progressAndCancel() {
        QTemporaryDir dir;
        ExportSettings settings;
        settings.output = dir.filePath(QStringLiteral("roll.mp4"));
        settings.size = QSize(1280, 720);
        int highest = 0;
        WhenShown<QProgressDialog>([&](QProgressDialog* p) {
            // Cancel once the first frames are counted.
            auto* poll = new QTimer(p);
            QObject::connect(poll, &QTimer::timeout, p, [p, poll, &highest] {
                if (p->value() <= 0)
                    return;
                highest = p->value();
                poll->stop();
                p->findChild<QPushButton*>()->click();
            });
            poll->start(1);
        });
        const Result cancelled = ExportWithProgress(nullptr, Credits(), settings);
        QVERIFY2(cancelled.cancelled(), qPrintable(cancelled.error()));
        QVERIFY(highest > 0);
        QCOMPARE(EveryEntry(dir.path()), QStringList());

        // Left to run, it writes the file.
        settings.size = QSize(160, 120);
        const Result written = ExportWithProgress(nullptr, Credits(), settings);
        QVERIFY2(written.ok(), qPrintable(written.error()));
        QCOMPARE(EveryEntry(dir.path()), QStringList{QStringLiteral("roll.mp4")});
    }
};

ROLLVANE_TEST_MAIN(TestExportDialog)
#include "tst_exportdialog.moc"
