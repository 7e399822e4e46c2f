/*
 * Splits label text into runs in one pass from left to right, and decodes UTF-8 one character at a
 * time. Finished stretches go through Append, which joins them to the characters before, so a
 * dropped tag does not split a run. The parser can search byte by byte because its ASCII marks
 * never occur inside a multi-byte UTF-8 character.
 */
#include "Engine/Text/RichText.h"

#include <cctype>

namespace engine {

namespace {
bool IsTagStart(char c) {
    // isalpha is undefined for negative values other than EOF, which a plain char can hold.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '/' || c == '#';
}

// The sprite name of a tag body ("sprite name=Coin", "sprite name=\"A B\""),
// or false when the tag is no sprite tag.
bool SpriteName(std::string_view body, std::string& name) {
    constexpr std::string_view kPrefix = "sprite name=";
    if (body.substr(0, kPrefix.size()) != kPrefix)
        return false;
    std::string_view value = body.substr(kPrefix.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (value.empty())
        return false;
    name.assign(value);
    return true;
}

void Append(std::vector<TextRun>& runs, std::string_view characters) {
    if (characters.empty())
        return;
    if (!runs.empty() && runs.back().kind == TextRun::Kind::Characters)
        runs.back().text.append(characters);
    else
        runs.push_back({TextRun::Kind::Characters, std::string(characters)});
}
} // namespace

std::vector<TextRun> ParseRichText(std::string_view text, bool richText) {
    std::vector<TextRun> runs;
    // The text from start up to i is scanned but not yet emitted; a line break or a closed tag
    // emits it and moves both past itself.
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            Append(runs, text.substr(start, i - start));
            runs.push_back({TextRun::Kind::LineBreak, {}});
            start = ++i;
            continue;
        }
        if (richText && c == '<' && i + 1 < text.size() && IsTagStart(text[i + 1])) {
            // Searching for the line feed as well stops a tag from running over the end of its
            // line.
            const std::size_t close = text.find_first_of(">\n", i + 1);
            if (close != std::string_view::npos && text[close] == '>') {
                Append(runs, text.substr(start, i - start));
                std::string name;
                if (SpriteName(text.substr(i + 1, close - i - 1), name))
                    runs.push_back({TextRun::Kind::Sprite, std::move(name)});
                start = i = close + 1;
                continue;
            }
        }
        ++i;
    }
    Append(runs, text.substr(start));
    return runs;
}

bool NextCodepoint(std::string_view text, std::size_t& index, char32_t& codepoint) {
    if (index >= text.size())
        return false;
    const auto lead = static_cast<unsigned char>(text[index]);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        length = 1;
        value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    }
    // A lead byte that fits no pattern leaves length 0; a sequence cut off by the end of the text
    // is invalid too.
    bool valid = length > 0 && index + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[index + static_cast<std::size_t>(k)]);
        valid = (next & 0xC0) == 0x80;
        // Each following byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, which is
        // U+00E9.
        value = (value << 6) | (next & 0x3F);
    }
    if (!valid) {
        codepoint = U'\uFFFD';
        // Just one byte is skipped, so a good character right after a broken one is still read: E2
        // 82 41 gives U+FFFD twice, then A.
        ++index;
        return true;
    }
    codepoint = value;
    index += static_cast<std::size_t>(length);
    return true;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t index = 0;
    char32_t codepoint = 0;
    while (NextCodepoint(text, index, codepoint))
        out.push_back(codepoint);
    return out;
}

} // namespace engine
