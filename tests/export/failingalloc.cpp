// Loaded into the program with LD_PRELOAD by the output tests: makes FFmpeg's
// allocations named in ROLLVANE_FAILING_ALLOCATIONS ("av_frame_get_buffer,sws_getContext")
// fail, as they do when memory runs out, and every picture (QImage) of at least
// ROLLVANE_FAILING_IMAGES pixels come out null, as Qt makes it when its allocation fails;
// every other call is passed on. Nothing of it is in the program itself.

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>

namespace {
bool Failing(const char* name) {
    const char* list = std::getenv("ROLLVANE_FAILING_ALLOCATIONS");
    const std::size_t length = std::strlen(name);
    for (const char* p = list; p && *p;) {
        const char* end = std::strchr(p, ',');
        const std::size_t n = end ? std::size_t(end - p) : std::strlen(p);
        if (n == length && std::strncmp(p, name, n) == 0)
            return true;
        p = end ? end + 1 : nullptr;
    }
    return false;
}

bool FailingImage(long long pixels) {
    const char* least = std::getenv("ROLLVANE_FAILING_IMAGES");
    return least && pixels >= std::atoll(least);
}

template <typename F> F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
} // namespace

// Enumerations are passed as int and structures by pointer: the calls' own ABI.
extern "C" {

void* av_frame_alloc() {
    if (Failing("av_frame_alloc"))
        return nullptr;
    return Real<void* (*)()>("av_frame_alloc")();
}

int av_frame_get_buffer(void* frame, int align) {
    if (Failing("av_frame_get_buffer"))
        return -ENOMEM;
    return Real<int (*)(void*, int)>("av_frame_get_buffer")(frame, align);
}

void* av_packet_alloc() {
    if (Failing("av_packet_alloc"))
        return nullptr;
    return Real<void* (*)()>("av_packet_alloc")();
}

void* avcodec_alloc_context3(const void* codec) {
    if (Failing("avcodec_alloc_context3"))
        return nullptr;
    return Real<void* (*)(const void*)>("avcodec_alloc_context3")(codec);
}

void* avformat_new_stream(void* context, const void* codec) {
    if (Failing("avformat_new_stream"))
        return nullptr;
    return Real<void* (*)(void*, const void*)>("avformat_new_stream")(context, codec);
}

void* avio_alloc_context(unsigned char* buffer, int size, int write, void* opaque, void* read,
                         void* writePacket, void* seek) {
    if (Failing("avio_alloc_context"))
        return nullptr;
    return Real<void* (*)(unsigned char*, int, int, void*, void*, void*, void*)>(
        "avio_alloc_context")(buffer, size, write, opaque, read, writePacket, seek);
}

void* sws_getContext(int srcW, int srcH, int srcFormat, int dstW, int dstH, int dstFormat,
                     int flags, void* srcFilter, void* dstFilter, const double* param) {
    if (Failing("sws_getContext"))
        return nullptr;
    return Real<void* (*)(int, int, int, int, int, int, int, void*, void*, const double*)>(
        "sws_getContext")(srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter,
                          param);
}

int av_samples_alloc_array_and_samples(uint8_t*** data, int* linesize, int channels, int samples,
                                       int format, int align) {
    if (Failing("av_samples_alloc_array_and_samples"))
        return -ENOMEM;
    return Real<int (*)(uint8_t***, int*, int, int, int, int)>(
        "av_samples_alloc_array_and_samples")(data, linesize, channels, samples, format, align);
}

// Its buffer of resampled sound grows as samples are written: a growth that fails writes
// none of them.
int av_audio_fifo_write(void* fifo, void** data, int samples) {
    if (Failing("av_audio_fifo_write"))
        return -ENOMEM;
    return Real<int (*)(void*, void**, int)>("av_audio_fifo_write")(fifo, data, samples);
}

// QImage::QImage(), QImage::QImage(const QSize&, Format), QImage::QImage(int, int, Format):
// the complete-object constructors, by their mangled names.
void _ZN6QImageC1Ev(void* image);

void _ZN6QImageC1ERK5QSizeNS_6FormatE(void* image, const int* size, int format) {
    if (FailingImage(static_cast<long long>(size[0]) * size[1]))
        return _ZN6QImageC1Ev(image);
    Real<void (*)(void*, const int*, int)>("_ZN6QImageC1ERK5QSizeNS_6FormatE")(image, size, format);
}

void _ZN6QImageC1EiiNS_6FormatE(void* image, int width, int height, int format) {
    if (FailingImage(static_cast<long long>(width) * height))
        return _ZN6QImageC1Ev(image);
    Real<void (*)(void*, int, int, int)>("_ZN6QImageC1EiiNS_6FormatE")(image, width, height,
                                                                       format);
}
}
