/*
 * Turns the text of the main window's fields into a wheel circumference, gear ratios and road
 * speeds, and writes most results back as text. `Calculate` starts with `CalculateCircumference`,
 * because every speed needs its result. The fields also serve as storage between steps: overall
 * ratios are written with three decimals and read back, so the speeds follow the displayed
 * figures. One `NumberFormat` must therefore serve the whole call, or text written early could not
 * be read later.
 */
#include "calculation.h"

namespace korvanti {

FieldRecord::FieldRecord() {
    const NumberFormat format;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = DefaultText(Field(i), format);
    switches.fill(true);
    enabledState.fill(true);
}

// Fields without a case, such as the result panels, start empty.
std::string DefaultText(Field field, const NumberFormat& format) {
    // Decimals are written with the locale's separator, so the defaults read everywhere.
    const auto decimal = [&](std::string_view whole, std::string_view fraction) {
        return std::string(whole) + format.decimalSeparator + std::string(fraction);
    };
    switch (field) {
        case Field::Edit1:
            return "17";
        case Field::Edit2:
            return "190";
        case Field::Edit3:
            return "50";
        case Field::Edit4:
            return "17";
        case Field::Edit5:
            return "38";
        case Field::Edit6:
            return decimal("1", "84");
        case Field::Edit7:
            return decimal("2", "67");
        case Field::Edit8:
            return decimal("1", "93");
        case Field::Edit9:
            return decimal("1", "50");
        case Field::Edit10:
            return decimal("1", "23");
        case Field::Edit11:
            return decimal("1", "09");
        case Field::Edit12:
            return decimal("1", "00");
        case Field::Edit13:
            return "4";
        case Field::Edit14:
            return "4500";
        case Field::Edit15:
            return "Übersetzungsdiagramm von .........";
        case Field::EditMarke:
            return "6000";
        case Field::EditRotBereich:
            return "12000";
        default:
            return "";
    }
}

void CalculateCircumference(MainFields& fields, GearingValues& values, const NumberFormat& format) {
    values.RimDiameter = StoreDouble(ReadDecimal(fields.Text(Field::Edit1), format));
    values.TyreWidth = StoreDouble(ReadDecimal(fields.Text(Field::Edit2), format));
    // Percent to fraction, 50 becoming 0.5, and rounded to double before it is used below.
    values.AspectFraction = StoreDouble(Div(ReadDecimal(fields.Text(Field::Edit3), format), 100));
    // Two sidewalls plus the rim give the diameter. For the defaults 17, 190 and 50 that is 2 ×
    // 190 × 0.5 = 190 mm plus 17 × 25.4 = 431.8 mm; 621.8 × π is about 1953.4, stored as 1953.
    Extended a = Mul(2, values.TyreWidth);
    a = Mul(a, values.AspectFraction);
    const Extended b = Mul(kMmPerInch, values.RimDiameter);
    const Extended c = Mul(Add(a, b), kPi);
    values.Circumference = RoundWhole(c);
    fields.SetText(Field::Panel1, WholeText(values.Circumference));
}

namespace {
// Road speed in km/h at `rpm` for an overall ratio, in the order the units run:
// rpm ÷ ratio = wheel turns per minute, × mm, × 60 = mm per hour, × 10^-6 = km/h.
std::int32_t Speed(Extended rpm, Extended ratio, std::int32_t circumference) {
    // At 4500 rpm, ratio 5.059 and 1953 mm: about 889.5 turns, then 104.2 million mm per hour, so
    // 104 km/h. Rounding happens only at the end.
    Extended s = Div(rpm, ratio);
    s = Mul(s, circumference);
    s = Mul(s, 60);
    s = Mul(s, kMicro);
    return RoundWhole(s);
}
}  // namespace

void Calculate(MainFields& fields, GearingValues& values, const NumberFormat& format) {
    CalculateCircumference(fields, values, format);
    values.PinionTeeth = ReadWhole(fields.Text(Field::Edit4));
    values.SprocketTeeth = ReadWhole(fields.Text(Field::Edit5));
    values.PrimaryRatio = StoreDouble(ReadDecimal(fields.Text(Field::Edit6), format));
    values.SecondaryRatio = StoreDouble(Div(values.SprocketTeeth, values.PinionTeeth));
    fields.SetText(Field::Panel2, FormatFixed(values.SecondaryRatio, 5, 3, format));

    for (int g = 1; g <= 6; ++g) {
        // Uses the stored secondary ratio, not the three decimals shown in `Panel2`; only the
        // product is rounded for display.
        Extended r = Mul(values.PrimaryRatio, values.SecondaryRatio);
        r = Mul(ReadDecimal(fields.Text(GearRatioField(g)), format), r);
        fields.SetText(OverallRatioField(g), FormatFixed(r, 5, 3, format));
    }

    // The gear field must hold exactly the gear's digit; the ratio is taken as displayed.
    for (int k = 1; k <= 6; ++k) {
        // Compared as text, so "04" or "7" matches no gear and `SelectedRatio` keeps the value it
        // had before the call.
        const char digit[] = {char('0' + k), '\0'};
        if (fields.Text(Field::Edit13) == digit)
            values.SelectedRatio =
                StoreDouble(ReadDecimal(fields.Text(OverallRatioField(k)), format));
    }

    const std::int32_t rpm = ReadWhole(fields.Text(Field::Edit14));
    values.SpeedAtRpm = Speed(rpm, values.SelectedRatio, values.Circumference);
    fields.SetText(Field::Panel9, WholeText(values.SpeedAtRpm));

    // Uses a fixed 15960 rpm instead of the speed field, and fills slots 0 to 5 for gears 1 to 6.
    // The loop that writes the overall ratios must have run before.
    for (int i = 1; i <= 6; ++i) {
        const Extended q = ReadDecimal(fields.Text(OverallRatioField(i)), format);
        values.GearEndSpeed[std::size_t(i - 1)] = Speed(15960, q, values.Circumference);
    }
}

}  // namespace korvanti
