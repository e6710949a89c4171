#pragma once
// The export and the presentation modules, loaded on first use (see modulelibrary.h).

#include <QString>

namespace rollvane {

struct ExportModuleApi;
struct PresentModuleApi;

// The module's functions, loading it on first use; null when it cannot be loaded (the
// reason is written once to standard error).
const ExportModuleApi* ExportModule();
const PresentModuleApi* PresentModule();

// Load the module from `path` alone. For tests; call before the module's first use.
void UseExportModuleAt(const QString& path);
void UsePresentModuleAt(const QString& path);

} // namespace rollvane
