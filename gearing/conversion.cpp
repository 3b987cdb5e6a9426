/*
 * Parses each input text, does one extended-precision operation and formats the result; Convert
 * does this once in each direction with the same factor.
 */
#include "conversion.h"

namespace korvanti {

namespace {
// Caps the significant digits, so with a comma separator 1234.567 gives "1234,60", and 123456,
// with six digits before the separator, gives "1,2346E5".
constexpr int kPrecision = 5;
constexpr int kDecimals = 2;
}  // namespace

std::string DividedByFactor(std::string_view input, Extended factor, const NumberFormat& format) {
    return FormatFixed(Div(ReadDecimal(input, format), factor), kPrecision, kDecimals, format);
}

std::string TimesFactor(std::string_view input, Extended factor, const NumberFormat& format) {
    return FormatFixed(Mul(ReadDecimal(input, format), factor), kPrecision, kDecimals, format);
}

void Convert(ConverterFields& fields, Extended factor, const NumberFormat& format) {
    const std::string first = fields.Text(ConverterField::FirstInput);
    const std::string second = fields.Text(ConverterField::SecondInput);
    // Spaces alone do not count as empty: they pass here and make ReadDecimal throw.
    if (first.empty() || second.empty()) return;
    fields.SetText(ConverterField::FirstResult, DividedByFactor(first, factor, format));
    fields.SetText(ConverterField::SecondResult, TimesFactor(second, factor, format));
}

}  // namespace korvanti
