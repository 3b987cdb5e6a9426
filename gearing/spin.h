// The stepping rule of the up-down arrows bound to an edit field.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvanti {

struct SpinRange {
    std::int32_t minimum = 0;
    std::int32_t maximum = 100;
    std::int32_t step = 1;
};

// One step up (direction +1) or down (-1) from the field's whole number, or from the last
// position where the field holds none; clamped into the range without wrap-around. Returns the
// value to write, or nothing when the value would stay as it is. Either way `position` becomes
// where the arrows stand afterwards.
std::optional<std::int32_t> SpinStep(std::string_view fieldText, std::int32_t& position,
                                     const SpinRange& range, int direction);

}  // namespace korvanti
