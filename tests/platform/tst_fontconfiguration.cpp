// The font configuration read beside the application's start-up: Qt's font database uses
// the configuration it read (the user's, from the environment), and it is read beside the
// start-up only where Qt leaves the environment as it is.

#include "platform/fontconfiguration.h"
#include "tests/testsupport.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>

#include <cstdlib>

using namespace rollvane;

namespace {
bool readBesideStartUp = false;
} // namespace

class TestFontConfiguration : public QObject {
    Q_OBJECT
private slots:
    void qtUsesTheConfigurationRead() {
        QVERIFY(readBesideStartUp);
        // The alias exists only in the configuration named by FONTCONFIG_FILE.
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Rollvane Probe"))).family(),
                 QStringLiteral("DejaVu Serif"));
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Liberation Sans"))).family(),
                 QStringLiteral("Liberation Sans"));
    }

    void readBesideStartUpOnlyWhereTheEnvironmentStays_data() {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<bool>("beside");
        QTest::newRow("no startup notification") << QByteArray() << true;
        QTest::newRow("X11 startup notification") << QByteArray("DESKTOP_STARTUP_ID") << false;
        QTest::newRow("Wayland activation token") << QByteArray("XDG_ACTIVATION_TOKEN") << false;
    }
    void readBesideStartUpOnlyWhereTheEnvironmentStays() {
        QFETCH(QByteArray, variable);
        QFETCH(bool, beside);
        if (!variable.isEmpty())
            qputenv(variable.constData(), "launcher-1234_TIME5678");
        FontConfigurationReader reader;
        const bool started = reader.readInBackground();
        reader.wait();
        if (!variable.isEmpty())
            qunsetenv(variable.constData());
        QCOMPARE(started, beside);
    }
};

int main(int argc, char** argv) {
    rollvane::test::PrepareWidgetTestEnvironment();
    // The system's configuration and one alias of our own, as a user's configuration adds.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("fonts.conf"));
    {
        QFile conf(file);
        if (!folder.isValid() || !conf.open(QIODevice::WriteOnly))
            return 2;
        conf.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                   "<fontconfig>\n"
                   "  <include ignore_missing=\"no\">/etc/fonts/fonts.conf</include>\n"
                   "  <alias binding=\"same\"><family>Rollvane Probe</family>\n"
                   "    <prefer><family>DejaVu Serif</family></prefer></alias>\n"
                   "</fontconfig>\n");
    }
    qputenv("FONTCONFIG_FILE", QFile::encodeName(file));
    qunsetenv("DESKTOP_STARTUP_ID");
    qunsetenv("XDG_ACTIVATION_TOKEN");
    // As the program starts: read beside the application object's making.
    FontConfigurationReader reader;
    readBesideStartUp = reader.readInBackground();
    QApplication app(argc, argv);
    reader.wait();
    rollvane::test::PrepareTestApplication(app);
    TestFontConfiguration tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_fontconfiguration.moc"
