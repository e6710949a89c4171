#pragma once
// What the export module gives the program. The export and FFmpeg's libraries live in a
// module loaded the first time a video is exported or checked, so that opening the editor
// loads none of them. Plain functions and types of the export's own headers only.

#include "export/exporter.h"

#include <QStringList>

#include <atomic>
#include <cstdio>
#include <functional>

namespace rollvane {

struct Script;

struct ExportModuleApi {
    int version;
    // rollvane --export ... and rollvane --check ...: the exit status.
    int (*exportCommand)(const QStringList& arguments);
    int (*checkCommand)(const QStringList& arguments);
    // CheckExport and RunExport (see export/exporter.h).
    ResultOf<ExportCheck> (*checkExport)(const Script& script, const ExportSettings& settings);
    ResultOf<ExportCheck> (*runExport)(const Script& script, const ExportSettings& settings,
                                       const std::function<void(const ExportProgress&)>& progress,
                                       const std::atomic<bool>* cancel);
    // The delivery check of frames of these settings (export/deliverycheck.h): its list,
    // one line a finding, or what kept it from being made.
    QString (*deliveryText)(const Script& script, const ExportSettings& settings);
    // The same list written to `stream` as terminal lines; nothing when the check cannot
    // be made.
    void (*printDelivery)(const Script& script, const ExportSettings& settings, FILE* stream);
};
constexpr int ExportModuleVersion = 2;
#define ROLLVANE_EXPORT_MODULE_ENTRY "rollvane_export_module"

} // namespace rollvane
