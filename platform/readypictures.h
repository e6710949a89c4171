#pragma once
// The pictures the editor shows at once, decoded when the program is built: the first
// paint then waits for no PNG reader (libpng, zlib, and Qt's look through its image
// plugins, about 1.5 ms and 0.2 MiB). The rest are read from their PNG when first shown.
// Made by make_ready_pictures.cpp from the same files the resources hold.

namespace rollvane {

struct ReadyPicture {
    const char* resourcePath; // as ProgramPicture() is asked for it
    int width;
    int height;
    const unsigned int* pixels; // QImage::Format_ARGB32, line after line
};

extern const ReadyPicture ReadyPictures[];
extern const int ReadyPictureCount;

} // namespace rollvane
