/*
 * The flag is process-wide and, once set, stays set until ResetQuitRequest clears it.
 */
#include "lifecycle.h"

#include <QCoreApplication>

namespace korvanti::ui {

namespace {
bool quitRequested = false;
}

void RequestQuit() {
    quitRequested = true;
    QCoreApplication::quit();
}

bool QuitRequested() {
    return quitRequested;
}

void ResetQuitRequest() {
    quitRequested = false;
}

}  // namespace korvanti::ui
