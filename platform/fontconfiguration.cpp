#include "platform/fontconfiguration.h"

#include <fontconfig/fontconfig.h>

#include <clocale>
#include <cstdlib>

namespace rollvane {

namespace {
// fontconfig reads the environment as it loads; the environment must not change while it
// does. Qt's X11 and Wayland plugins each remove one variable while they start: the
// launcher's startup notification. When either is present, the configuration is read
// after the application object has been made, as without this reader.
bool EnvironmentStaysAsItIs() {
    return std::getenv("DESKTOP_STARTUP_ID") == nullptr &&
           std::getenv("XDG_ACTIVATION_TOKEN") == nullptr;
}
} // namespace

FontConfigurationReader::FontConfigurationReader() {
    if (!EnvironmentStaysAsItIs())
        return;
    // The locale first, as the application object sets it (it sets the same one again,
    // which puts the same data in place): the configuration's numbers are read in it, and
    // the locale must not change while the thread reads them.
    std::setlocale(LC_ALL, "");
    thread_ = std::thread([] { FcInit(); });
    started_ = true;
}

FontConfigurationReader::~FontConfigurationReader() {
    wait();
}

void FontConfigurationReader::wait() {
    if (thread_.joinable())
        thread_.join();
}

} // namespace rollvane
