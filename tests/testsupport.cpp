/*
 * Fills in environment defaults for a test process, leaving non-empty values alone, and reads the
 * variables that steer a run.
 */
#include "tests/testsupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace rollvane::test {

void PrepareTestEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "96");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Static, so the folder lasts until exit; a local would delete it on return, leaving the
        // variable naming nothing.
        static QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/rollvane-rt-XXXXXX"));
        ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
}

QString SourceDir() {
    const QString fromEnv = qEnvironmentVariable("ROLLVANE_SOURCE_DIR");
    return fromEnv.isEmpty() ? QStringLiteral(ROLLVANE_SOURCE_DIR_FALLBACK) : fromEnv;
}

bool UnderCi() {
    // Exact match: CI=1 or CI=True does not count.
    return qEnvironmentVariable("CI") == QStringLiteral("true");
}

} // namespace rollvane::test
