#pragma once
// The screens the presentation tests run on: under the offscreen platform two fake
// screens side by side (a laptop and a projector); under a real X server what it has.

#include "tests/testsupport.h"

#include <QDir>
#include <QFile>

namespace rollvane::test {

// Call before the application is made.
inline void UseTwoOffscreenScreens() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("offscreen"))
        return;
    static const QString path =
        QDir::tempPath() +
        QStringLiteral("/rollvane-screens-%1.json").arg(QCoreApplication::applicationPid());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(R"({"screens": [
 {"name": "Laptop", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
 {"name": "Projector", "x": 1024, "y": 0, "width": 1280, "height": 720, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
]})");
        file.close();
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
}

} // namespace rollvane::test
