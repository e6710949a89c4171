#include "export/ffmpeglog.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdarg>

namespace rollvane {

void SilenceFfmpegLog() {
    // The callback too, so that a level set later (by a library, or a test) brings none of
    // the lines back.
    av_log_set_callback([](void*, int, const char*, va_list) {});
    av_log_set_level(AV_LOG_QUIET);
}

} // namespace rollvane
