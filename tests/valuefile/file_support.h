// Small helpers shared by the value-file tests.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

#include "gearing/numbers.h"

namespace korvanti::testing {

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll();
}

// The message of the Failure that `action` throws.
inline QString MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Failure& failure) {
        return QString::fromUtf8(failure.what());
    }
    return "<no failure>";
}

}  // namespace korvanti::testing
