// Every handler that runs the program's own code (a control's, a menu entry's, the clock's) runs
// through this guard, so no exception crosses Qt code.
#pragma once

#include <QString>
#include <exception>
#include <utility>

#include "app/failure.h"
#include "gearing/numbers.h"

namespace korvanti::ui {

// Runs `handler`; a failure goes to the central handler. Returns whether it ran to its end.
template <class Handler>
bool Guarded(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const Failure& failure) {
        HandleFailure(QString::fromStdString(failure.Message()));
    } catch (const std::exception& failure) {
        HandleFailure(QString::fromUtf8(failure.what()));
    } catch (...) {
        HandleFailure(QStringLiteral("Unbekannter Fehler"));
    }
    return false;
}

}  // namespace korvanti::ui
