// The export module's entry: the export and its commands, for the program to call.

#include "export/exportmodule.h"

#include "app/checkcommand.h"
#include "app/exportcommand.h"

namespace {
rollvane::ExportResult
RunExportThrough(const rollvane::Script& script, const rollvane::ExportSettings& settings,
                 const std::function<void(const rollvane::ExportProgress&)>& progress,
                 const std::atomic<bool>* cancel) {
    return rollvane::RunExport(script, settings, progress, cancel);
}
} // namespace

extern "C" Q_DECL_EXPORT const rollvane::ExportModuleApi* rollvane_export_module() {
    static const rollvane::ExportModuleApi api = {
        rollvane::ExportModuleVersion, rollvane::RunExportCommand, rollvane::RunCheckCommand,
        rollvane::CheckExport, RunExportThrough};
    return &api;
}
