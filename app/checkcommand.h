#pragma once
// rollvane --check SCRIPT [--size WxH] [--fps RATE] [--duration S | --fit-sound]
// [--hold [S]] [--background ...]: the delivery check of a roll, without a display.

#include <QStringList>

#include <cstdio>

namespace rollvane {

struct DeliveryReport;

// Prints the check's list on standard output and returns the exit code: 0 when nothing
// is broken, 3 with warnings, 1 with one line "rollvane: SCRIPT: what was wrong" on
// standard error when the check cannot be made. Needs a QGuiApplication (the offscreen
// platform serves).
int RunCheckCommand(const QStringList& arguments);

// Writes the report's lines to `stream`, each as one escaped terminal line.
void PrintDeliveryReport(const DeliveryReport& report, FILE* stream);

} // namespace rollvane
