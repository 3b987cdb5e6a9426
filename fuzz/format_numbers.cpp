// Writing numbers: for every finite extended or double value the fixed format and the general
// number form give exactly the digits an exact decimal expansion of the value calls for, and the
// text reads back to the shown decimal value, correctly rounded.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "exact_decimal.h"
#include "fuzz_support.h"
#include "gearing/generalform.h"
#include "gearing/numbers.h"

namespace {

using korvanti::fuzz::Check;
using korvanti::fuzz::Decimal;
using korvanti::fuzz::Tie;

struct Shown {
    std::string text;
    Decimal value;  // what the text stands for
};

void StripTrailingZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

// Fixed format: 18 significant digits of the exact value (ties to even), then at most
// `precision` digits and `decimals` decimals, halves up, scientific beyond `precision` digits.
Shown ReferenceFixed(const Decimal& exact, int precision, int decimals,
                     const std::string& separator) {
    std::string kept;
    long long before = 1;  // digits before the separator
    if (!exact.digits.empty()) {
        const Decimal eighteen = korvanti::fuzz::RoundTo(exact, 18, Tie::Even);
        std::string digits = eighteen.digits;
        digits.resize(18, '0');
        before = eighteen.exponent + 1LL;
        const long long keep = std::min<long long>(precision, before + decimals);
        if (keep >= 18) {
            kept = digits;
        } else if (keep >= 0) {
            kept = digits.substr(0, std::size_t(keep));
            if (digits[std::size_t(keep)] >= '5') {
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
    }
    StripTrailingZeros(kept);
    Shown shown;
    if (kept.empty()) {
        shown.text = "0" + separator + std::string(std::size_t(decimals), '0');
        return shown;
    }
    shown.value = {exact.negative, kept, int(before - 1)};
    const std::string sign = exact.negative ? "-" : "";
    if (before > precision) {
        shown.text = sign + kept[0] + (kept.size() > 1 ? separator + kept.substr(1) : "") + "E" +
                     std::to_string(before - 1);
        return shown;
    }
    const auto digitAt = [&](long long i) {
        return i >= 0 && i < (long long)kept.size() ? kept[std::size_t(i)] : '0';
    };
    shown.text = sign;
    if (before <= 0) shown.text += '0';
    for (long long i = 0; i < before; ++i) shown.text += digitAt(i);
    shown.text += separator;
    for (long long t = 0; t < decimals; ++t) shown.text += digitAt(before + t);
    return shown;
}

// General form: 15 significant digits, halves away from zero, no trailing zeros, scientific
// from 10^15 on and below 0.0001.
Shown ReferenceGeneral(const Decimal& exact, const std::string& separator) {
    Shown shown;
    if (exact.digits.empty()) {
        shown.text = "0";
        return shown;
    }
    shown.value = korvanti::fuzz::RoundTo(exact, 15, Tie::AwayFromZero);
    const std::string& digits = shown.value.digits;
    const int exponent = shown.value.exponent;
    const std::string sign = shown.value.negative ? "-" : "";
    if (exponent >= 15 || exponent < -4) {
        shown.text = sign + digits[0] + (digits.size() > 1 ? separator + digits.substr(1) : "") +
                     "E" + std::to_string(exponent);
    } else if (exponent < 0) {
        shown.text = sign + "0" + separator + std::string(std::size_t(-exponent - 1), '0') + digits;
    } else {
        const std::size_t before = std::size_t(exponent) + 1;
        shown.text = digits.size() <= before
                         ? sign + digits + std::string(before - digits.size(), '0')
                         : sign + digits.substr(0, before) + separator + digits.substr(before);
    }
    return shown;
}

void CheckReadsBack(const Shown& shown, const korvanti::NumberFormat& format,
                    std::string_view form) {
    korvanti::Extended read = 0;
    bool failed = false;
    try {
        read = korvanti::ReadDecimal(shown.text, format);
    } catch (const korvanti::Failure&) {
        failed = true;  // only right where the shown value lies beyond the extended range
    }
    const std::string problem = korvanti::fuzz::CheckNearest(shown.value, read, failed);
    Check(problem.empty(), std::string(form) + ": reads back wrongly: " + problem, shown.text);
}

// The exact expansions of values far from 1 are long, so most inputs stay within 2^±80, where
// the program's numbers live; the rest cover the whole range.
int Exponent(int raw, int bias, int top, bool near) {
    return near ? bias - 80 + raw % 161 : std::min(raw % (top + 1), top - 1);
}

// Any bit pattern as a finite extended value in its one valid encoding.
long double FiniteExtended(korvanti::fuzz::Input& input, bool near) {
    std::uint64_t mantissa = input.Bytes<std::uint64_t>();
    const std::uint16_t raw = input.Bytes<std::uint16_t>();
    const std::uint16_t signAndExponent =
        std::uint16_t((raw & 0x8000) | Exponent(raw & 0x7fff, 16383, 0x7fff, near));
    if ((signAndExponent & 0x7fff) == 0)
        mantissa &= ~(std::uint64_t(1) << 63);
    else
        mantissa |= std::uint64_t(1) << 63;
    long double value = 0;
    std::memcpy(&value, &mantissa, sizeof mantissa);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &signAndExponent, sizeof signAndExponent);
    return value;
}

double FiniteDouble(korvanti::fuzz::Input& input, bool near) {
    std::uint64_t bits = input.Bytes<std::uint64_t>();
    const int exponent = Exponent(int((bits >> 52) & 0x7ff), 1023, 0x7ff, near);
    bits = (bits & ~(std::uint64_t(0x7ff) << 52)) | std::uint64_t(exponent) << 52;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    korvanti::fuzz::Input input(data, size);
    const std::uint8_t mode = input.Byte();
    // Mostly the program's own two formats (5 and 3 decimals, 5 and 2), otherwise any.
    const std::uint8_t precisionChoice = input.Byte();
    const std::uint8_t decimalsChoice = input.Byte();
    const int precision = precisionChoice < 128 ? 5 : 1 + precisionChoice % 20;
    const int decimals = decimalsChoice < 128 ? 2 + decimalsChoice % 2 : 1 + decimalsChoice % 20;
    korvanti::NumberFormat format;
    format.decimalSeparator = korvanti::fuzz::SeparatorChoice(input.Byte());

    if (mode % 16 == 15) {
        // Not a number and the infinities have fixed texts in both forms.
        const long double special[] = {std::numeric_limits<long double>::quiet_NaN(),
                                       std::numeric_limits<long double>::infinity(),
                                       -std::numeric_limits<long double>::infinity()};
        const char* texts[] = {"NAN", "INF", "-INF"};
        const int k = (mode / 16) % 3;
        Check(korvanti::FormatFixed(special[k], precision, decimals, format) == texts[k],
              "fixed: not finite");
        Check(korvanti::FormatGeneral(special[k], format) == texts[k], "general: not finite");
        return 0;
    }
    const bool near = (mode / 2) % 4 != 0;
    const long double value =
        mode % 2 == 0 ? FiniteExtended(input, near) : FiniteDouble(input, near);
    const Decimal exact = korvanti::fuzz::Expand(value);

    const Shown fixed = ReferenceFixed(exact, precision, decimals, format.decimalSeparator);
    const std::string fixedText = korvanti::FormatFixed(value, precision, decimals, format);
    Check(fixedText == fixed.text, "fixed: wrong text",
          fixedText + " instead of " + fixed.text + " (precision " + std::to_string(precision) +
              ", decimals " + std::to_string(decimals) + ")");
    CheckReadsBack(fixed, format, "fixed");

    const Shown general = ReferenceGeneral(exact, format.decimalSeparator);
    const std::string generalText = korvanti::FormatGeneral(value, format);
    Check(generalText == general.text, "general: wrong text",
          generalText + " instead of " + general.text);
    CheckReadsBack(general, format, "general");
    return 0;
}
