// The message of the failure a call throws, or an empty text when it throws none.
#pragma once

#include <QString>

#include "gearing/numbers.h"

namespace korvanti::testing {

template <class Call>
QString FailureOf(Call&& call) {
    try {
        call();
    } catch (const Failure& failure) {
        return QString::fromUtf8(failure.what());
    }
    return {};
}

}  // namespace korvanti::testing
