/*
 * Moves values between the window's fields and the record, and joins that to choosing, reading and
 * writing a file. Opening runs from the dialog through the file and the record to the fields;
 * saving runs from the fields through the record and the dialog to the file. Both work on the
 * shared state and finish with the recalculation, which an exception from an earlier step skips.
 */
#include "commands.h"

#include "access.h"
#include "codepage.h"
#include "gearing/generalform.h"

namespace korvanti {

namespace {

// Pairs a field with a pointer to its record member, so that one loop can read all the whole
// numbers.
struct WholeField {
    Field field;
    std::int32_t ValueRecord::*member;
};

// The order of the record, which is also the order of the conversions.
constexpr WholeField kWholeFields[] = {
    {Field::Edit4, &ValueRecord::PinionTeeth}, {Field::Edit5, &ValueRecord::SprocketTeeth},
    {Field::Edit1, &ValueRecord::RimDiameter}, {Field::Edit2, &ValueRecord::TyreWidth},
    {Field::Edit3, &ValueRecord::AspectRatio},
};

}  // namespace

void TakeFields(const MainFields& fields, ValueRecord& record, const NumberFormat& format) {
    record.Title = ToWindows1252(fields.Text(Field::Edit15), kTitleCapacity);
    for (const WholeField& whole : kWholeFields)
        record.*whole.member = ReadWhole(fields.Text(whole.field));
    record.PrimaryRatio = StoreDouble(ReadDecimal(fields.Text(Field::Edit6), format));
    // Gears count from 1 in the fields but from 0 in the array: gear 1 is GearRatio[0].
    for (int g = 1; g <= 6; ++g)
        record.GearRatio[std::size_t(g - 1)] =
            StoreDouble(ReadDecimal(fields.Text(GearRatioField(g)), format));
}

void FillFields(const ValueRecord& record, MainFields& fields, const NumberFormat& format) {
    fields.SetText(Field::Edit15, FromWindows1252(record.Title));
    fields.SetText(Field::Edit1, WholeText(record.RimDiameter));
    fields.SetText(Field::Edit2, WholeText(record.TyreWidth));
    fields.SetText(Field::Edit3, WholeText(record.AspectRatio));
    fields.SetText(Field::Edit4, WholeText(record.PinionTeeth));
    fields.SetText(Field::Edit5, WholeText(record.SprocketTeeth));
    fields.SetText(Field::Edit6, FormatGeneral(record.PrimaryRatio, format));
    for (int g = 1; g <= 6; ++g)
        fields.SetText(GearRatioField(g),
                       FormatGeneral(record.GearRatio[std::size_t(g - 1)], format));
}

void OpenCommand(ValueFileState& state, MainFields& fields, const NumberFormat& format,
                 const ChooseFile& choose, const Recalculate& recalculate, OsFiles& files) {
    if (const std::optional<std::string> name = choose()) {
        // Set before the read, so the new name stays even when reading then throws.
        state.ValueFileName = *name;
        // The assignment happens only after the read has returned, so a throw leaves the old
        // record whole.
        state.Record = ReadValueFile(*name, files);
        FillFields(state.Record, fields, format);
    }
    recalculate();
}

void SaveCommand(ValueFileState& state, const MainFields& fields, const NumberFormat& format,
                 const ChooseFile& choose, const Recalculate& recalculate, OsFiles& files) {
    // A field that does not convert throws before any dialog appears. After a cancelled dialog the
    // record still holds the values taken here.
    TakeFields(fields, state.Record, format);
    if (const std::optional<std::string> name = choose()) {
        state.ValueFileName = *name;
        WriteValueFile(*name, state.Record, files);
    }
    recalculate();
}

}  // namespace korvanti
