#include "comparison.h"

#include <cmath>
#include <type_traits>
#include <utility>

namespace korvanti {

namespace {

constexpr std::string_view kNotPositive = "muss größer als 0 sein";

using F = ComparisonField;

std::string Decimals(Extended value, int decimals, const NumberFormat& format) {
    return FormatFixed(value, 5, decimals, format);
}

bool Blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// A change that shows as nought gets no direction.
bool ShowsZero(std::string_view text) {
    return text.find_first_of("123456789") == std::string_view::npos;
}

// "+" in front of a rise, so that the direction of a change reads at a glance.
std::string Signed(Extended value, const NumberFormat& format) {
    std::string text = Decimals(value, 1, format);
    if (value > 0 && !ShowsZero(text)) text.insert(0, "+");
    return text;
}

std::string GearCaption(std::string_view what, int g) {
    return std::string(what) + ", Gang " + WholeText(g);
}

std::string ShiftCaption(std::string_view what, int g) {
    return std::string(what) + ", " + WholeText(g) + " → " + WholeText(g + 1);
}

// Works out one result at a time: a bad input is reported once, and only the results that need
// it are left out.
class Evaluation {
  public:
    Evaluation(const ComparisonInputs& inputs, const NumberFormat& format,
               std::vector<Problem>& problems)
        : inputs_(inputs), format_(format), problems_(problems) {}

    template <class Work>
    auto Attempt(const std::string& where, Work&& work)
        -> std::optional<std::invoke_result_t<Work>> {
        try {
            return std::forward<Work>(work)();
        } catch (const Failure& failure) {
            problems_.push_back({where, failure.Message()});
            return std::nullopt;
        }
    }

    // Runs `work` on the values only when every one of them is there; a missing value was
    // reported where it went missing.
    template <class Work, class... T>
    auto Derive(const std::string& where, Work&& work, const std::optional<T>&... values)
        -> std::optional<std::invoke_result_t<Work, const T&...>> {
        if ((!values.has_value() || ...)) return std::nullopt;
        return Attempt(where, [&] { return work(*values...); });
    }

    std::optional<Extended> Decimal(F field) {
        return Attempt(Caption(field), [&] { return ReadDecimal(inputs_[field], format_); });
    }
    std::optional<std::int32_t> Whole(F field) {
        return Attempt(Caption(field), [&] { return ReadWhole(inputs_[field]); });
    }
    // Tooth counts, ratios, distances and circumferences of 0 or less describe no motorcycle and
    // would give results that look like numbers.
    std::optional<Extended> PositiveDecimal(F field) {
        return Attempt(Caption(field),
                       [&] { return Positive(ReadDecimal(inputs_[field], format_)); });
    }
    std::optional<Extended> PositiveWhole(F field) {
        return Attempt(Caption(field), [&] { return Positive(ReadWhole(inputs_[field])); });
    }
    // Rounded to double as the main window stores it, so that both windows agree to the last
    // digit and fail alike.
    std::optional<Extended> StoredDecimal(F field) {
        return Attempt(Caption(field),
                       [&] { return Extended(StoreDouble(ReadDecimal(inputs_[field], format_))); });
    }
    std::optional<Extended> PositiveStoredDecimal(F field) {
        return Attempt(Caption(field),
                       [&] { return Positive(StoreDouble(ReadDecimal(inputs_[field], format_))); });
    }

  private:
    static Extended Positive(Extended value) {
        if (!(value > 0)) Fail(kNotPositive);
        return value;
    }

    const ComparisonInputs& inputs_;
    const NumberFormat& format_;
    std::vector<Problem>& problems_;
};

struct Pair {
    std::optional<Extended> pinion, sprocket;
};

template <class T>
std::string TextOf(const std::optional<T>& value, auto&& form) {
    return value ? form(*value) : std::string();
}

}  // namespace

std::string Caption(ComparisonField field) {
    switch (field) {
        case F::SeriePinion:
            return "Ritzel Serie (Z)";
        case F::SerieSprocket:
            return "Kettenrad Serie (Z)";
        case F::NeuPinion:
            return "Ritzel Neu (Z)";
        case F::NeuSprocket:
            return "Kettenrad Neu (Z)";
        case F::RimDiameter:
            return "Felgendurchmesser (\")";
        case F::TyreWidth:
            return "Reifenbreite (mm)";
        case F::Aspect:
            return "Querschnitt (%)";
        case F::MeasuredCircumference:
            return "Abrollumfang gemessen (mm)";
        case F::Primary:
            return "Primär";
        case F::EngineSpeed:
            return "Drehzahl (U/min)";
        case F::ShiftMark:
            return "Schaltmarke (U/min)";
        case F::CentreDistance:
            return "Achsabstand (mm)";
        case F::Count:
            break;
        default:
            return "Gang " + WholeText(std::int64_t(field) - std::int64_t(F::Gear1) + 1);
    }
    return {};
}

std::string ChainCaption(const ChainSize& chain, const NumberFormat& format) {
    return WholeText(chain.number) + " (" + FormatFixed(chain.pitch, 5, 3, format) + " mm)";
}

ComparisonInputs::ComparisonInputs() {
    (*this)[F::CentreDistance] = "600";
}

void TakeOver(const MainFields& main, ComparisonInputs& inputs) {
    const std::pair<F, Field> shared[] = {
        {F::SeriePinion, Field::Edit4},  {F::SerieSprocket, Field::Edit5},
        {F::RimDiameter, Field::Edit1},  {F::TyreWidth, Field::Edit2},
        {F::Aspect, Field::Edit3},       {F::Primary, Field::Edit6},
        {F::EngineSpeed, Field::Edit14}, {F::ShiftMark, Field::EditMarke}};
    for (const auto& [own, theirs] : shared) inputs[own] = main.Text(theirs);
    for (int g = 1; g <= 6; ++g) inputs[ComparisonGear(g)] = main.Text(GearRatioField(g));
    if (inputs[F::NeuPinion].empty()) inputs[F::NeuPinion] = inputs[F::SeriePinion];
    if (inputs[F::NeuSprocket].empty()) inputs[F::NeuSprocket] = inputs[F::SerieSprocket];
}

Extended RoadSpeed(Extended rpm, Extended overallRatio, Extended circumferenceMm) {
    // Wheel revolutions per minute, mm per minute, mm per hour, km/h.
    Extended s = Div(rpm, overallRatio);
    s = Mul(s, circumferenceMm);
    s = Mul(s, 60);
    return Mul(s, kMicro);
}

Extended ChainLinks(Extended pinion, Extended sprocket, Extended pitch, Extended centre) {
    const Extended straight = Div(Mul(2, centre), pitch);
    const Extended wrapped = Div(Add(pinion, sprocket), 2);
    const Extended difference = Sub(sprocket, pinion);
    const Extended correction =
        Div(Mul(pitch, Mul(difference, difference)), Mul(Mul(4 * kPi, kPi), centre));
    return Add(Add(straight, wrapped), correction);
}

std::int32_t EvenLinksAtLeast(Extended links) {
    // A chain is joined from inner and outer links, so its count is even. The tolerance keeps a
    // value that is even but for the last bits of the arithmetic from taking two more links.
    constexpr Extended kTolerance = 1e-9L;
    const Extended pairs = std::ceil(Sub(Div(links, 2), kTolerance));
    return RoundWhole(Mul(pairs, 2));
}

std::optional<Extended> CentreDistanceFor(Extended links, Extended pinion, Extended sprocket,
                                          Extended pitch) {
    // With x = C/p and d = (z2 - z1)^2 / (4 pi^2) the link formula reads
    // 2x^2 - (L - (z1 + z2)/2) x + d = 0; the chain lies on the larger root.
    const Extended difference = Sub(sprocket, pinion);
    const Extended d = Div(Mul(difference, difference), Mul(4 * kPi, kPi));
    const Extended free = Sub(links, Div(Add(pinion, sprocket), 2));
    const Extended discriminant = Sub(Mul(free, free), Mul(8, d));
    if (!(free > 0) || discriminant < 0) return std::nullopt;
    const Extended x = Div(Add(free, std::sqrt(discriminant)), 4);
    return Mul(x, pitch);
}

Comparison Compare(const ComparisonInputs& inputs, const NumberFormat& format) {
    Comparison result;
    Evaluation e(inputs, format, result.problems);

    // Every input is read first, so that the status names bad inputs before their consequences.
    const Pair serie{e.PositiveWhole(F::SeriePinion), e.PositiveWhole(F::SerieSprocket)};
    const Pair neu{e.PositiveWhole(F::NeuPinion), e.PositiveWhole(F::NeuSprocket)};
    const auto rim = e.StoredDecimal(F::RimDiameter);
    const auto width = e.StoredDecimal(F::TyreWidth);
    const auto aspect = e.Decimal(F::Aspect);
    result.measuredInUse = !Blank(inputs[F::MeasuredCircumference]);
    const auto measured = result.measuredInUse ? e.PositiveDecimal(F::MeasuredCircumference)
                                               : std::optional<Extended>();
    const auto primary = e.PositiveStoredDecimal(F::Primary);
    std::array<std::optional<Extended>, 6> gear;
    for (int g = 1; g <= 6; ++g) gear[std::size_t(g - 1)] = e.PositiveDecimal(ComparisonGear(g));
    const auto rpm = e.Whole(F::EngineSpeed);
    const auto mark = e.Whole(F::ShiftMark);
    const auto centre = e.PositiveDecimal(F::CentreDistance);
    std::optional<Extended> pitch;
    if (inputs.chain < kChainSizes.size())
        pitch = kChainSizes[inputs.chain].pitch;
    else
        result.problems.push_back({"Kette", "keine gültige Kettengröße"});

    // The wheel as the main window computes it, whole millimetres.
    const auto computed = e.Derive(
        "Reifenumfang (mm)",
        [](Extended r, Extended w, Extended a) {
            const Extended wall = Mul(Mul(2, w), StoreDouble(Div(a, 100)));
            return Extended(RoundWhole(Mul(Add(wall, Mul(kMmPerInch, r)), kPi)));
        },
        rim, width, aspect);
    result.circumference = TextOf(computed, [](Extended c) { return WholeText(std::int64_t(c)); });
    const auto circumference = result.measuredInUse ? measured : computed;

    const auto secondary = [&](const Pair& p, const char* name) {
        return e.Derive(
            std::string("Sekundär ") + name, [](Extended z1, Extended z2) { return Div(z2, z1); },
            p.pinion, p.sprocket);
    };
    const auto secondarySerie = secondary(serie, "Serie");
    const auto secondaryNeu = secondary(neu, "Neu");

    const auto whole = [](Extended v) { return WholeText(RoundWhole(v)); };
    const auto setup = [&](SetupResults& out, const std::optional<Extended>& sec,
                           const char* name) {
        out.secondary = TextOf(sec, [&](Extended s) { return Decimals(s, 3, format); });
        std::array<std::optional<Extended>, 6> overall;
        for (std::size_t i = 0; i < 6; ++i)
            overall[i] = e.Derive(
                GearCaption(std::string("Gesamtübersetzung ") + name, int(i + 1)),
                [](Extended p, Extended s, Extended r) { return Mul(r, Mul(p, s)); }, primary, sec,
                gear[i]);
        const auto speedText = [&](const std::string& where, const std::optional<Extended>& n,
                                   const std::optional<Extended>& ratio) {
            return e
                .Derive(
                    where,
                    [&](Extended n, Extended r, Extended c) { return whole(RoadSpeed(n, r, c)); },
                    n, ratio, circumference)
                .value_or(std::string());
        };
        const std::optional<Extended> n = rpm, m = mark;
        for (std::size_t i = 0; i < 6; ++i)
            out.speed[i] =
                speedText(GearCaption(std::string("km/h ") + name, int(i + 1)), n, overall[i]);
        for (std::size_t i = 0; i < 5; ++i)
            out.shiftSpeed[i] =
                speedText(ShiftCaption(std::string("Schaltgeschwindigkeit ") + name, int(i + 1)), m,
                          overall[i]);
    };
    setup(result.serie, secondarySerie, "Serie");
    setup(result.neu, secondaryNeu, "Neu");

    // The sprockets alone decide the changes: the wheel and the gearbox are the same for both.
    const auto changes = e.Derive(
        "Änderung",
        [&](Extended s, Extended n) {
            return std::array<std::string, 3>{
                Signed(Mul(Sub(Div(s, n), 1), 100), format),
                Signed(Mul(Sub(Div(n, s), 1), 100), format),
                // The sensor counts gearbox output turns, so it reads high by the new pair's
                // greater share of turns per wheel revolution.
                Decimals(Div(Mul(100, n), s), 1, format)};
        },
        secondarySerie, secondaryNeu);
    if (changes) {
        result.roadSpeedChange = (*changes)[0];
        result.engineSpeedChange = (*changes)[1];
        result.speedometer = (*changes)[2];
    }

    // After an upshift the engine turns slower by the two gears' ratio; nothing else enters.
    for (std::size_t i = 0; i < 5; ++i) {
        const std::optional<Extended> m = mark;
        result.rpmAfterShift[i] = e.Derive(
                                       ShiftCaption("Drehzahl nach dem Schalten", int(i + 1)),
                                       [&](Extended n, Extended from, Extended to) {
                                           return whole(Div(Mul(n, to), from));
                                       },
                                       m, gear[i], gear[i + 1])
                                      .value_or(std::string());
    }

    const auto chain = [&](SetupResults& out, const Pair& p, const char* name) {
        const auto exact =
            e.Derive(std::string("Kette ") + name, ChainLinks, p.pinion, p.sprocket, pitch, centre);
        out.exactLinks = TextOf(exact, [&](Extended l) { return Decimals(l, 2, format); });
        const auto links = e.Derive(std::string("Kette ") + name, EvenLinksAtLeast, exact);
        out.links = TextOf(links, [](std::int32_t l) { return WholeText(l); });
        return links;
    };
    const auto stockLinks = chain(result.serie, serie, "Serie");
    chain(result.neu, neu, "Neu");

    // Compared with where the stock chain sits on the stock pair, so that an unchanged pair
    // moves the axle by nothing, however the measured distance rounds to whole links.
    const auto movement = e.Derive(
        "Hinterachse",
        [&](std::int32_t links, Extended p, Extended zs1, Extended zs2, Extended zn1,
            Extended zn2) -> std::optional<Extended> {
            const auto before = CentreDistanceFor(links, zs1, zs2, p);
            const auto after = CentreDistanceFor(links, zn1, zn2, p);
            if (!before || !after) return std::nullopt;
            return Sub(*after, *before);
        },
        stockLinks, pitch, serie.pinion, serie.sprocket, neu.pinion, neu.sprocket);
    if (movement) {
        if (!*movement) {
            result.axleMovement = "Serienkette zu kurz";
        } else {
            const Extended delta = **movement;
            const std::string distance = Decimals(std::fabs(delta), 1, format);
            result.axleMovement = distance + " mm";
            if (!ShowsZero(distance))
                result.axleMovement += delta > 0 ? " nach hinten" : " nach vorn";
        }
    }
    return result;
}

}  // namespace korvanti
