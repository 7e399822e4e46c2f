#pragma once

#include "Engine/Text/RichText.h"
#include "Engine/Text/TextLayout.h"
#include "Engine/Text/TextStyle.h"

#include <string>
#include <vector>

namespace engine {

// A label's text and style with the measuring both label kinds share. The
// labels derive from it and own the setters (which tell layouts of changes);
// data reads the two fields directly. The parsed runs are kept until the
// text or the rich-text switch differs from what they were parsed from.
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
    mutable std::vector<TextRun> runs_;
    mutable std::string parsedText_;
    mutable bool parsedRich_ = false;
    mutable bool parsed_ = false;
};

} // namespace engine
