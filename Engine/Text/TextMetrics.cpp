/*
 * Supplies measurements scaled from the font size alone, and holds the process-wide metrics that
 * Active hands out and SetActive replaces.
 */
#include "Engine/Text/TextMetrics.h"

namespace engine {

float FixedAdvanceTextMetrics::Advance(char32_t /*codepoint*/, const TextStyle& style) const {
    return style.fontSize * kCharacterAdvance;
}

float FixedAdvanceTextMetrics::SpriteAdvance(std::string_view /*spriteName*/, const TextStyle& style) const {
    return style.fontSize * kSpriteAdvance;
}

VerticalMetrics FixedAdvanceTextMetrics::Vertical(const TextStyle& style) const {
    const float size = style.fontSize;
    return {size * kAscent, size * kDescent, size * kCapHeight, size * (kAscent + kDescent)};
}

namespace {
std::shared_ptr<const ITextMetrics>& ActiveMetrics() {
    static std::shared_ptr<const ITextMetrics> active = std::make_shared<FixedAdvanceTextMetrics>();
    return active;
}
} // namespace

const ITextMetrics& TextMetrics::Active() {
    return *ActiveMetrics();
}

void TextMetrics::SetActive(std::shared_ptr<const ITextMetrics> metrics) {
    // The slot is never left null, which lets Active dereference it unchecked. A replaced object
    // dies once nothing else owns it, and references taken from Active die with it.
    ActiveMetrics() = metrics ? std::move(metrics) : std::make_shared<FixedAdvanceTextMetrics>();
}

} // namespace engine
