#pragma once
// Helpers every test program shares.

#include <QString>
#include <QTest>

namespace rollvane::test {

// Gives the test process a private runtime folder (mode 700), the offscreen platform
// unless one was chosen, and point sizes at 96 dots per inch. Call before the
// application object is created.
void PrepareTestEnvironment();

// The source tree (for fixtures).
QString SourceDir();

// Whether the run is CI's, where a missing dependency is a failure and never a skip.
bool UnderCi();

} // namespace rollvane::test

// A test that needs something the machine may lack: under CI the test fails, elsewhere
// it is skipped with the reason (CTest reports it as skipped, not passed).
#define ROLLVANE_REQUIRE(condition, reason)                                                        \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            if (rollvane::test::UnderCi())                                                         \
                QFAIL(qPrintable(QStringLiteral("missing under CI: ") + (reason)));                \
            QSKIP(qPrintable(QStringLiteral("missing: ") + (reason)));                             \
        }                                                                                          \
    } while (false)

// QTEST_MAIN for the core's tests: no widgets. The model needs only a core application;
// whatever lays out text needs fonts, which come with a GUI application.
#define ROLLVANE_CORE_TEST_MAIN(TestObject)                                                        \
    int main(int argc, char** argv) {                                                              \
        rollvane::test::PrepareTestEnvironment();                                                  \
        QCoreApplication app(argc, argv);                                                          \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
#define ROLLVANE_GUI_TEST_MAIN(TestObject)                                                         \
    int main(int argc, char** argv) {                                                              \
        rollvane::test::PrepareTestEnvironment();                                                  \
        QGuiApplication app(argc, argv);                                                           \
        rollvane::InstallFontSubstitutions();                                                      \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

// QTEST_MAIN with the program's own set-up: environment, Fusion, fonts.
#define ROLLVANE_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char** argv) {                                                              \
        rollvane::test::PrepareWidgetTestEnvironment();                                            \
        QApplication app(argc, argv);                                                              \
        rollvane::test::PrepareTestApplication(app);                                               \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

class QApplication;
namespace rollvane {
void InstallFontSubstitutions();
namespace test {
// The widget tests' set-up: the above and the program's own environment.
void PrepareWidgetTestEnvironment();
void PrepareTestApplication(QApplication& app);
} // namespace test
} // namespace rollvane
