// The title's single-byte code page, Windows-1252, against the UTF-8 of the fields.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvanti {

// The first `maxCharacters` characters of a UTF-8 text, one byte each; a character the code
// page cannot hold (and a byte that is not valid UTF-8) becomes "?".
std::string ToWindows1252(std::string_view utf8, std::size_t maxCharacters);

// The five bytes the code page leaves undefined read as the control characters of the same
// number, so that they write back unchanged.
std::string FromWindows1252(std::string_view bytes);

}  // namespace korvanti
