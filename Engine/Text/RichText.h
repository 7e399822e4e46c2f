#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One piece of a label's text: characters, an inline sprite or a line break.
struct TextRun {
    enum class Kind { Characters, Sprite, LineBreak };
    Kind kind = Kind::Characters;
    std::string text; // the characters (UTF-8), or the sprite's name

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits a label's text into runs. With rich text, `<sprite name=NAME>` (the
// name optionally in double quotes) becomes a sprite run and every other
// tag (`<b>`, `</color>`, `<size=40>` ...: a '<' followed by a letter, '/'
// or '#' and closed by '>' on the same line) is dropped; a '<' that opens no
// tag stays as it is. Without rich text all characters stay. Line feeds
// break lines.
std::vector<TextRun> ParseRichText(std::string_view text, bool richText);

// Decodes UTF-8; each byte of a broken sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// Decodes the character at `index` and moves `index` past it; false at the end.
bool NextCodepoint(std::string_view text, std::size_t& index, char32_t& codepoint);

} // namespace engine
