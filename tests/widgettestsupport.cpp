#include "tests/testsupport.h"

#include "platform/modules.h"
#include "platform/platform.h"
#include "platform/soundmodule.h"

#include <QApplication>

namespace rollvane::test {

void PrepareWidgetTestEnvironment() {
    PrepareTestEnvironment();
    rollvane::PrepareEnvironment();
    // The program never loads a module from a build tree; its tests take this one's.
    rollvane::UseSoundModuleAt(QStringLiteral(ROLLVANE_SOUND_MODULE_BUILT));
    rollvane::UseExportModuleAt(QStringLiteral(ROLLVANE_EXPORT_MODULE_BUILT));
    rollvane::UsePresentModuleAt(QStringLiteral(ROLLVANE_PRESENT_MODULE_BUILT));
}

void PrepareTestApplication(QApplication& app) {
    rollvane::PrepareApplication(app);
}

} // namespace rollvane::test
