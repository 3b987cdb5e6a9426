// The gearing comparison on arbitrary texts in every input and any chain: nothing throws, no
// undefined behaviour, and every problem it lists names where it lies.
#include "gearing/comparison.h"
#include "fuzz_support.h"
#include "gearing/calculation.h"

namespace {

using korvanti::ComparisonField;
using korvanti::fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    korvanti::fuzz::Input input(data, size);
    korvanti::NumberFormat format;
    format.decimalSeparator = korvanti::fuzz::SeparatorChoice(input.Byte());
    const std::uint8_t chain = input.Byte();

    // Taken over from a main window at its defaults, then the input's lines over the fields.
    korvanti::FieldRecord main;
    for (std::size_t f = 0; f < std::size_t(korvanti::Field::Count); ++f)
        main.texts[f] = korvanti::DefaultText(korvanti::Field(f), format);
    korvanti::ComparisonInputs inputs;
    korvanti::TakeOver(main, inputs);
    // Now and then a chain index outside the table, as a broken caller might hand over.
    inputs.chain = chain < 240 ? chain % korvanti::kChainSizes.size() : chain;
    std::string_view rest = input.Rest();
    for (std::size_t f = 0; f < std::size_t(ComparisonField::Count) && !rest.empty(); ++f) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        inputs.texts[f] = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }

    const korvanti::Comparison result = korvanti::Compare(inputs, format);
    for (const korvanti::Problem& problem : result.problems)
        Check(!problem.where.empty() && !problem.message.empty(), "problem without its place",
              problem.message);
    return 0;
}
