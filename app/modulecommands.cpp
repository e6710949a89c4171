// The commands whose code lives in the export and the presentation modules: the program
// loads the module and hands it the command line.

#include "app/checkcommand.h"
#include "app/exportcommand.h"
#include "app/presentcommand.h"
#include "export/exportmodule.h"
#include "export/framememory.h"
#include "platform/modules.h"
#include "present/presentmodule.h"

namespace rollvane {

void PrepareExportProcess() {
    ReturnFreedFramesToTheSystem();
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

int RunExportCommand(const QStringList& arguments) {
    const ExportModuleApi* module = ExportModule();
    return module ? module->exportCommand(arguments) : 1;
}

int RunCheckCommand(const QStringList& arguments) {
    const ExportModuleApi* module = ExportModule();
    return module ? module->checkCommand(arguments) : 1;
}

int RunPresentCommand(const QString& scriptPath, int screen, bool holdCard) {
    const PresentModuleApi* module = PresentModule();
    return module ? module->presentCommand(scriptPath, screen, holdCard) : 1;
}

} // namespace rollvane
