// Loads the system's font configuration on a helper thread while the application object connects
// to the display. Both take several milliseconds; done one after the other, they delay the main
// window's first picture, since its first label needs the configuration.
#pragma once

#include <thread>

namespace korvanti::ui {

class FontPreload {
  public:
    // Starts the loading, where the platform's font configuration library is present.
    FontPreload();
    // Waits for it, if Wait was not called.
    ~FontPreload();
    FontPreload(const FontPreload&) = delete;
    FontPreload& operator=(const FontPreload&) = delete;

    // Waits until the configuration is loaded. Call before the first window is made, so that the
    // GUI thread does not load it a second time alongside.
    void Wait();

  private:
    std::thread thread_;
};

}  // namespace korvanti::ui
