// The export module's entry: the export and its commands, for the program to call.

#include "export/exportmodule.h"

#include "app/checkcommand.h"
#include "app/exportcommand.h"
#include "export/deliverycheck.h"
#include "export/ffmpeglog.h"

namespace {
// Has the exact type of the table's runExport pointer; `progress` and `cancel` go on to RunExport
// as given, and its result comes back unchanged.
rollvane::ResultOf<rollvane::ExportCheck>
RunExportThrough(const rollvane::Script& script, const rollvane::ExportSettings& settings,
                 const std::function<void(const rollvane::ExportProgress&)>& progress,
                 const std::atomic<bool>* cancel) {
    return rollvane::RunExport(script, settings, progress, cancel);
}

// Both outcomes become plain text: the findings joined by line feeds, with none after the last, or
// the error. The caller cannot tell which by type.
QString DeliveryText(const rollvane::Script& script, const rollvane::ExportSettings& settings) {
    const rollvane::ResultOf<rollvane::DeliveryReport> report =
        rollvane::CheckDelivery(script, settings);
    return report ? report->lines().join(QLatin1Char('\n')) : report.error();
}

// A failed check prints nothing and drops its reason; DeliveryText returns that reason.
void PrintDelivery(const rollvane::Script& script, const rollvane::ExportSettings& settings,
                   FILE* stream) {
    if (const rollvane::ResultOf<rollvane::DeliveryReport> report =
            rollvane::CheckDelivery(script, settings))
        rollvane::PrintDeliveryReport(*report, stream);
}
} // namespace

// C linkage keeps the symbol unmangled, equal to ROLLVANE_EXPORT_MODULE_ENTRY, so the two change
// together.
extern "C" Q_DECL_EXPORT const rollvane::ExportModuleApi* rollvane_export_module() {
    // Before the module's first step (probing a sound file already logs).
    rollvane::SilenceFfmpegLog();
    // Filled by position, in the order of ExportModuleApi's fields: the two commands share a type,
    // so swapping them would still compile. Static, because the caller keeps a pointer to it.
    static const rollvane::ExportModuleApi api = {rollvane::ExportModuleVersion,
                                                  rollvane::RunExportCommand,
                                                  rollvane::RunCheckCommand,
                                                  rollvane::CheckExport,
                                                  RunExportThrough,
                                                  DeliveryText,
                                                  PrintDelivery};
    return &api;
}
