/*
 * The target must bring its own scheme, such as mailto:, as QUrl adds none.
 */
#include "links.h"

#include <QDesktopServices>
#include <QUrl>

namespace korvanti::ui {
void OpenLink(const QString& target) {
    QDesktopServices::openUrl(QUrl(target));
}
}  // namespace korvanti::ui
