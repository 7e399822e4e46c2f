#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// One code point read from UTF-8 text.
struct Utf8CodePoint {
    char32_t value = 0;
    std::size_t length = 0; // bytes taken, at least 1
    bool valid = false;     // false: a byte that starts no well-formed sequence (value is that byte)
};

// Reads the code point at `offset` (which must be inside `text`). An
// ill-formed sequence (a stray continuation byte, a truncated or overlong
// sequence, an encoded surrogate, a value past U+10FFFF) yields one invalid
// byte, so that every byte of the text is read exactly once.
Utf8CodePoint DecodeUtf8(std::string_view text, std::size_t offset);

void AppendUtf8(std::string& out, char32_t codePoint);

} // namespace engine
