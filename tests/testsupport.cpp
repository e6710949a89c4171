#include "tests/testsupport.h"

#include "platform/platform.h"
#include "platform/soundmodule.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace rollvane::test {

void PrepareTestEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    rollvane::PrepareEnvironment();
    // The program never loads a module from a build tree; its tests take this one's.
    rollvane::UseSoundModuleAt(QStringLiteral(ROLLVANE_SOUND_MODULE_BUILT));
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        static QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/rollvane-rt-XXXXXX"));
        ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
}

void PrepareTestApplication(QApplication& app) {
    rollvane::PrepareApplication(app);
}

QString SourceDir() {
    const QString fromEnv = qEnvironmentVariable("ROLLVANE_SOURCE_DIR");
    return fromEnv.isEmpty() ? QStringLiteral(ROLLVANE_SOURCE_DIR_FALLBACK) : fromEnv;
}

} // namespace rollvane::test
