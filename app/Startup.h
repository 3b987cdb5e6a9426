// The program's start: its five windows in their order, the start-up notice among them.
#pragma once

#include <functional>

#include "app/Info.h"

namespace korvanti::ui {

// Creates the main window and shows it, then the two converter windows and the comparison window
// (hidden, so that their menu entries already work during the notice), then the Info dialog, whose
// creation runs the start-up notice. beforeShow runs once the main window is built, right before
// it is shown: what the windows take from the start's other work. Returns false when the user
// ended the program during the notice: Qt drops a quit asked for before its event loop runs, so
// the caller must not start the loop then.
bool StartWindows(const CountdownWait& wait = BlockingWait,
                  const std::function<void()>& beforeShow = {});

// Destroys the windows; the main window owns the other four.
void EndWindows();

}  // namespace korvanti::ui
