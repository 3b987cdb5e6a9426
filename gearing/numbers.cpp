#include "numbers.h"

#include <locale.h>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace korvanti {

namespace messages {
std::string NotAFloat(std::string_view text) {
    return "'" + std::string(text) + "' ist kein gültiger Gleitkommawert";
}
std::string NotAnInteger(std::string_view text) {
    return "'" + std::string(text) + "' ist kein gültiger Integerwert";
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

Extended ReadDecimal(std::string_view text, const NumberFormat& format) {
    const auto fail = [&]() -> Extended { throw Failure(messages::NotAFloat(text)); };
    const std::string_view sep = format.decimalSeparator;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    std::string normal;
    normal.reserve(n + 1);
    if (i < n && (text[i] == '+' || text[i] == '-')) normal += text[i++];
    std::size_t digits = 0;
    while (i < n && IsDigit(text[i])) normal += text[i++], ++digits;
    bool separator = false;
    if (!sep.empty() && text.substr(i, sep.size()) == sep) {
        separator = true;
        i += sep.size();
        normal += '.';
        while (i < n && IsDigit(text[i])) normal += text[i++], ++digits;
    }
    if (digits == 0) {
        if (!separator) return fail();
        normal.insert(normal.size() - 1, "0");  // the separator alone reads as 0
    }
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        normal += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) normal += text[i++];
        std::size_t exponentDigits = 0;
        while (i < n && IsDigit(text[i])) normal += text[i++], ++exponentDigits;
        if (exponentDigits == 0) return fail();
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n) return fail();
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

std::string FormatFixed(Extended value, int precision, int decimals, const NumberFormat& format) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    const bool negative = std::signbit(value);
    // The exact value rounded to 18 significant digits: d.ddddddddddddddddde±x.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, 17);
    std::string digits;
    const char* p = buffer;
    for (; p != result.ptr && *p != 'e'; ++p)
        if (IsDigit(*p)) digits += *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), result.ptr, exponent);
    int before = value == 0 ? 1 : exponent + 1;  // E: digits before the decimal point

    const int keep = std::min(precision, before + decimals);
    std::string kept;
    if (keep >= 0 && value != 0) {
        kept = digits.substr(0, std::size_t(std::min<int>(keep, int(digits.size()))));
        if (std::size_t(keep) < digits.size() && digits[std::size_t(keep)] >= '5') {
            int k = int(kept.size()) - 1;
            while (k >= 0 && kept[std::size_t(k)] == '9') kept[std::size_t(k--)] = '0';
            if (k >= 0) {
                ++kept[std::size_t(k)];
            } else {
                kept.insert(kept.begin(), '1');
                ++before;
            }
        }
    }
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    std::string text;
    if (!zero && before > precision) {
        while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
        if (negative) text += '-';
        text += kept[0];
        if (kept.size() > 1) text += format.decimalSeparator + kept.substr(1);
        text += 'E' + WholeText(before - 1);
        return text;
    }
    if (zero) {
        kept.clear();
        before = 1;
    }
    if (negative && !zero) text += '-';
    // Digit i of the rounded value, counting from the first significant one; zeros beyond.
    const auto digitAt = [&](int i) {
        return i >= 0 && i < int(kept.size()) ? kept[std::size_t(i)] : '0';
    };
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

namespace {
Extended Checked(Extended result, Extended a, Extended b) {
    if (std::isnan(result)) Fail(messages::kInvalidOperation);
    if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) Fail(messages::kOverflow);
    return result;
}
}  // namespace

Extended Add(Extended a, Extended b) {
    return Checked(a + b, a, b);
}
Extended Sub(Extended a, Extended b) {
    return Checked(a - b, a, b);
}
Extended Mul(Extended a, Extended b) {
    return Checked(a * b, a, b);
}
Extended Div(Extended a, Extended b) {
    if (b == 0)
        Fail(a == 0 || std::isnan(a) ? messages::kInvalidOperation : messages::kDivisionByZero);
    return Checked(a / b, a, b);
}

double StoreDouble(Extended value) {
    const double stored = double(value);
    if (std::isinf(stored) && std::isfinite(value)) Fail(messages::kOverflow);
    return stored;
}

std::int64_t RoundWhole64(Extended value) {
    // 2^63 is exact in extended; everything at or beyond it leaves the 64-bit range.
    constexpr Extended limit = 9223372036854775808.0L;
    if (!(value > -limit - 1 && value < limit)) Fail(messages::kInvalidOperation);
    const Extended rounded = std::nearbyintl(value);  // halves to even in the default mode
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
