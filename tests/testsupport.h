#pragma once
// Helpers every test program shares.

#include <QString>
#include <QTest>

namespace rollvane::test {

// Gives the test process a private runtime folder (mode 700) and the offscreen platform
// unless one was chosen. Call before QApplication is created.
void PrepareTestEnvironment();

// The source tree (for fixtures).
QString SourceDir();

} // namespace rollvane::test

// QTEST_MAIN with the program's own set-up: environment, Fusion, fonts.
#define ROLLVANE_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char** argv) {                                                              \
        rollvane::test::PrepareTestEnvironment();                                                  \
        QApplication app(argc, argv);                                                              \
        rollvane::test::PrepareTestApplication(app);                                               \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

class QApplication;
namespace rollvane::test {
void PrepareTestApplication(QApplication& app);
}
