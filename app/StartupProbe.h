// A measuring point for start-up benchmarks, built only with KORVANTI_STARTUP_PROBE: at the main
// window's first paint the process writes monotonic timestamps to standard error and ends.
// Otherwise the call compiles to nothing.
#pragma once

namespace korvanti::ui {

#ifdef KORVANTI_STARTUP_PROBE
// Call once, right after the application object exists. With KORVANTI_PROBE_UNTIL=notice in the
// environment the process ends when the start-up notice closes instead.
void InstallStartupProbe();
#else
inline void InstallStartupProbe() {}
#endif

}  // namespace korvanti::ui
