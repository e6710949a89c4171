#include "tests/testsupport.h"

#include "platform/platform.h"

#include <QApplication>

namespace rollvane::test {

void PrepareWidgetTestEnvironment() {
    PrepareTestEnvironment();
    rollvane::PrepareEnvironment();
}

void PrepareTestApplication(QApplication& app) {
    rollvane::PrepareApplication(app);
}

} // namespace rollvane::test
