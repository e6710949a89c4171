#include "player/framelog.h"

#include <QByteArray>

#include <cstdio>

namespace rollvane::framelog {

namespace {
std::FILE* Open() {
    const QByteArray path = qgetenv("ROLLVANE_FRAME_LOG");
    if (path.isEmpty())
        return nullptr;
    std::FILE* file = std::fopen(path.constData(), "w");
    // Line by line, so a reader sees every frame while the program runs.
    if (file)
        std::setvbuf(file, nullptr, _IOLBF, 0);
    return file;
}

std::FILE* File() {
    static std::FILE* const file = Open();
    return file;
}
} // namespace

bool Enabled() {
    return File() != nullptr;
}

void Record(qint64 nanoseconds, int rollTopRow) {
    if (std::FILE* file = File())
        std::fprintf(file, "%lld %d\n", static_cast<long long>(nanoseconds), rollTopRow);
}

} // namespace rollvane::framelog
