// A sound module that cannot be loaded turns sound off, once and with a note, and nothing
// else: no device is counted and no media player is made. The module is loaded once per
// process, so this is a program of its own.

#include "platform/soundmodule.h"
#include "tests/testsupport.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

using namespace rollvane;

class TestSoundModule : public QObject {
    Q_OBJECT
private slots:
    void aModuleThatDoesNotLoadTurnsSoundOff() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("librollvane_sound.so"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a library\n");
        }
        UseSoundModuleAt(path);

        QTemporaryFile err;
        QVERIFY(err.open());
        std::fflush(stderr);
        const int saved = ::dup(2);
        ::dup2(err.handle(), 2);
        const int outputs = ModuleSoundSystem().outputCount();
        const bool backend = ModuleSoundSystem().createBackend() != nullptr;
        const int again = ModuleSoundSystem().outputCount();
        std::fflush(stderr);
        ::dup2(saved, 2);
        ::close(saved);
        err.seek(0);
        const QString written = QString::fromLocal8Bit(err.readAll());

        QCOMPARE(outputs, 0);
        QVERIFY(!backend);
        QCOMPARE(again, 0);
        QCOMPARE(written.count(QStringLiteral("rollvane: the sound module cannot be loaded, "
                                              "sound is off:")),
                 1);
        QVERIFY2(written.contains(path), qPrintable(written));
    }
};

ROLLVANE_TEST_MAIN(TestSoundModule)
#include "tst_soundmodule.moc"
