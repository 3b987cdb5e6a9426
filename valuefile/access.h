// Reading and safely writing one value file.
#pragma once

#include <string>

#include "osfiles.h"
#include "record.h"

namespace korvanti {

// The first record of the file; anything after it is ignored. Needs only read access.
// Throws Failure; the file is closed on every path.
ValueRecord ReadValueFile(const std::string& path, OsFiles& files);

// Writes exactly one record. An existing file is replaced only once the new content is
// complete on disk, so a failure leaves it as it was and leaves no temporary file behind.
// Only a device or pipe, or an existing, writable file in a folder that allows no new file, is
// written in place.
// Throws Failure.
void WriteValueFile(const std::string& path, const ValueRecord& record, OsFiles& files);

}  // namespace korvanti
