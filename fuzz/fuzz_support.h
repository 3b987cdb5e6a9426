// What every fuzz target shares: the entry point's declaration, a check that stops the run with
// its reason, and a reader that takes small choices off the front of the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace korvanti::fuzz {

// A broken property aborts, which both the fuzzer and the corpus replay count as a finding.
[[noreturn]] inline void Broken(std::string_view what, std::string_view detail) {
    std::fprintf(stderr, "property broken: %.*s\n  %.*s\n", int(what.size()), what.data(),
                 int(detail.size()), detail.data());
    std::abort();
}

inline void Check(bool holds, std::string_view what, std::string_view detail = {}) {
    if (!holds) Broken(what, detail);
}

// Whether a failure carries the expected message. what() ends at a text's first zero byte, so
// that is as far as the two can be compared.
inline bool SameMessage(const std::exception& failure, const std::string& expected) {
    return std::string_view(failure.what()) == std::string_view(expected.c_str());
}

// Takes choices from the front of the input; once it is used up, every choice is 0.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() {
        if (size_ == 0) return 0;
        --size_;
        return *data_++;
    }
    template <class Unsigned>
    Unsigned Bytes() {
        Unsigned value = 0;
        for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
            value |= Unsigned(Unsigned(Byte()) << (8 * i));
        return value;
    }
    // All that is left, as text.
    std::string_view Rest() const { return {reinterpret_cast<const char*>(data_), size_}; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// The locale separators the program may be handed: the usual two and one of two bytes (the
// Arabic decimal separator), which shows any assumption of a one-byte separator.
inline std::string SeparatorChoice(std::uint8_t choice) {
    switch (choice % 3) {
        case 0:
            return ",";
        case 1:
            return ".";
        default:
            return "\xd9\xab";
    }
}

}  // namespace korvanti::fuzz
