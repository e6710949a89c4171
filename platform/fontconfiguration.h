#pragma once
// The system's font configuration (fontconfig's files in /etc/fonts and its caches) read
// on a thread of its own while the application connects to the display, so that the first
// window with text does not wait for it: 6 to 10 ms on the development machine, as long as
// the whole of Qt's own start-up beside it.
//
// fontconfig keeps one configuration per process, made by whichever caller asks first;
// Qt's font database, which asks later, then finds it made.

#include <thread>

namespace rollvane {

class FontConfigurationReader {
public:
    // Starts reading, unless doing so beside Qt's start-up could race with it (see the
    // .cpp); then Qt reads it itself later, as it always did.
    FontConfigurationReader();
    ~FontConfigurationReader();
    FontConfigurationReader(const FontConfigurationReader&) = delete;
    FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

    // Waits until the configuration has been read. Call it before anything asks for a
    // font: as soon as the application object has been made.
    void wait();
    // Whether this reader started a thread (for the tests).
    bool readInBackground() const { return started_; }

private:
    std::thread thread_;
    bool started_ = false;
};

} // namespace rollvane
