// The pictures decoded when the program is built are, pixel for pixel, what Qt's PNG
// reader makes of the resource files they come from.

#include "platform/platform.h"
#include "platform/readypictures.h"
#include "tests/testsupport.h"

#include <QImageReader>
#include <QPixmap>

#include <iterator>

using namespace rollvane;

class TestReadyPictures : public QObject {
    Q_OBJECT
private slots:
    void sameAsTheirPngFiles_data() {
        QTest::addColumn<QString>("path");
        // What the editor shows at once, and its icon.
        const char* const editor[] = {":/icon/rollvane.png",
                                      ":/editor/align_left_raised.png",
                                      ":/editor/align_left_pressed.png",
                                      ":/editor/align_centre_raised.png",
                                      ":/editor/align_centre_pressed.png",
                                      ":/editor/align_right_raised.png",
                                      ":/editor/align_right_pressed.png",
                                      ":/editor/fonts.png",
                                      ":/editor/navigation.png"};
        for (const char* path : editor)
            QTest::newRow(path) << QString::fromLatin1(path);
        // Ties this list to the table: a picture added to or dropped from the table changes
        // ReadyPictureCount and fails here until the list follows. The nine paths all differ, so a
        // matching count and a hit for each row in the test below mean that the table holds these
        // pictures and no others.
        QCOMPARE(ReadyPictureCount, int(std::size(editor)));
    }
    void sameAsTheirPngFiles() {
        QFETCH(QString, path);
        bool ready = false;
        for (int i = 0; i < ReadyPictureCount; ++i)
            ready |= path == QLatin1String(ReadyPictures[i].resourcePath);
        QVERIFY2(ready, qPrintable(path + QStringLiteral(" is read from its PNG at start-up")));
        QImageReader reader(path, "png");
        const QImage decoded = reader.read();
        QVERIFY2(!decoded.isNull(), qPrintable(reader.errorString()));
        // The round trip through QPixmap gives the expected image the same kind of conversion that
        // the program's picture goes through. Comparing the reader's image directly could fail on
        // the pixel format alone.
        const QImage expected = QPixmap::fromImage(decoded).toImage();
        const QImage shown = ProgramPicture(path).toImage();
        // Size and format are compared first so that a failure names the property that differs.
        QCOMPARE(shown.size(), expected.size());
        QCOMPARE(shown.format(), expected.format());
        QCOMPARE(shown, expected);
    }
};

ROLLVANE_TEST_MAIN(TestReadyPictures)
#include "tst_readypictures.moc"
