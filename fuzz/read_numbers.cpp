// Reading field texts: any text either reads or fails with its own message; what reads has the
// value the grammar gives, correctly rounded; a whole number writes back in plain digits and
// reads again to itself.
#include <algorithm>
#include <optional>

#include "exact_decimal.h"
#include "fuzz_support.h"
#include "gearing/numbers.h"

namespace {

using korvanti::fuzz::Check;
using korvanti::fuzz::Decimal;

// Plain range comparison works for any byte, so those of the two-byte separator count as no digits
// whether char is signed or not.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The grammar of a decimal field text, walked separately from the reader under test.
std::optional<Decimal> ReferenceDecimal(std::string_view text, std::string_view separator) {
    std::size_t at = 0;
    // Only the space is a blank here; a tab stays in place and gets the text refused.
    const auto skipBlanks = [&] {
        while (at < text.size() && text[at] == ' ') ++at;
    };
    const auto digits = [&] {
        const std::size_t from = at;
        while (at < text.size() && IsDigit(text[at])) ++at;
        return std::string(text.substr(from, at - from));
    };
    skipBlanks();
    Decimal value;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        value.negative = text[at++] == '-';
    const std::string whole = digits();
    std::string fraction;
    bool separated = false;
    // The separator may be two bytes long, so the position moves on by its size rather than by
    // one.
    if (text.substr(at).starts_with(separator)) {
        separated = true;
        at += separator.size();
        fraction = digits();
    }
    // A separator alone is enough: "," and "-," pass as zero with no digits, while an empty text,
    // a lone sign or "e5" is refused.
    if (whole.empty() && fraction.empty() && !separated) return std::nullopt;
    long long exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
        const std::string exponentDigits = digits();
        if (exponentDigits.empty()) return std::nullopt;
        // Far beyond any text length, so saturating changes no outcome.
        for (char c : exponentDigits) exponent = std::min(exponent * 10 + (c - '0'), 1000000000LL);
        if (negative) exponent = -exponent;
    }
    skipBlanks();
    // Anything left over refuses the text, such as the second number in "1 2".
    if (at != text.size()) return std::nullopt;

    const std::string all = whole + fraction;
    // When there are only zeros or no digits, the search gives npos; the minimum turns that into
    // the full length, so the digits become empty, which stands for zero.
    const std::size_t leading = std::min(all.find_first_not_of('0'), all.size());
    value.digits = all.substr(leading);
    while (!value.digits.empty() && value.digits.back() == '0') value.digits.pop_back();
    // The exponent belongs to the first kept digit, so dropping trailing zeros leaves it alone.
    // With a comma as separator, "0012,50e1" has 4 whole digits and 2 leading zeros: 4 - 1 - 2 + 1
    // = 2 with digits "125", that is 125. "0,05" gives 1 - 1 - 2 = -2 with "5". The clamp keeps
    // the cast to int in range.
    value.exponent = int(std::clamp((long long)whole.size() - 1 - (long long)leading + exponent,
                                    -100000000LL, 100000000LL));
    return value;
}

int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The grammar of a whole-number field text.
std::optional<std::int32_t> ReferenceWhole(std::string_view text) {
    // Only leading blanks are skipped. A trailing one reaches HexDigit, gives -1 and refuses the
    // text, unlike in the decimal grammar.
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos) return std::nullopt;
    bool negative = false;
    if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
    int base = 10;
    const std::string_view rest = text.substr(at);
    // The sign comes before the prefix, so "-$1F" is -31 and "$-1" is refused. At most one prefix
    // is taken.
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (rest.starts_with(prefix)) {
            base = 16;
            at += prefix.size();
            break;
        }
    }
    // Refuses a sign or prefix with no digits after it, such as "+" or "0x".
    if (at == text.size()) return std::nullopt;
    long long magnitude = 0;
    for (; at < text.size(); ++at) {
        const int digit = HexDigit(text[at]);
        if (digit < 0 || digit >= base) return std::nullopt;
        // The cap of 2^40 lies far outside the 32-bit range yet leaves room for another
        // multiplication by 16, so long texts cannot overflow and still fail the range check
        // below.
        magnitude = std::min(magnitude * base + digit, 1LL << 40);
    }
    const long long value = negative ? -magnitude : magnitude;
    // Hexadecimal does not wrap: "0xFFFFFFFF" is 4294967295 and refused, while "-0x80000000" just
    // fits.
    if (value < -2147483648LL || value > 2147483647LL) return std::nullopt;
    return std::int32_t(value);
}

// Refuses an empty text, a plus sign, leading zeros as in "007", and "-0".
bool PlainDigits(const std::string& text) {
    const std::string_view digits = std::string_view(text).substr(text.starts_with('-') ? 1 : 0);
    return !digits.empty() && std::all_of(digits.begin(), digits.end(), IsDigit) &&
           (digits == "0" || digits[0] != '0') && text != "-0";
}

void CheckWhole(std::string_view text, const korvanti::NumberFormat& format) {
    std::optional<std::int32_t> read;
    try {
        read = korvanti::ReadWhole(text);
    } catch (const korvanti::Failure& failure) {
        Check(korvanti::fuzz::SameMessage(failure, korvanti::messages::NotAnInteger(text)),
              "whole: wrong message", failure.what());
    }
    const std::optional<std::int32_t> expected = ReferenceWhole(text);
    // Compares both ways; past this line either both hold a value or neither does, which makes
    // reading *expected below valid.
    Check(read.has_value() == expected.has_value(), "whole: accepted or refused wrongly", text);
    if (!read) return;
    Check(*read == *expected, "whole: wrong value", text);
    const std::string written = korvanti::WholeText(*read);
    Check(PlainDigits(written), "whole: not plain digits", written);
    Check(korvanti::ReadWhole(written) == *read, "whole: does not read back", written);
    Check(korvanti::ReadDecimal(written, format) == *read, "whole: reads back as another decimal",
          written);
}

void CheckDecimal(std::string_view text, const korvanti::NumberFormat& format) {
    korvanti::Extended read = 0;
    bool failed = false;
    try {
        read = korvanti::ReadDecimal(text, format);
    } catch (const korvanti::Failure& failure) {
        failed = true;
        Check(korvanti::fuzz::SameMessage(failure, korvanti::messages::NotAFloat(text)),
              "decimal: wrong message", failure.what());
    }
    const std::optional<Decimal> expected = ReferenceDecimal(text, format.decimalSeparator);
    // The message check above has already run, so a refused text must carry the same message
    // whether it breaks the grammar or is too large.
    if (!expected) {
        Check(failed, "decimal: a text outside the grammar was read", text);
        return;
    }
    // Inside the grammar the only failure is a value beyond the extended range.
    const std::string problem = korvanti::fuzz::CheckNearest(*expected, read, failed);
    Check(problem.empty(), problem, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    korvanti::fuzz::Input input(data, size);
    korvanti::NumberFormat format;
    format.decimalSeparator = korvanti::fuzz::SeparatorChoice(input.Byte());
    // Taken after the separator byte, so the text starts at the second byte. Both readers get the
    // same text; an empty one must be refused by both.
    const std::string_view text = input.Rest();
    CheckWhole(text, format);
    CheckDecimal(text, format);
    return 0;
}
