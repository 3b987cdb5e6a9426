#include "numbers.h"

#include <locale.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace korvanti {

namespace messages {
namespace {
// One allocation for the whole message.
std::string Quoted(std::string_view text, std::string_view rest) {
    std::string message;
    message.reserve(text.size() + rest.size() + 2);
    message.append(1, '\'').append(text).append(1, '\'').append(rest);
    return message;
}
}  // namespace
std::string NotAFloat(std::string_view text) {
    return Quoted(text, " ist kein gültiger Gleitkommawert");
}
std::string NotAnInteger(std::string_view text) {
    return Quoted(text, " ist kein gültiger Integerwert");
}
}  // namespace messages

void Fail(std::string_view message) {
    throw Failure(std::string(message));
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// strtold under a "C" locale object of its own: correctly rounded, denormals included, and
// independent of whatever locale the application set. It only ever sees the text validated
// and normalised below.
Extended ParseNormalised(const std::string& text, bool& overflow) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    errno = 0;
    const Extended value = strtold_l(text.c_str(), nullptr, cLocale);
    overflow = errno == ERANGE && std::isinf(value);
    return value;
}

}  // namespace

namespace {
// Powers of ten that extended holds exactly (5^27 < 2^64).
constexpr Extended kExactPowers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                     1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                     1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                     1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
constexpr int kMaxExactPower = 27;
}  // namespace

Extended ReadDecimal(std::string_view text, const NumberFormat& format) {
    const auto fail = [&]() -> Extended { throw Failure(messages::NotAFloat(text)); };
    const std::string_view sep = format.decimalSeparator;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    const std::size_t start = i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Up to 19 significant digits are gathered exactly for the quick path below.
    std::uint64_t significand = 0;
    int significant = 0, fractionDigits = 0;
    bool exact = true;
    const auto digit = [&](bool fraction) {
        const char c = text[i++];
        if (significand == 0 && c == '0') {
            if (fraction) ++fractionDigits;
            return;
        }
        if (++significant > 19) {
            exact = false;
            return;
        }
        significand = significand * 10 + std::uint64_t(c - '0');
        if (fraction) ++fractionDigits;
    };
    std::size_t digits = 0;
    while (i < n && IsDigit(text[i])) digit(false), ++digits;
    std::size_t separatorAt = std::string_view::npos;
    if (!sep.empty() && text.substr(i, sep.size()) == sep) {
        separatorAt = i;
        i += sep.size();
        while (i < n && IsDigit(text[i])) digit(true), ++digits;
    }
    if (digits == 0 && separatorAt == std::string_view::npos) return fail();
    long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
        std::size_t exponentDigits = 0;
        // Capped: far beyond any extended value, it is left to the library reader below, which
        // sees the whole text (zeros after the separator can bring a huge exponent back).
        for (; i < n && IsDigit(text[i]); ++i, ++exponentDigits) {
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i] - '0');
            else
                exact = false;
        }
        if (exponentDigits == 0) return fail();
        if (exponentNegative) exponent = -exponent;
    }
    const std::size_t end = i;
    while (i < n && text[i] == ' ') ++i;
    if (i != n) return fail();

    // One correctly rounded operation on exact operands gives the correctly rounded value.
    // Zero (the separator alone among it) stays zero whatever its exponent; the power table
    // only reaches 10^27.
    if (significant == 0) return negative ? -0.0L : 0.0L;
    const long scale = exponent - fractionDigits;
    if (exact && scale >= -kMaxExactPower && scale <= kMaxExactPower) {
        Extended value = Extended(significand);
        if (scale < 0) value /= kExactPowers[-scale];
        if (scale > 0) value *= kExactPowers[scale];
        return negative ? -value : value;
    }
    // Everything else goes to the C library's reader with the separator written as a point.
    std::string normal(text.substr(start, end - start));
    if (separatorAt != std::string_view::npos) normal.replace(separatorAt - start, sep.size(), ".");
    bool overflow = false;
    const Extended value = ParseNormalised(normal, overflow);
    if (overflow) return fail();
    return value;
}

std::int32_t ReadWhole(std::string_view text) {
    const auto fail = [&]() -> std::int32_t { throw Failure(messages::NotAnInteger(text)); };
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == n) return fail();
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        const int digit = base == 16 ? HexValue(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
        if (digit < 0) return fail();
        magnitude = magnitude * base + digit;
        if (magnitude > std::int64_t(1) << 31) return fail();
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) return fail();
    return std::int32_t(value);
}

std::string WholeText(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {
constexpr std::uint64_t kTen17 = 100000000000000000ULL;
constexpr auto kTenPowers = [] {
    std::array<std::uint64_t, 20> powers{};
    powers[0] = 1;
    for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
    return powers;
}();
constexpr std::uint64_t kTen18 = 1000000000000000000ULL;

// N = v × 10^scale rounded to nearest (ties even) in exact integer arithmetic, where that fits.
std::optional<std::uint64_t> ScaledExactly(Extended v, int scale) {
    // The x87 layout: a 64-bit significand with its leading bit, then sign and biased exponent.
    std::uint64_t m = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&m, &v, sizeof m);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&v) + sizeof m,
                sizeof signAndExponent);
    const int e = (signAndExponent & 0x7fff) - 16383 - 63;  // v = m × 2^e exactly for normals
    if (scale < 0 || scale > 19) return std::nullopt;
    const std::uint64_t power = kTenPowers[scale];
    const unsigned __int128 product = (unsigned __int128)m * power;
    if (e >= 0) {
        if (e > 63 || (product >> (127 - e)) != 0) return std::nullopt;
        const unsigned __int128 shifted = product << e;
        if (shifted >> 64) return std::nullopt;
        return std::uint64_t(shifted);
    }
    const int shift = -e;
    if (shift >= 128) return std::nullopt;
    unsigned __int128 n = product >> shift;
    const unsigned __int128 rest = product - (n << shift);
    const unsigned __int128 half = (unsigned __int128)1 << (shift - 1);
    if (rest > half || (rest == half && (n & 1))) ++n;
    if (n >> 64) return std::nullopt;
    return std::uint64_t(n);
}

// The exact value of v > 0 rounded to nearest at its 18th significant digit: the digits, and the
// decimal exponent of the first. Exact integer arithmetic where it fits, to_chars elsewhere.
using Digits = std::array<char, 18>;

void EighteenDigits(Extended v, Digits& digits, int& exponent) {
    if (v >= 0.01L && v < 1e18L) {
        // log10 may be one off near powers of ten, and rounding may carry to 10^18: either
        // shows in the size of N and is corrected by one more step.
        std::uint16_t signAndExponent = 0;
        std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&v) + 8,
                    sizeof signAndExponent);
        const int binary = (signAndExponent & 0x7fff) - 16383;  // 2^binary <= v < 2^(binary + 1)
        int x = (binary * 78913) >> 18;  // floor(log10 2 × binary), within one
        for (int attempt = 0; attempt < 4; ++attempt) {
            const auto n = ScaledExactly(v, 17 - x);
            if (!n) break;
            if (*n >= kTen18) {
                ++x;
            } else if (*n < kTen17) {
                --x;
            } else {
                std::to_chars(digits.data(), digits.data() + digits.size(), *n);
                exponent = x;
                return;
            }
        }
    }
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 17);
    std::size_t count = 0;
    const char* p = buffer;
    for (; p != result.ptr && *p != 'e'; ++p)
        if (IsDigit(*p) && count < digits.size()) digits[count++] = *p;
    std::from_chars(p + 1 + (p[1] == '+'), result.ptr, exponent);
}
}  // namespace

std::string FormatFixed(Extended value, int precision, int decimals, const NumberFormat& format) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    const bool negative = std::signbit(value);
    Digits digits;
    int exponent = 0;
    EighteenDigits(std::fabs(value), digits, exponent);
    int before = value == 0 ? 1 : exponent + 1;  // E: digits before the decimal point

    // The first `keep` digits, rounded half up; one slot in front takes a carry.
    const int keep = std::min({precision, before + decimals, int(digits.size())});
    char keptBuffer[sizeof(Digits) + 1];
    char* kept = keptBuffer + 1;
    int length = 0;
    if (keep >= 0 && value != 0) {
        std::copy_n(digits.begin(), keep, kept);
        length = keep;
        if (keep < int(digits.size()) && digits[std::size_t(keep)] >= '5') {
            int k = length - 1;
            while (k >= 0 && kept[k] == '9') kept[k--] = '0';
            if (k >= 0) {
                ++kept[k];
            } else {
                *--kept = '1';
                ++length;
                ++before;
            }
        }
    }
    const bool zero = std::all_of(kept, kept + length, [](char c) { return c == '0'; });
    std::string text;
    text.reserve(std::size_t(std::max(before, 1) + decimals) + format.decimalSeparator.size() + 8);
    if (!zero && before > precision) {
        while (length > 1 && kept[length - 1] == '0') --length;
        if (negative) text += '-';
        text += kept[0];
        if (length > 1)
            text.append(format.decimalSeparator).append(kept + 1, std::size_t(length - 1));
        text += 'E';
        text += WholeText(before - 1);
        return text;
    }
    if (zero) {
        length = 0;
        before = 1;
    }
    if (negative && !zero) text += '-';
    // Digit i of the rounded value, counting from the first significant one; zeros beyond.
    const auto digitAt = [&](int i) { return i >= 0 && i < length ? kept[i] : '0'; };
    if (before <= 0) {
        text += '0';
    } else {
        for (int i = 0; i < before; ++i) text += digitAt(i);
    }
    if (decimals > 0) {
        text += format.decimalSeparator;
        for (int i = 0; i < decimals; ++i) text += digitAt(before + i);
    }
    return text;
}

void FailChecked(Extended result) {
    Fail(std::isnan(result) ? messages::kInvalidOperation : messages::kOverflow);
}

void FailDivision(Extended a) {
    Fail(a == 0 || std::isnan(a) ? messages::kInvalidOperation : messages::kDivisionByZero);
}

std::int64_t RoundWhole64(Extended value) {
    // 2^63 is exact in extended; everything at or beyond it leaves the 64-bit range.
    constexpr Extended limit = 9223372036854775808.0L;
    if (!(value > -limit - 1 && value < limit)) Fail(messages::kInvalidOperation);
    const Extended rounded = std::rint(value);  // halves to even in the default mode
    if (!(rounded >= -limit && rounded < limit)) Fail(messages::kInvalidOperation);
    return std::int64_t(rounded);
}

std::int32_t RoundWhole(Extended value) {
    const std::int64_t rounded = RoundWhole64(value);
    if (rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        Fail(messages::kInvalidOperation);
    return std::int32_t(rounded);
}

}  // namespace korvanti
