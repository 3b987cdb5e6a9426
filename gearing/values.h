// The program's one record of the calculation's working values.
#pragma once

#include <array>
#include <cstdint>

namespace korvanti {

struct GearingValues {
    double RimDiameter = 0;          // inch
    double TyreWidth = 0;            // mm
    double AspectFraction = 0;       // percent / 100
    std::int32_t Circumference = 0;  // mm
    std::int32_t PinionTeeth = 0;
    std::int32_t SprocketTeeth = 0;
    double PrimaryRatio = 0;
    double SecondaryRatio = 0;
    double SelectedRatio = 0;
    std::int32_t SpeedAtRpm = 0;                 // km/h
    std::array<std::int32_t, 6> GearEndSpeed{};  // km/h at 15960 rpm, gear 1 first
};

}  // namespace korvanti
