// The two-way unit converters: two inputs, one factor, two results.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "numbers.h"

namespace korvanti {

// The extended values nearest to the decimal factors. Double factors would show 5 mph as
// 8,04 km/h instead of 8,05.
inline constexpr Extended kPsPerKw = 1.36L;
inline constexpr Extended kKmhPerMph = 1.609L;

// A converter's result text: the input read as a decimal, divided by (or multiplied by) the
// factor in extended precision, written with precision 5 and 2 decimals.
std::string DividedByFactor(std::string_view input, Extended factor, const NumberFormat& format);
std::string TimesFactor(std::string_view input, Extended factor, const NumberFormat& format);

enum class ConverterField : std::size_t {
    FirstInput,
    SecondInput,
    FirstResult,
    SecondResult,
    Count
};

// A converter window as the core sees it.
class ConverterFields {
  public:
    virtual ~ConverterFields() = default;
    virtual std::string Text(ConverterField field) const = 0;
    virtual void SetText(ConverterField field, std::string_view text) = 0;
};

// The same texts without a window: both inputs "50", both results empty.
class ConverterRecord final : public ConverterFields {
  public:
    std::string Text(ConverterField field) const override { return texts[std::size_t(field)]; }
    void SetText(ConverterField field, std::string_view text) override {
        texts[std::size_t(field)] = text;
    }

    std::array<std::string, std::size_t(ConverterField::Count)> texts{"50", "50", "", ""};
};

// Both conversions from the current inputs: the first input divided by the factor into the first
// result, then the second multiplied into the second. An empty input stops before anything is
// written; a failure throws at the failing input, so a good first input has already been shown.
void Convert(ConverterFields& fields, Extended factor, const NumberFormat& format);

}  // namespace korvanti
