// Hands a mail link or a web address to the desktop; its answer is not examined.
#pragma once

#include <QString>

namespace korvanti::ui {
void OpenLink(const QString& target);
}
