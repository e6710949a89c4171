/*
 * Gives typed access to the export and presentation modules through the shared loader. The loader
 * files both the path chosen for tests and the loaded table under the module's file name, so each
 * pair of functions here takes that name from one place.
 */
#include "platform/modules.h"

#include "export/exportmodule.h"
#include "platform/modulelibrary.h"
#include "present/presentmodule.h"

#include <QCoreApplication>

namespace rollvane {

namespace {
const QString& exportModuleName() {
    static const QString name = QStringLiteral("librollvane_export.so");
    return name;
}
const QString& presentModuleName() {
    static const QString name = QStringLiteral("librollvane_present.so");
    return name;
}
} // namespace

const ExportModuleApi* ExportModule() {
    // LoadModule returns a table only if its leading int equals the version passed, which is what
    // this cast relies on.
    return static_cast<const ExportModuleApi*>(LoadModule(
        exportModuleName(), ROLLVANE_EXPORT_MODULE_ENTRY, ExportModuleVersion,
        QCoreApplication::translate("rollvane::ModuleLibrary", "the export module"), QString()));
}

const PresentModuleApi* PresentModule() {
    return static_cast<const PresentModuleApi*>(LoadModule(
        presentModuleName(), ROLLVANE_PRESENT_MODULE_ENTRY, PresentModuleVersion,
        QCoreApplication::translate("rollvane::ModuleLibrary", "the presentation module"),
        QString()));
}

void UseExportModuleAt(const QString& path) {
    UseModuleAt(exportModuleName(), path);
}

void UsePresentModuleAt(const QString& path) {
    UseModuleAt(presentModuleName(), path);
}

} // namespace rollvane
