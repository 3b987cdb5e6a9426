/*
 * Converts text between UTF-8 and a form with one byte per character. Towards bytes, NextCharacter
 * decodes one character at a time and ByteOf finds its byte; towards text, CharacterOf widens each
 * byte and AppendUtf8 encodes it. Both directions use the same table, so a byte turned into text
 * and back comes out unchanged. Malformed input is not an error and ends up as question marks.
 */
#include "codepage.h"

#include <array>
#include <cstdint>

namespace korvanti {

namespace {

// 0x80 … 0x9F; everything else is the Latin-1 character of the same number.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char kUnmappable = '?';

char32_t CharacterOf(std::uint8_t byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char32_t(byte);
}

// The table is searched backwards here: U+20AC sits at index 0 and gives byte 0x80. U+0080 is not
// in the table and so becomes the question mark.
char ByteOf(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return char(character);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == character) return char(0x80 + i);
    return kUnmappable;
}

void AppendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += char(c);
    } else if (c < 0x800) {
        text += char(0xC0 | (c >> 6));
        text += char(0x80 | (c & 0x3F));
    } else {
        // The code page holds nothing beyond the Basic Multilingual Plane.
        text += char(0xE0 | (c >> 12));
        text += char(0x80 | ((c >> 6) & 0x3F));
        text += char(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 character at `i` and moves past it; a malformed sequence yields one
// unmappable character per byte.
char32_t NextCharacter(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return std::uint8_t(text[k]); };
    const std::uint8_t lead = byte(i);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        // No byte stands for this value, so ByteOf turns it into the question mark.
        return char32_t(-1);
    }
    // Checked before the following bytes are read, so byte(i + k) stays inside the text.
    if (i + length > text.size()) {
        ++i;
        return char32_t(-1);
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return char32_t(-1);
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses overlong forms, surrogates and numbers past Unicode's end. C0 80 decodes to 0, below
    // the minimum 0x80, and is refused.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return char32_t(-1);
    }
    i += length;
    return c;
}

}  // namespace

std::string ToWindows1252(std::string_view utf8, std::size_t maxCharacters) {
    std::string bytes;
    // Each character gives exactly one byte, so the size of the result counts characters.
    for (std::size_t i = 0; i < utf8.size() && bytes.size() < maxCharacters;)
        bytes += ByteOf(NextCharacter(utf8, i));
    return bytes;
}

std::string FromWindows1252(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) AppendUtf8(text, CharacterOf(std::uint8_t(byte)));
    return text;
}

}  // namespace korvanti
