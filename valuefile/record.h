// The value file's one record and its 184-byte little-endian image.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace korvanti {

inline constexpr std::size_t kRecordSize = 184;
inline constexpr std::size_t kTitleCapacity = 100;

using RecordBytes = std::array<std::uint8_t, kRecordSize>;

struct ValueRecord {
    std::string Title;  // Windows-1252 bytes, at most kTitleCapacity of them
    std::int32_t PinionTeeth = 0;
    std::int32_t SprocketTeeth = 0;
    std::int32_t RimDiameter = 0;
    std::int32_t TyreWidth = 0;
    std::int32_t AspectRatio = 0;
    double PrimaryRatio = 0;
    std::array<double, 6> GearRatio{};  // gear 1 first

    bool operator==(const ValueRecord&) const = default;
};

// The unused bytes and the title's tail are written as zeros; a longer title is cut.
RecordBytes EncodeRecord(const ValueRecord& record);
// The unused bytes are ignored; a title length above the capacity reads as the capacity.
ValueRecord DecodeRecord(const RecordBytes& bytes);

}  // namespace korvanti
