// The whole recalculation and drawing on arbitrary field texts and switches: no crash, no
// undefined behaviour, and either a result or one of the recalculation's messages.
#include "recalculation_run.h"

namespace {

using korvanti::Field;
using korvanti::Switch;
using korvanti::fuzz::Check;

// The fields the input's lines go to, in this order; the rest keep their defaults.
constexpr Field kFuzzedFields[] = {
    Field::Edit1,          Field::Edit2,  Field::Edit3,  Field::Edit4,  Field::Edit5,
    Field::Edit6,          Field::Edit7,  Field::Edit8,  Field::Edit9,  Field::Edit10,
    Field::Edit11,         Field::Edit12, Field::Edit13, Field::Edit14, Field::EditMarke,
    Field::EditRotBereich, Field::Edit15,
};

struct BoxSize {
    int width, height;
};

// Mostly the real box; now and then others, to reach the edges of the drawing.
BoxSize BoxChoice(std::uint8_t choice) {
    switch (choice % 16) {
        case 13:
            return {1, 1};
        case 14:
            return {40, 600};
        case 15:
            return {1000, 20};
        default:
            return {korvanti::diagram::kBoxWidth, korvanti::diagram::kBoxHeight};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    korvanti::fuzz::Input input(data, size);
    const std::uint8_t switches = input.Byte();
    korvanti::NumberFormat format;
    format.decimalSeparator = korvanti::fuzz::SeparatorChoice(input.Byte());
    const BoxSize box = BoxChoice(input.Byte());
    const int runs = 1 + input.Byte() % 2;

    korvanti::FieldRecord fields;
    for (std::size_t f = 0; f < std::size_t(Field::Count); ++f)
        fields.texts[f] = korvanti::DefaultText(Field(f), format);
    for (std::size_t s = 0; s < std::size_t(Switch::Count); ++s)
        fields.switches[s] = (switches >> s) & 1;
    std::string_view rest = input.Rest();
    for (Field field : kFuzzedFields) {
        if (rest.empty()) break;
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        fields.SetText(field, rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }

    // A second run starts from what the first left, the gear selection above all.
    korvanti::GearingValues values;
    korvanti::RasterCanvas canvas(box.width, box.height, korvanti::fuzz::kButtonFace);
    for (int run = 0; run < runs; ++run) {
        if (!korvanti::fuzz::Recalculate(fields, values, canvas, format)) continue;
        const auto enabled = [&](korvanti::Control c) {
            return fields.enabledState[std::size_t(c)];
        };
        const bool mark = fields.switches[std::size_t(Switch::CBMarke)];
        const bool zone = fields.switches[std::size_t(Switch::CBRotBereich)];
        Check(enabled(korvanti::Control::EditMarke) == mark &&
                  enabled(korvanti::Control::Label47) == mark,
              "shift mark field not greyed as its switch says");
        Check(enabled(korvanti::Control::EditRotBereich) == zone &&
                  enabled(korvanti::Control::Label48) == zone,
              "red zone field not greyed as its switch says");
    }
    return 0;
}
