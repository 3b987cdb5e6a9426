#include "generalform.h"

#include <charconv>
#include <cmath>

namespace korvanti {

namespace {

constexpr int kSignificant = 15;

// Enough digits to hold the exact decimal expansion of any extended value (the smallest
// denormal has about 11,500 significant digits), so that a half at the 16th digit is a true
// half and not an artefact of an earlier rounding.
constexpr int kExactDigits = 11600;

// Three digits past the 15th, correctly rounded, decide the rounding at the 15th unless they
// are exactly 500: the exact value lies within half a unit of the last of them, so a tail
// above 500 is above a half and one below is below it.
constexpr int kQuickDigits = kSignificant + 3;

struct Decimal {
    std::string digits;  // the significant digits, first one non-zero
    int exponent = 0;    // of the first digit
};

// The magnitude rounded to `count` significant digits, ties to even.
Decimal Expansion(Extended magnitude, int count) {
    std::string buffer(std::size_t(count) + 16, '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, count - 1);
    Decimal decimal;
    decimal.digits.reserve(std::size_t(count));
    const char* p = buffer.data();
    for (; p != result.ptr && *p != 'e'; ++p)
        if (*p != '.') decimal.digits += *p;
    std::from_chars(p + 1 + (p[1] == '+'), result.ptr, decimal.exponent);
    return decimal;
}

// Enough digits of the magnitude to round it at the 15th exactly as its exact value would be.
Decimal DecidingDigits(Extended magnitude) {
    Decimal quick = Expansion(magnitude, kQuickDigits);
    if (quick.digits.compare(kSignificant, std::string::npos, "500") != 0) return quick;
    return Expansion(magnitude, kExactDigits);
}

// Rounds to kSignificant digits, halves away from zero, and drops trailing zeros.
Decimal Rounded(const Decimal& exact) {
    Decimal rounded{exact.digits.substr(0, kSignificant), exact.exponent};
    if (exact.digits.size() > std::size_t(kSignificant) && exact.digits[kSignificant] >= '5') {
        int k = kSignificant - 1;
        while (k >= 0 && rounded.digits[std::size_t(k)] == '9')
            rounded.digits[std::size_t(k--)] = '0';
        if (k >= 0) {
            ++rounded.digits[std::size_t(k)];
        } else {
            rounded.digits.insert(rounded.digits.begin(), '1');
            ++rounded.exponent;
        }
    }
    while (rounded.digits.size() > 1 && rounded.digits.back() == '0') rounded.digits.pop_back();
    return rounded;
}

}  // namespace

std::string FormatGeneral(Extended value, const NumberFormat& format) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";
    const Decimal number = Rounded(DecidingDigits(std::fabs(value)));
    const std::string& digits = number.digits;
    std::string text = value < 0 ? "-" : "";
    if (number.exponent >= kSignificant || number.exponent < -4) {
        text += digits[0];
        if (digits.size() > 1) text += format.decimalSeparator + digits.substr(1);
        return text + 'E' + WholeText(number.exponent);
    }
    if (number.exponent < 0) {
        text += '0' + format.decimalSeparator + std::string(std::size_t(-number.exponent - 1), '0');
        return text + digits;
    }
    const std::size_t before = std::size_t(number.exponent) + 1;
    if (digits.size() <= before) return text + digits + std::string(before - digits.size(), '0');
    return text + digits.substr(0, before) + format.decimalSeparator + digits.substr(before);
}

}  // namespace korvanti
