// Stock against new sprockets: speeds, shift drops, speedometer error and chain length.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fields.h"
#include "numbers.h"

namespace korvanti {

// The comparison's inputs in the order the window shows them; a failure is reported in this order.
enum class ComparisonField : std::size_t {
    SeriePinion,
    SerieSprocket,
    NeuPinion,
    NeuSprocket,
    RimDiameter,
    TyreWidth,
    Aspect,
    MeasuredCircumference,
    Primary,
    Gear1,
    Gear2,
    Gear3,
    Gear4,
    Gear5,
    Gear6,
    EngineSpeed,
    ShiftMark,
    CentreDistance,
    Count
};

constexpr ComparisonField ComparisonGear(int g) {
    return ComparisonField(std::size_t(ComparisonField::Gear1) + std::size_t(g - 1));
}

// The name an input's failure is reported under, as the window labels it.
std::string Caption(ComparisonField field);

// A roller chain size and its pitch in mm.
struct ChainSize {
    int number;
    Extended pitch;
};
inline constexpr std::array<ChainSize, 7> kChainSizes{{{415, 12.7L},
                                                       {420, 12.7L},
                                                       {428, 12.7L},
                                                       {520, 15.875L},
                                                       {525, 15.875L},
                                                       {530, 15.875L},
                                                       {630, 19.05L}}};
inline constexpr std::size_t kDefaultChain = 3;  // 520, the common size of road bikes
// "520 (15,875 mm)".
std::string ChainCaption(const ChainSize& chain, const NumberFormat& format);

struct ComparisonInputs {
    ComparisonInputs();  // a 520 chain at 600 mm; the rest comes from TakeOver

    std::string& operator[](ComparisonField field) { return texts[std::size_t(field)]; }
    const std::string& operator[](ComparisonField field) const { return texts[std::size_t(field)]; }

    std::array<std::string, std::size_t(ComparisonField::Count)> texts;
    std::size_t chain = kDefaultChain;  // index into kChainSizes
};

// Copies what the comparison shares with the main window: the stock pair, the wheel, the
// primary and gear ratios, the engine speed and the shift-mark speed. An empty new pair starts
// as the stock one, so that the rider only changes what he changes.
void TakeOver(const MainFields& main, ComparisonInputs& inputs);

// The formulas, each in its units.
// km/h at `rpm` for an overall ratio and a rolling circumference in mm, computed as the main
// window computes its speed.
Extended RoadSpeed(Extended rpm, Extended overallRatio, Extended circumferenceMm);
// Links of a chain over two sprockets at a centre distance (pitch and distance in mm):
// 2C/p + (z1 + z2)/2 + p (z2 - z1)^2 / (4 pi^2 C), not rounded.
Extended ChainLinks(Extended pinion, Extended sprocket, Extended pitch, Extended centre);
// The chain that fits: the next even number of links at or above `links`.
std::int32_t EvenLinksAtLeast(Extended links);
// The centre distance in mm at which a chain of `links` links sits on the two sprockets: the
// link formula solved for C. None when the chain is too short to reach round them.
std::optional<Extended> CentreDistanceFor(Extended links, Extended pinion, Extended sprocket,
                                          Extended pitch);

// An input or result that could not be worked out, and why.
struct Problem {
    std::string where;
    std::string message;
};

// One setup's results as the window shows them; empty where an input they need is bad.
struct SetupResults {
    std::string secondary;
    std::array<std::string, 6> speed;       // km/h at the engine speed, gear 1 first
    std::array<std::string, 5> shiftSpeed;  // km/h of the upshift out of gear 1 … 5
    std::string links;                      // even number of links
    std::string exactLinks;                 // the formula's value
};

struct Comparison {
    std::string circumference;   // mm, computed from the wheel as the main window does
    bool measuredInUse = false;  // the measured circumference drives the speeds instead
    SetupResults serie;
    SetupResults neu;
    std::string roadSpeedChange;               // per cent at equal engine speed, signed
    std::string engineSpeedChange;             // per cent at equal road speed, signed
    std::string speedometer;                   // km/h shown at a true 100 km/h
    std::array<std::string, 5> rpmAfterShift;  // rpm in gear 2 … 6 after the shift
    std::string axleMovement;                  // for the new pair with the stock chain
    std::vector<Problem> problems;             // inputs first, in field order
};

// Every result that its inputs allow; nothing throws.
Comparison Compare(const ComparisonInputs& inputs, const NumberFormat& format);

}  // namespace korvanti
