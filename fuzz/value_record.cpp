// Opening any file: a file of 184 bytes or more always decodes, decoding and encoding again keeps
// every byte that counts, a shorter file fails with its one message and is closed, and the
// fields filled from the record survive being taken back and recalculated.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "fuzz_support.h"
#include "gearing/generalform.h"
#include "recalculation_run.h"
#include "valuefile/access.h"
#include "valuefile/codepage.h"
#include "valuefile/commands.h"
#include "valuefile/filefailure.h"

namespace {

using korvanti::Field;
using korvanti::fuzz::Check;

// One read-only file held in memory, handed out in pieces of a chosen size.
class MemoryFile final : public korvanti::OsFiles {
  public:
    // Keeps only a view, so the bytes behind `content` must outlive this object. `piece` must be
    // at least 1: with 0 each read would hand over nothing, which looks like the end of the file.
    MemoryFile(std::string_view content, std::size_t piece) : content_(content), piece_(piece) {}

    // Public so that the caller can compare them once reading is over: one open must be matched by
    // one close, whether or not the read failed.
    int opens = 0, closes = 0;

    // Refuses every mode but reading before it counts, so `opens` holds successful opens alone.
    // The position is not rewound here, so one object serves a single pass through the content.
    int Open(const std::string&, korvanti::OpenMode mode, unsigned, int& fd) override {
        if (mode != korvanti::OpenMode::Read) return EROFS;
        ++opens;
        fd = 3;
        return 0;
    }
    int Read(int, void* buffer, std::size_t size, std::size_t& done) override {
        // The smallest of three limits: the room in the buffer, the piece size and what is left.
        // With 184 bytes of content, a piece of 100 and a larger buffer, successive calls give
        // 100, 84 and then 0. That 0 together with a success result is how the end of the file is
        // told, so a reader must loop over short reads.
        done = std::min({size, piece_, content_.size() - at_});
        std::memcpy(buffer, content_.data() + at_, done);
        at_ += done;
        return 0;
    }
    int Close(int) override {
        ++closes;
        return 0;
    }
    int Write(int, const void*, std::size_t, std::size_t& done) override {
        done = 0;
        return EROFS;
    }
    int Sync(int) override { return EROFS; }
    int SetPermissions(int, unsigned) override { return EROFS; }
    int Rename(const std::string&, const std::string&) override { return EROFS; }
    int Remove(const std::string&) override { return EROFS; }
    int Status(const std::string&, korvanti::FileStatus&) override { return EROFS; }
    // EINVAL is what POSIX `readlink` reports for a path that is no symbolic link, so the name
    // counts as a plain file.
    int ReadLink(const std::string&, std::string&) override { return EINVAL; }

  private:
    std::string_view content_;
    std::size_t piece_;
    std::size_t at_ = 0;
};

// Walks from lead byte to lead byte. "Ü" is C3 9C: C3 >> 5 is 6, so the length is 2, and 9C
// carries the 10 in its top bits that a following byte needs. Sequences of four bytes are refused,
// as no Windows-1252 character needs one.
bool ValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = std::uint8_t(text[i]);
        const std::size_t length = lead < 0x80         ? 1
                                   : (lead >> 5) == 6  ? 2
                                   : (lead >> 4) == 14 ? 3
                                                       : 0;
        // Must come before the loop below, which reads up to `length - 1` bytes past `i`. A stray
        // continuation byte in the lead position has length 0 and ends here too.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((std::uint8_t(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// Holds the encoded record against the raw file bytes, not against a second decoding, so an error
// made alike in both directions still shows. Title bytes beyond the stated length are not
// compared.
void CheckRecordBytes(const korvanti::RecordBytes& bytes, const korvanti::ValueRecord& record) {
    const korvanti::RecordBytes again = korvanti::EncodeRecord(record);
    // Byte 0 is the title's length and can be anything up to 255 in a fuzzed file; a length above
    // the capacity is expected to come back as the capacity.
    const std::size_t length = std::min<std::size_t>(bytes[0], korvanti::kTitleCapacity);
    Check(again[0] == length, "record: title length");
    Check(std::equal(bytes.begin() + 1, bytes.begin() + 1 + std::ptrdiff_t(length),
                     again.begin() + 1),
          "record: title bytes");
    // The five whole numbers, then the seven doubles; bytes 124 to 127 are unused.
    Check(std::equal(bytes.begin() + 104, bytes.begin() + 124, again.begin() + 104) &&
              std::equal(bytes.begin() + 128, bytes.end(), again.begin() + 128),
          "record: numbers");
}

// The fields filled from a record give the same record back, but for doubles that the general
// form cannot show as a number.
void CheckTakenBack(const korvanti::ValueRecord& record, const korvanti::FieldRecord& fields,
                    const korvanti::NumberFormat& format) {
    // The general form's 15 digits round the largest doubles up beyond the double range.
    constexpr long double kOverflowsWhenShown = 1.797693134862315e308L;
    // Stays empty while no failure is expected. The loop stops at the first double that cannot be
    // read back, so the order of `doubles` has to be the order in which `TakeFields` meets them.
    std::string expected;
    const std::array<double, 7> doubles = {
        record.PrimaryRatio, record.GearRatio[0], record.GearRatio[1], record.GearRatio[2],
        record.GearRatio[3], record.GearRatio[4], record.GearRatio[5]};
    for (std::size_t k = 0; k < doubles.size() && expected.empty(); ++k) {
        const Field field = k == 0 ? Field::Edit6 : korvanti::GearRatioField(int(k));
        if (!std::isfinite(doubles[k]))
            expected = korvanti::messages::NotAFloat(fields.Text(field));
        else if (std::fabs((long double)doubles[k]) >= kOverflowsWhenShown)
            expected = korvanti::messages::kOverflow;
    }
    korvanti::ValueRecord taken;
    try {
        korvanti::TakeFields(fields, taken, format);
    } catch (const korvanti::Failure& failure) {
        Check(korvanti::fuzz::SameMessage(failure, expected), "take back: wrong failure",
              failure.what());
        // After the expected failure there is no complete record to compare.
        return;
    }
    Check(expected.empty(), "take back: no failure", expected);
    Check(taken.Title == record.Title, "take back: title");
    Check(taken.PinionTeeth == record.PinionTeeth && taken.SprocketTeeth == record.SprocketTeeth &&
              taken.RimDiameter == record.RimDiameter && taken.TyreWidth == record.TyreWidth &&
              taken.AspectRatio == record.AspectRatio,
          "take back: whole numbers");
    const std::array<double, 7> back = {taken.PrimaryRatio, taken.GearRatio[0], taken.GearRatio[1],
                                        taken.GearRatio[2], taken.GearRatio[3], taken.GearRatio[4],
                                        taken.GearRatio[5]};
    for (std::size_t k = 0; k < doubles.size(); ++k) {
        // 15 significant digits, then the nearest double: close, not always equal.
        const long double error = std::fabs((long double)back[k] - doubles[k]);
        // Rounding to 15 significant digits moves a value by at most 5 parts in 10^15, so 1e-14
        // leaves room for the step back to a double; for 1.84 it allows 1.84e-14. The second bound
        // admits one step of the smallest subnormal double, where the relative bound is finer than
        // the doubles themselves.
        Check(error <= 1e-14L * std::fabs((long double)doubles[k]) || error <= 5e-324L,
              "take back: a double moved too far", fields.Text(Field::Edit6));
    }
}

}  // namespace

// The first input byte sets the read size, the second the decimal separator, and the rest is the
// file's content. `Rest` therefore has to be called after both bytes are taken.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    korvanti::fuzz::Input input(data, size);
    // Adding 1 keeps the piece from being 0 when the byte is 0.
    const std::size_t piece = 1 + input.Byte();
    korvanti::NumberFormat format;
    format.decimalSeparator = korvanti::fuzz::SeparatorChoice(input.Byte());
    const std::string_view content = input.Rest();

    MemoryFile file(content, piece);
    korvanti::ValueRecord record;
    try {
        // The name is only a label here, since `MemoryFile` ignores the path it is given.
        record = korvanti::ReadValueFile("werte.kvt", file);
    } catch (const korvanti::Failure& failure) {
        Check(content.size() < korvanti::kRecordSize, "open: a full record failed", failure.what());
        Check(failure.what() == korvanti::messages::kReadPastEnd, "open: wrong message",
              failure.what());
        // Checked on the failing path as well, because an early throw is where a close is most
        // easily skipped.
        Check(file.opens == 1 && file.closes == 1, "open: file left open");
        return 0;
    }
    Check(content.size() >= korvanti::kRecordSize, "open: a short file read");
    Check(file.opens == 1 && file.closes == 1, "open: file left open");
    korvanti::RecordBytes bytes{};
    // Relies on the length check above, as it copies a whole record image. Content beyond the
    // first record is left out and must not affect the result.
    std::memcpy(bytes.data(), content.data(), bytes.size());
    // Compared as images, since a not-a-number double never equals itself.
    Check(korvanti::EncodeRecord(record) == korvanti::EncodeRecord(korvanti::DecodeRecord(bytes)),
          "open: not the first record");
    CheckRecordBytes(bytes, record);

    korvanti::FieldRecord fields;
    // Fields that the record does not fill, such as the engine speed in `Edit14`, still need
    // readable text for the recalculation. The constructor's defaults use the default separator,
    // so they are written again with the chosen one.
    for (std::size_t f = 0; f < std::size_t(Field::Count); ++f)
        fields.texts[f] = korvanti::DefaultText(Field(f), format);
    korvanti::FillFields(record, fields, format);
    const std::string title = fields.Text(Field::Edit15);
    Check(ValidUtf8(title), "fill: title is no valid text", title);
    // Goes back through the code page, so a title character that was lost or replaced on its way
    // into the field shows up here.
    Check(korvanti::ToWindows1252(title, korvanti::kTitleCapacity) == record.Title,
          "fill: title does not map back");
    CheckTakenBack(record, fields, format);

    korvanti::GearingValues values;
    korvanti::RasterCanvas canvas(korvanti::diagram::kBoxWidth, korvanti::diagram::kBoxHeight,
                                  korvanti::fuzz::kButtonFace);
    // No result is compared afterwards: the point is to run the arithmetic and the drawing on
    // whatever extreme values the record held.
    korvanti::fuzz::Recalculate(fields, values, canvas, format);
    return 0;
}
