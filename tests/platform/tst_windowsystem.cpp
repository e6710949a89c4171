// The choice of window system and what the window manager is told about each window.

#include "platform/platform.h"
#include "platform/windowsystem.h"
#include "tests/testsupport.h"

#include <QApplication>

using namespace rollvane;

// Qt Test passes row values through QVariant, so the hints need a metatype to stand in a column.
// The macro has to be at global scope and ahead of the addColumn<MotifHints>() call.
Q_DECLARE_METATYPE(rollvane::MotifHints)

class TestWindowSystem : public QObject {
    Q_OBJECT
private slots:
    void windowSystemChoice_data();
    void windowSystemChoice();
    void keepAbove_data();
    void keepAbove();
    void motifHints_data();
    void motifHints();
    void caption_data();
    void caption();
};

void TestWindowSystem::windowSystemChoice_data() {
    QTest::addColumn<QByteArray>("qpaPlatform");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<bool>("platformArgument");
    QTest::addColumn<QByteArray>("chosen");
    // The one row that expects xcb: qpaPlatform is empty, no platform argument was given, and both
    // display values are set. Each row below changes at least one of these conditions and expects
    // an empty result.
    QTest::newRow("Wayland session with XWayland")
        << QByteArray() << QByteArray("wayland-0") << QByteArray(":0") << false
        << QByteArray("xcb");
    QTest::newRow("user chose Wayland") << QByteArray("wayland") << QByteArray("wayland-0")
                                        << QByteArray(":0") << false << QByteArray();
    QTest::newRow("user chose by -platform")
        << QByteArray() << QByteArray("wayland-0") << QByteArray(":0") << true << QByteArray();
    QTest::newRow("user chose offscreen") << QByteArray("offscreen") << QByteArray("wayland-0")
                                          << QByteArray(":0") << false << QByteArray();
    // A Wayland display alone is not enough: with display empty there is no X server for xcb to
    // connect to.
    QTest::newRow("Wayland without XWayland")
        << QByteArray() << QByteArray("wayland-0") << QByteArray() << false << QByteArray();
    QTest::newRow("X11 session") << QByteArray() << QByteArray() << QByteArray(":1") << false
                                 << QByteArray();
    QTest::newRow("no display at all")
        << QByteArray() << QByteArray() << QByteArray() << false << QByteArray();
}

void TestWindowSystem::windowSystemChoice() {
    QFETCH(QByteArray, qpaPlatform);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, display);
    QFETCH(bool, platformArgument);
    QFETCH(QByteArray, chosen);
    QCOMPARE(ChooseWindowSystem(qpaPlatform, waylandDisplay, display, platformArgument), chosen);
}

void TestWindowSystem::keepAbove_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("available");
    QTest::newRow("X11") << QStringLiteral("xcb") << true;
    QTest::newRow("Wayland") << QStringLiteral("wayland") << false;
    // The plain name and its EGL variant are both refused, so an exact comparison with "wayland"
    // would fail this row.
    QTest::newRow("Wayland with EGL") << QStringLiteral("wayland-egl") << false;
    QTest::newRow("offscreen") << QStringLiteral("offscreen") << true;
}

void TestWindowSystem::keepAbove() {
    QFETCH(QString, platform);
    QFETCH(bool, available);
    QCOMPARE(KeepAboveAvailable(platform), available);
}

void TestWindowSystem::motifHints_data() {
    using namespace mwm;
    // The flags travel as an int and are turned back into Qt::WindowFlags in motifHints().
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("fixedSize");
    QTest::addColumn<bool>("written");
    QTest::addColumn<MotifHints>("hints");
    // CustomizeWindowHint switches off Qt's default title-bar hints, so the title is the only part
    // asked for and the rows below can add others one by one.
    const int titleOnly = int(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The editor and the settings: a title, no menu, no buttons, moved but not resized.
    QTest::newRow("fixed dialog frame")
        << titleOnly << true << true
        << MotifHints{HintFunctions | HintDecorations, FuncMove, DecorBorder | DecorTitle};
    // Staying on top has no bit in these hints, so the result equals that of the row above.
    QTest::newRow("kept above") << (titleOnly | int(Qt::WindowStaysOnTopHint)) << true << true
                                << MotifHints{HintFunctions | HintDecorations, FuncMove,
                                              DecorBorder | DecorTitle};
    // The help windows offer a close button.
    QTest::newRow("with a close button")
        << (titleOnly | int(Qt::WindowCloseButtonHint)) << true << true
        << MotifHints{HintFunctions | HintDecorations, FuncMove | FuncClose,
                      DecorBorder | DecorTitle};
    // Without a fixed size both resize bits appear: the function that permits resizing and the
    // handle that is drawn for it.
    QTest::newRow("resizable") << titleOnly << false << true
                               << MotifHints{HintFunctions | HintDecorations, FuncMove | FuncResize,
                                             DecorBorder | DecorTitle | DecorResizeHandle};
    // The system menu adds only a decoration, DecorMenu, while minimising adds both a function and
    // a decoration.
    QTest::newRow("menu and minimise")
        << (titleOnly | int(Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint)) << true
        << true
        << MotifHints{HintFunctions | HintDecorations, FuncMove | FuncMinimize,
                      DecorBorder | DecorTitle | DecorMenu | DecorMinimize};
    // Qt's own hints stay on the frameless windows and on ordinary ones (message boxes).
    QTest::newRow("frameless") << int(Qt::Window | Qt::FramelessWindowHint) << true << false
                               << MotifHints{};
    QTest::newRow("ordinary window") << int(Qt::Window) << false << false << MotifHints{};
    // The customise and title hints are those of titleOnly, so only the window type differs.
    // Qt::Tool contains the Qt::Window bit, so testing for that bit alone would take this for an
    // ordinary window and fail the row.
    QTest::newRow("tool window") << int(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
                                 << true << false << MotifHints{};
}

void TestWindowSystem::motifHints() {
    QFETCH(int, flags);
    QFETCH(bool, fixedSize);
    QFETCH(bool, written);
    QFETCH(MotifHints, hints);
    const std::optional<MotifHints> got = MotifHintsFor(Qt::WindowFlags(flags), fixedSize);
    // A mismatch here leaves the test function, so the dereferences below run only on a filled
    // optional. Rows with written false carry an empty MotifHints that is not compared.
    QCOMPARE(got.has_value(), written);
    if (written) {
        QCOMPARE(got->flags, hints.flags);
        QCOMPARE(got->functions, hints.functions);
        QCOMPARE(got->decorations, hints.decorations);
    }
}

void TestWindowSystem::caption_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("caption");
    const int framed = int(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QTest::newRow("editor") << QStringLiteral("Set-Up") << framed << QStringLiteral("Set-Up");
    // Spaces are the caption's own.
    QTest::newRow("leading and double spaces")
        << QStringLiteral(" Help  (Concept)") << framed << QStringLiteral(" Help  (Concept)");
    // The title is set, but the frameless flag drops it. QString treats null and empty as equal
    // when compared, so either result passes.
    QTest::newRow("frameless has none")
        << QStringLiteral("scroll") << int(Qt::Window | Qt::FramelessWindowHint) << QString();
    QTest::newRow("empty stays empty") << QString() << framed << QString();
}

void TestWindowSystem::caption() {
    QFETCH(QString, title);
    QFETCH(int, flags);
    QFETCH(QString, caption);
    QCOMPARE(CaptionFor(title, Qt::WindowFlags(flags)), caption);
}

ROLLVANE_TEST_MAIN(TestWindowSystem)
#include "tst_windowsystem.moc"
