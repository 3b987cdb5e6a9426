// An independent yardstick for the number texts: exact decimal expansions of binary values and an
// exact test of correct rounding, in plain big-integer arithmetic that shares nothing with the
// core's own digit code (no strtold, no to_chars, no floating-point steps).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvanti::fuzz {

// A non-negative integer of any size, 32-bit limbs, lowest first, no leading zero limbs.
class BigUnsigned {
  public:
    BigUnsigned() = default;
    explicit BigUnsigned(std::uint64_t value);
    // Decimal digits only.
    static BigUnsigned FromDigits(const std::string& digits);

    bool IsZero() const { return limbs_.empty(); }
    BigUnsigned& MultiplySmall(std::uint32_t factor);
    BigUnsigned& MultiplyPowerOf(std::uint32_t base, int exponent);  // base ≤ 10
    BigUnsigned& ShiftLeft(int bits);
    BigUnsigned& Add(const BigUnsigned& other);
    // Divides in place and returns the remainder.
    std::uint32_t DivideSmall(std::uint32_t divisor);
    std::string Digits() const;  // "0" for zero

    friend int Compare(const BigUnsigned& a, const BigUnsigned& b);

  private:
    void Trim();
    std::vector<std::uint32_t> limbs_;
};

// A finite binary value: (-1)^negative × mantissa × 2^exponent, exactly.
struct Binary {
    bool negative = false;
    std::uint64_t mantissa = 0;
    int exponent = 0;
};
Binary Decompose(long double value);  // finite values only

// A decimal value: (-1)^negative × digits × 10^(exponent − digits.size() + 1); the first digit
// stands at 10^exponent. Digits without leading zeros; "" is zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The exact decimal expansion of a finite value, without trailing zeros.
Decimal Expand(long double value);

// Rounds to `count` significant digits (count ≥ 1): ties to even, or halves away from zero.
enum class Tie { Even, AwayFromZero };
Decimal RoundTo(const Decimal& exact, int count, Tie tie);

// Whether `result` is the value nearest to `wanted` among the extended values (halves to the
// even one, the sign kept for zero), or `overflowed` is set exactly when the nearest lies beyond
// the largest finite extended value. Returns an empty text when it holds, else why not.
std::string CheckNearest(const Decimal& wanted, long double result, bool overflowed);

}  // namespace korvanti::fuzz
