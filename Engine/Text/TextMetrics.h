#pragma once

#include "Engine/Text/TextStyle.h"

#include <memory>
#include <string_view>

namespace engine {

// Heights of a font at a style's size, in canvas (or world) units.
struct VerticalMetrics {
    float ascent = 0.0f;    // baseline to the top of a line
    float descent = 0.0f;   // baseline to the bottom of a line (positive)
    float capHeight = 0.0f; // baseline to the top of capital letters
    float lineHeight = 0.0f;
    float midline() const { return capHeight * 0.5f; }
};

// How wide characters and inline sprites are and how tall lines are, for a
// style. Labels measure their preferred sizes through the active metrics.
class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;
    virtual float Advance(char32_t codepoint, const TextStyle& style) const = 0;
    virtual float SpriteAdvance(std::string_view spriteName, const TextStyle& style) const = 0;
    virtual VerticalMetrics Vertical(const TextStyle& style) const = 0;
};

// The headless metrics, without any font: every character advances half the
// font size and every inline sprite the whole font size; a line is one font
// size high, with the baseline 0.8 of it below the line's top (descent 0.2)
// and capitals 0.7 of it high. Character and line spacing add to these.
class FixedAdvanceTextMetrics final : public ITextMetrics {
public:
    static constexpr float kCharacterAdvance = 0.5f;
    static constexpr float kSpriteAdvance = 1.0f;
    static constexpr float kAscent = 0.8f;
    static constexpr float kDescent = 0.2f;
    static constexpr float kCapHeight = 0.7f;

    float Advance(char32_t codepoint, const TextStyle& style) const override;
    float SpriteAdvance(std::string_view spriteName, const TextStyle& style) const override;
    VerticalMetrics Vertical(const TextStyle& style) const override;
};

// The metrics labels measure with: the fixed-advance ones until a front end
// with real fonts installs its own (one per process, the front end's fonts).
namespace TextMetrics {
const ITextMetrics& Active();
// Null goes back to the fixed-advance metrics.
void SetActive(std::shared_ptr<const ITextMetrics> metrics);
} // namespace TextMetrics

} // namespace engine
