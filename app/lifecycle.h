// Ending the program. Qt drops a quit requested while no event loop runs (during the start-up
// notice, say), so the request is also remembered for the start to honour.
#pragma once

namespace korvanti::ui {

void RequestQuit();
bool QuitRequested();
// For tests, which run many windows in one process.
void ResetQuitRequest();

}  // namespace korvanti::ui
