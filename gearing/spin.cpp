#include "spin.h"

#include <algorithm>

#include "numbers.h"

namespace korvanti {

std::optional<std::int32_t> SpinStep(std::string_view fieldText, std::int32_t& position,
                                     const SpinRange& range, int direction) {
    std::int64_t current = position;
    try {
        current = ReadWhole(fieldText);
    } catch (const Failure&) {
        // A field without a whole number steps from where the arrows last stood.
    }
    const std::int64_t next = std::clamp<std::int64_t>(
        current + std::int64_t(direction) * range.step, range.minimum, range.maximum);
    // The arrows stand at the field's number also where they cannot move on from it.
    position = std::int32_t(next);
    if (next == current) return std::nullopt;
    return position;
}

}  // namespace korvanti
