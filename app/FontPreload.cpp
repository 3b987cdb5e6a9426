#include "FontPreload.h"

#include <dlfcn.h>

namespace korvanti::ui {

FontPreload::FontPreload() {
    // The library comes with Qt's GUI module on this platform, so it is found among the loaded
    // ones; it keeps the configuration for the whole process, whichever thread loads it.
    using Init = int (*)();
    if (const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit")))
        thread_ = std::thread(init);
}

FontPreload::~FontPreload() {
    Wait();
}

void FontPreload::Wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace korvanti::ui
