// The open and save commands of the main window, apart from their dialogs.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "gearing/fields.h"
#include "gearing/numbers.h"
#include "osfiles.h"
#include "record.h"

namespace korvanti {

// What both commands share for the life of the program.
struct ValueFileState {
    ValueRecord Record;         // zero at start
    std::string ValueFileName;  // the name last confirmed in either dialog
};

// Shows a file dialog: the confirmed name, or nothing when cancelled.
using ChooseFile = std::function<std::optional<std::string>()>;
using Recalculate = std::function<void()>;

// The title and then the numbers in the order of the record; the first field that does not
// convert throws, and the record keeps what was taken before it.
void TakeFields(const MainFields& fields, ValueRecord& record, const NumberFormat& format);

// The title and the numbers into their fields; whole numbers as plain digits, doubles in the
// general number form.
void FillFields(const ValueRecord& record, MainFields& fields, const NumberFormat& format);

// Open: a confirmed name is read into the record and the fields; a failed read leaves both
// as they were and skips the recalculation. A cancelled dialog leaves record, name and fields as
// they are; the recalculation still runs.
void OpenCommand(ValueFileState& state, MainFields& fields, const NumberFormat& format,
                 const ChooseFile& choose, const Recalculate& recalculate,
                 OsFiles& files = SystemFiles());

// Save: the fields into the record before the dialog, then the file; a failure skips the
// recalculation.
void SaveCommand(ValueFileState& state, const MainFields& fields, const NumberFormat& format,
                 const ChooseFile& choose, const Recalculate& recalculate,
                 OsFiles& files = SystemFiles());

}  // namespace korvanti
