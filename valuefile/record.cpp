/*
 * Translates the record to and from its fixed byte image. Encoding and decoding use the same
 * offsets and mirror-image helpers, so a change to one side needs the same change to the other.
 * Numbers are taken apart and put together by shifting, lowest byte first, and doubles travel as
 * their 64-bit pattern.
 */
#include "record.h"

#include <algorithm>
#include <bit>

namespace korvanti {

namespace {

// Offsets of the file layout.
constexpr std::size_t kTitleLength = 0;
constexpr std::size_t kTitle = 1;
// The title area ends at byte 100, so bytes 101 to 103 are unused.
constexpr std::size_t kPinionTeeth = 104;
constexpr std::size_t kSprocketTeeth = 108;
constexpr std::size_t kRimDiameter = 112;
constexpr std::size_t kTyreWidth = 116;
constexpr std::size_t kAspectRatio = 120;
// The last whole number ends at byte 123; bytes 124 to 127 are unused, and the doubles start at a
// multiple of 8.
constexpr std::size_t kPrimaryRatio = 128;
constexpr std::size_t kGearRatio1 = 136;

// 136 + 6 * 8 = 184: the last gear ratio ends exactly at the end of the record.
static_assert(kGearRatio1 + 6 * sizeof(double) == kRecordSize);
static_assert(kTitle + kTitleCapacity <= kPinionTeeth);

// Packed byte by byte, so the layout does not depend on the host's order or padding.
template <class Unsigned>
void Put(RecordBytes& bytes, std::size_t offset, Unsigned value) {
    // The value 300 (0x12C) is stored as 2C 01 00 00.
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
        bytes[offset + i] = std::uint8_t(value >> (8 * i));
}

template <class Unsigned>
Unsigned Get(const RecordBytes& bytes, std::size_t offset) {
    Unsigned value = 0;
    // Each byte is widened before the shift; as a plain int it could not be shifted by the 56 bits
    // a double's top byte needs.
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
        value |= Unsigned(Unsigned(bytes[offset + i]) << (8 * i));
    return value;
}

void PutInt(RecordBytes& bytes, std::size_t offset, std::int32_t value) {
    Put(bytes, offset, std::uint32_t(value));
}
std::int32_t GetInt(const RecordBytes& bytes, std::size_t offset) {
    return std::int32_t(Get<std::uint32_t>(bytes, offset));
}
void PutDouble(RecordBytes& bytes, std::size_t offset, double value) {
    // Copies the bit pattern rather than converting the number, so no digits are lost.
    Put(bytes, offset, std::bit_cast<std::uint64_t>(value));
}
double GetDouble(const RecordBytes& bytes, std::size_t offset) {
    return std::bit_cast<double>(Get<std::uint64_t>(bytes, offset));
}

}  // namespace

RecordBytes EncodeRecord(const ValueRecord& record) {
    RecordBytes bytes{};
    // The cap also keeps the length within the single byte that stores it.
    const std::size_t length = std::min(record.Title.size(), kTitleCapacity);
    bytes[kTitleLength] = std::uint8_t(length);
    std::copy_n(record.Title.begin(), length, bytes.begin() + kTitle);
    PutInt(bytes, kPinionTeeth, record.PinionTeeth);
    PutInt(bytes, kSprocketTeeth, record.SprocketTeeth);
    PutInt(bytes, kRimDiameter, record.RimDiameter);
    PutInt(bytes, kTyreWidth, record.TyreWidth);
    PutInt(bytes, kAspectRatio, record.AspectRatio);
    PutDouble(bytes, kPrimaryRatio, record.PrimaryRatio);
    for (std::size_t g = 0; g < record.GearRatio.size(); ++g)
        PutDouble(bytes, kGearRatio1 + g * sizeof(double), record.GearRatio[g]);
    return bytes;
}

ValueRecord DecodeRecord(const RecordBytes& bytes) {
    ValueRecord record;
    // A stored length of 200 is read as 100, which keeps the copy out of the numbers that follow
    // the title.
    const std::size_t length = std::min<std::size_t>(bytes[kTitleLength], kTitleCapacity);
    record.Title.assign(bytes.begin() + kTitle, bytes.begin() + kTitle + std::ptrdiff_t(length));
    record.PinionTeeth = GetInt(bytes, kPinionTeeth);
    record.SprocketTeeth = GetInt(bytes, kSprocketTeeth);
    record.RimDiameter = GetInt(bytes, kRimDiameter);
    record.TyreWidth = GetInt(bytes, kTyreWidth);
    record.AspectRatio = GetInt(bytes, kAspectRatio);
    record.PrimaryRatio = GetDouble(bytes, kPrimaryRatio);
    for (std::size_t g = 0; g < record.GearRatio.size(); ++g)
        record.GearRatio[g] = GetDouble(bytes, kGearRatio1 + g * sizeof(double));
    return record;
}

}  // namespace korvanti
