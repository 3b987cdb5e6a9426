/*
 * Exact integer arithmetic for checking conversions between decimal digits and x87 extended
 * numbers. BigUnsigned holds 32-bit limbs, the lowest first, without zero limbs on top, so zero is
 * the empty vector. Decompose splits a long double into significand and power of two, Expand turns
 * those into the full decimal digits and RoundTo shortens them. CheckNearest works the other way:
 * it compares a wanted decimal with the midpoints between the result and its neighbours, and
 * returns an empty string if the result is right, otherwise a message.
 */
#include "exact_decimal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace korvanti::fuzz {

BigUnsigned::BigUnsigned(std::uint64_t value) {
    while (value != 0) {
        limbs_.push_back(std::uint32_t(value));
        value >>= 32;
    }
}

// Nine digits at a time, as 10^9 still fits a limb: "12345678901" gives 123456789, then that times
// 100 plus 1. No digits give zero.
BigUnsigned BigUnsigned::FromDigits(const std::string& digits) {
    BigUnsigned number;
    std::size_t i = 0;
    while (i < digits.size()) {
        const std::size_t chunk = std::min<std::size_t>(9, digits.size() - i);
        std::uint32_t part = 0, scale = 1;
        for (std::size_t k = 0; k < chunk; ++k, ++i) {
            part = part * 10 + std::uint32_t(digits[i] - '0');
            scale *= 10;
        }
        number.MultiplySmall(scale).Add(BigUnsigned(part));
    }
    return number;
}

// Compare looks at the number of limbs first, so a zero limb left on top would make a number seem
// larger than it is.
void BigUnsigned::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

BigUnsigned& BigUnsigned::MultiplySmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
        // Cannot overflow: the largest limb times the largest factor plus the largest carry is
        // 2^64 - 2^32.
        const std::uint64_t product = std::uint64_t(limb) * factor + carry;
        limb = std::uint32_t(product);
        carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(std::uint32_t(carry));
    Trim();
    return *this;
}

BigUnsigned& BigUnsigned::MultiplyPowerOf(std::uint32_t base, int exponent) {
    // The largest power of the base that fits one limb, applied as often as it goes.
    std::uint32_t chunk = 1;
    int chunkExponent = 0;
    // Base 5 stops at 5^13 = 1220703125, base 10 at 10^9. The base must be at least 2, or the loop
    // would not end.
    while (std::uint64_t(chunk) * base <= 0xffffffffu) {
        chunk *= base;
        ++chunkExponent;
    }
    for (; exponent >= chunkExponent; exponent -= chunkExponent) MultiplySmall(chunk);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= base;
    return MultiplySmall(rest);
}

BigUnsigned& BigUnsigned::ShiftLeft(int bits) {
    if (IsZero() || bits == 0) return *this;
    const std::size_t whole = std::size_t(bits / 32);
    const int part = bits % 32;
    // For whole limbs the carry shift would be by 32 bits, which is undefined for a 32-bit limb.
    if (part != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint32_t next = limb >> (32 - part);
            limb = (limb << part) | carry;
            carry = next;
        }
        if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0);
    return *this;
}

BigUnsigned& BigUnsigned::Add(const BigUnsigned& other) {
    if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint64_t sum =
            std::uint64_t(limbs_[i]) + (i < other.limbs_.size() ? other.limbs_[i] : 0) + carry;
        limbs_[i] = std::uint32_t(sum);
        carry = sum >> 32;
    }
    if (carry != 0) limbs_.push_back(std::uint32_t(carry));
    return *this;
}

std::uint32_t BigUnsigned::DivideSmall(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
        // The remainder stays below the divisor, so each quotient fits one limb.
        const std::uint64_t current = (remainder << 32) | limbs_[i];
        limbs_[i] = std::uint32_t(current / divisor);
        remainder = current % divisor;
    }
    Trim();
    return std::uint32_t(remainder);
}

std::string BigUnsigned::Digits() const {
    if (IsZero()) return "0";
    BigUnsigned rest = *this;
    std::string reversed;
    while (!rest.IsZero()) {
        std::uint32_t chunk = rest.DivideSmall(1000000000u);
        // Zeros at the front of a chunk count inside the number, so nine digits are written each
        // time; the surplus ones of the top chunk are stripped afterwards.
        for (int k = 0; k < 9; ++k, chunk /= 10) reversed += char('0' + chunk % 10);
    }
    while (reversed.size() > 1 && reversed.back() == '0') reversed.pop_back();
    return std::string(reversed.rbegin(), reversed.rend());
}

int Compare(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;)
        if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
}

Binary Decompose(long double value) {
    // The x87 layout: 64-bit significand with its explicit leading bit, then sign and exponent.
    std::uint64_t mantissa = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&mantissa, &value, sizeof mantissa);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + 8,
                sizeof signAndExponent);
    const int biased = signAndExponent & 0x7fff;
    // The value is mantissa × 2^exponent, the 63 accounting for the bits after the leading one:
    // 1.0 is 2^63 × 2^-63. Subnormals have the biased exponent 0 but the scale of 1.
    return {(signAndExponent & 0x8000) != 0, mantissa, (biased == 0 ? 1 : biased) - 16383 - 63};
}

Decimal Expand(long double value) {
    const Binary binary = Decompose(value);
    Decimal decimal{binary.negative, "", 0};
    // Zero keeps its sign and has no digits, which is how CheckNearest recognises it.
    if (binary.mantissa == 0) return decimal;
    BigUnsigned number(binary.mantissa);
    if (binary.exponent >= 0) {
        number.ShiftLeft(binary.exponent);
        decimal.digits = number.Digits();
        decimal.exponent = int(decimal.digits.size()) - 1;
    } else {
        // m × 2^-k = m × 5^k × 10^-k.
        number.MultiplyPowerOf(5, -binary.exponent);
        decimal.digits = number.Digits();
        // The exponent belongs to the first digit. 0.375 is 3·2^62 × 2^-65; the product is 375
        // followed by 62 zeros, 65 digits, so the exponent is 65 - 1 - 65 = -1.
        decimal.exponent = int(decimal.digits.size()) - 1 + binary.exponent;
    }
    while (!decimal.digits.empty() && decimal.digits.back() == '0') decimal.digits.pop_back();
    return decimal;
}

// Works on the exact digits, so a half is a true half: to two digits with ties to even, 125 gives
// 12 and 135 gives 14. The count must be at least 1, as a tie looks at the last digit kept.
Decimal RoundTo(const Decimal& exact, int count, Tie tie) {
    if (int(exact.digits.size()) <= count) return exact;
    Decimal rounded{exact.negative, exact.digits.substr(0, std::size_t(count)), exact.exponent};
    const std::string rest = exact.digits.substr(std::size_t(count));
    bool up = rest[0] > '5';
    if (rest[0] == '5') {
        const bool beyondHalf = rest.find_first_not_of('0', 1) != std::string::npos;
        up = beyondHalf || tie == Tie::AwayFromZero || (rounded.digits.back() - '0') % 2 == 1;
    }
    if (up) {
        int k = count - 1;
        while (k >= 0 && rounded.digits[std::size_t(k)] == '9')
            rounded.digits[std::size_t(k--)] = '0';
        if (k >= 0) {
            ++rounded.digits[std::size_t(k)];
        } else {
            // All kept digits were nines: 9996 to three digits becomes 1000 with the exponent one
            // higher, then just "1".
            rounded.digits.insert(rounded.digits.begin(), '1');
            ++rounded.exponent;
        }
    }
    while (!rounded.digits.empty() && rounded.digits.back() == '0') rounded.digits.pop_back();
    return rounded;
}

namespace {

// An exact binary value scaled × 2^exponent.
struct Scaled {
    BigUnsigned value;
    int exponent = 0;
};

// Both significands are brought to the lower exponent and added; halving only lowers the exponent,
// so nothing is lost. 3 × 2^0 and 1 × 2^2 give 7 × 2^-1 = 3.5.
Scaled Midpoint(const Binary& a, const Binary& b) {
    const int low = std::min(a.exponent, b.exponent);
    BigUnsigned sum(a.mantissa);
    sum.ShiftLeft(a.exponent - low);
    BigUnsigned other(b.mantissa);
    sum.Add(other.ShiftLeft(b.exponent - low));
    return {sum, low - 1};
}

// The magnitude of a decimal against an exact binary value.
int CompareMagnitude(const Decimal& decimal, const Scaled& binary) {
    BigUnsigned left = BigUnsigned::FromDigits(decimal.digits);
    BigUnsigned right = binary.value;
    // The power of ten of the last digit: "375" with exponent -1 is 375 × 10^-3. Negative powers
    // go to the other side as factors, so both sides stay whole numbers.
    const int scale = decimal.exponent - int(decimal.digits.size()) + 1;
    if (scale >= 0)
        left.MultiplyPowerOf(10, scale);
    else
        right.MultiplyPowerOf(10, -scale);
    if (binary.exponent >= 0)
        right.ShiftLeft(binary.exponent);
    else
        left.ShiftLeft(-binary.exponent);
    return Compare(left, right);
}

}  // namespace

std::string CheckNearest(const Decimal& wanted, long double result, bool overflowed) {
    if (wanted.digits.empty()) {
        if (overflowed) return "zero reported as overflow";
        if (result != 0 || std::signbit(result) != wanted.negative) return "zero read wrongly";
        return "";
    }
    if (!overflowed) {
        if (!std::isfinite(result)) return "no finite result and no overflow reported";
        if (std::signbit(result) != wanted.negative) return "sign lost";
    }
    // Far outside the extended range the answer is plain without exact arithmetic.
    if (wanted.exponent > 4933) return overflowed ? "" : "no overflow reported";
    // Half the smallest subnormal is about 1.8e-4951, well above anything that gets here. Leaving
    // early also keeps the powers of ten below small.
    if (wanted.exponent < -4952) {
        if (overflowed) return "a tiny value reported as overflow";
        return result == 0 ? "" : "a value below half the smallest one not read as zero";
    }
    constexpr std::uint64_t kAllOnes = std::numeric_limits<std::uint64_t>::max();
    const Binary largest{false, kAllOnes, 16383 - 63};
    const Binary beyond{false, 1, 16384};  // the next power of two, were there one
    const int toThreshold = CompareMagnitude(wanted, Midpoint(largest, beyond));
    // The largest value has an odd significand, so a tie at the threshold overflows too.
    if (overflowed) return toThreshold >= 0 ? "" : "overflow reported for a value in range";
    if (toThreshold >= 0) return "no overflow reported";

    const long double magnitude = std::fabs(result);
    const Binary x = Decompose(magnitude);
    const long double up = std::nextafter(magnitude, std::numeric_limits<long double>::infinity());
    // Above the largest value nextafter gives infinity, which has no usable significand, so the
    // next power of two stands in.
    const Scaled high = Midpoint(x, std::isinf(up) ? beyond : Decompose(up));
    // A decimal exactly on a midpoint belongs to the neighbour with the even significand, so an
    // even result may touch either bound and an odd one neither.
    const bool even = x.mantissa % 2 == 0;
    const int toHigh = CompareMagnitude(wanted, high);
    if (toHigh > 0 || (toHigh == 0 && !even)) return "result too small: not the nearest";
    // Zero has no smaller magnitude beside it, so the upper bound alone decides.
    if (magnitude == 0) return "";
    // Uses the real lower neighbour because at a power of two the gap below is half the gap above.
    const Scaled low = Midpoint(Decompose(std::nextafter(magnitude, 0.0L)), x);
    const int toLow = CompareMagnitude(wanted, low);
    if (toLow < 0 || (toLow == 0 && !even)) return "result too large: not the nearest";
    return "";
}

}  // namespace korvanti::fuzz
