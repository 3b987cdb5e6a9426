// Number texts of the fields and the extended-precision arithmetic behind them.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvanti {

// The calculation works on a 64-bit significand; x86-64's long double is exactly that.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "long double must be the x87 extended type with a 64-bit significand");

// Every failure of the program carries its German message; the shell shows it.
class Failure : public std::runtime_error {
  public:
    explicit Failure(const std::string& message) : std::runtime_error(message), message_(message) {}
    // The whole message; what() ends at a zero byte that a quoted field text may hold.
    const std::string& Message() const { return message_; }

  private:
    std::string message_;
};

// The locale reaches the core as a value, never through global state.
struct NumberFormat {
    std::string decimalSeparator = ",";
};

namespace messages {
inline constexpr std::string_view kInvalidOperation = "Ungültige Gleitkommaoperation";
inline constexpr std::string_view kDivisionByZero = "Gleitkommadivision durch Null";
inline constexpr std::string_view kOverflow = "Gleitkommaüberlauf";
std::string NotAFloat(std::string_view text);     // "'%s' ist kein gültiger Gleitkommawert"
std::string NotAnInteger(std::string_view text);  // "'%s' ist kein gültiger Integerwert"
}  // namespace messages

[[noreturn]] void Fail(std::string_view message);

// Reads a decimal number as typed into a field; throws Failure on anything else.
Extended ReadDecimal(std::string_view text, const NumberFormat& format);
// Reads a signed 32-bit whole number (decimal, or hexadecimal after "$", "x", "X", "0x" or "0X").
std::int32_t ReadWhole(std::string_view text);
// Plain decimal digits, a leading "-" when negative.
std::string WholeText(std::int64_t value);

// Fixed-point text of the value's nearest 18-digit expansion: `decimals` decimals, at most
// `precision` significant digits, halves away from zero, scientific when more than `precision`
// digits would stand before the separator.
std::string FormatFixed(Extended value, int precision, int decimals, const NumberFormat& format);

// Checked arithmetic: an invalid operation, a division by zero and an overflow throw Failure.
// Inline, as the calculation runs dozens of them per keystroke; only a failure leaves the line.
[[noreturn]] void FailChecked(Extended result);  // NaN: invalid operation; infinity: overflow
[[noreturn]] void FailDivision(Extended dividend);

inline Extended Checked(Extended result, Extended a, Extended b) {
    // Any NaN, or an infinity out of finite operands, is a failure.
    if (__builtin_expect(std::isnan(result), 0) ||
        (__builtin_expect(std::isinf(result), 0) && std::isfinite(a) && std::isfinite(b)))
        FailChecked(result);
    return result;
}
inline Extended Add(Extended a, Extended b) {
    return Checked(a + b, a, b);
}
inline Extended Sub(Extended a, Extended b) {
    return Checked(a - b, a, b);
}
inline Extended Mul(Extended a, Extended b) {
    return Checked(a * b, a, b);
}
inline Extended Div(Extended a, Extended b) {
    if (__builtin_expect(b == 0, 0)) FailDivision(a);
    return Checked(a / b, a, b);
}
// Rounds to double as a store into a double field does; overflow throws.
inline double StoreDouble(Extended value) {
    const double stored = double(value);
    if (__builtin_expect(std::isinf(stored), 0) && std::isfinite(value)) FailChecked(stored);
    return stored;
}
// Nearest whole number, halves to even; beyond the signed 32-bit range throws
// "Ungültige Gleitkommaoperation" rather than wrapping around.
std::int32_t RoundWhole(Extended value);
// As RoundWhole, for results that may leave the 32-bit range but not the 64-bit one.
std::int64_t RoundWhole64(Extended value);

// Extended constants nearest to their decimal values.
inline constexpr Extended kPi = 3.141592653589793238462643383279502884L;
inline constexpr Extended kMmPerInch = 25.4L;
inline constexpr Extended kMicro = 0.000001L;

}  // namespace korvanti
