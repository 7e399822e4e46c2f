#pragma once

#include "Engine/Text/RichText.h"
#include "Engine/Text/TextLayout.h"
#include "Engine/Text/TextStyle.h"

#include <string>
#include <vector>

namespace engine {

// A label's text and style with the measuring both label kinds share. The
// labels derive from it and own the setters (which tell layouts of changes);
// data reads the two fields directly. The parsed runs and the preferred
// sizes are kept until the text, the style or the metrics differ from what
// they were made from.
class TextContent {
public:
    const std::string& text() const { return text_; }
    const TextStyle& style() const { return style_; }

    const std::vector<TextRun>& runs() const;
    // The text as shown: tags dropped, sprites as [name], the characters of
    // each line reversed for right-to-left labels.
    std::string DisplayText() const;

    // Widest line without wrapping, and the height wrapped at `width`, both
    // with the margins; through the active metrics.
    float PreferredWidth() const;
    float PreferredHeight(float width) const;
    TextLayoutResult Layout(float width) const;

protected:
    std::string text_;
    TextStyle style_;

private:
    // A measurement and what it was measured from, so that layout passes
    // over unchanged labels measure nothing.
    struct Measured {
        bool valid = false;
        std::string text;
        TextStyle style;
        const ITextMetrics* metrics = nullptr;
        float width = 0.0f; // the wrapping width asked for
        float value = 0.0f;
    };
    bool Fresh(const Measured& measured, float width) const;
    void Remember(Measured& measured, float width, float value) const;

    mutable Measured preferredWidth_;
    mutable Measured preferredHeight_;
    mutable std::vector<TextRun> runs_;
    mutable std::string parsedText_;
    mutable bool parsedRich_ = false;
    mutable bool parsed_ = false;
};

} // namespace engine
