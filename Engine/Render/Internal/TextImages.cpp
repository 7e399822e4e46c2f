/*
 * Turns label text into white GL textures and caches them by size, wrap width, alignment and plain
 * text. A request goes through ImageFor, which strips the markup, looks in the cache and on a miss
 * renders with a font from FontAt and uploads the result. Each cached image carries a used flag
 * that ImageFor sets and EndFrame clears, so EndFrame has to run once per frame, after the labels
 * have been requested. Creating, dropping and destroying images calls GL and needs the context
 * current.
 */
#include "Engine/Render/Internal/TextImages.h"

#include "Engine/Core/Log.h"
#include "Engine/Text/RichText.h"
#include "Engine/Text/TextStyle.h"

#include <fmt/format.h>

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>

namespace engine::detail {

namespace {

constexpr int kMinimumPixelSize = 4;
constexpr int kMaximumPixelSize = 512;

// Encodes one code point as one to four UTF-8 bytes: the lead byte tells the length and each
// following byte carries six bits. U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t codepoint) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (codepoint < 0x80) {
        out += byte(codepoint);
    } else if (codepoint < 0x800) {
        out += byte(0xC0 | (codepoint >> 6));
        out += byte(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x10000) {
        out += byte(0xE0 | (codepoint >> 12));
        out += byte(0x80 | ((codepoint >> 6) & 0x3F));
        out += byte(0x80 | (codepoint & 0x3F));
    } else {
        out += byte(0xF0 | (codepoint >> 18));
        out += byte(0x80 | ((codepoint >> 12) & 0x3F));
        out += byte(0x80 | ((codepoint >> 6) & 0x3F));
        out += byte(0x80 | (codepoint & 0x3F));
    }
}

// The characters a label shows, its tags read and its inline sprites left out.
std::string PlainText(const DrawItem& item) {
    // A label without a style is parsed as rich text.
    const bool rich = item.textStyle ? item.textStyle->richText : true;
    std::string plain;
    for (const TextRun& run : ParseRichText(item.text, rich)) {
        if (run.kind == TextRun::Kind::Characters)
            plain += run.text;
        else if (run.kind == TextRun::Kind::LineBreak)
            plain += '\n';
    }
    if (item.textStyle && item.textStyle->rightToLeft) {
        // Reversal works on code points, because reversing the bytes would tear multi-byte
        // characters apart.
        const std::u32string codepoints = DecodeUtf8(plain);
        std::string reversed;
        for (auto it = codepoints.rbegin(); it != codepoints.rend(); ++it)
            AppendUtf8(reversed, *it);
        plain = reversed;
    }
    return plain;
}

int WrapAlignOf(const DrawItem& item) {
    switch (ColumnOf(item.textStyle ? item.textStyle->alignment : TextAlignment::TopLeft)) {
    case TextColumn::Center:
        return TTF_WRAPPED_ALIGN_CENTER;
    case TextColumn::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case TextColumn::Left:
        break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

} // namespace

// Owns one open font and closes it when destroyed; the null test covers a handle whose font failed
// to open.
struct TextImages::FontHandle {
    TTF_Font* font = nullptr;
    ~FontHandle() {
        if (font)
            TTF_CloseFont(font);
    }
};

TextImages::TextImages(Log& log, std::filesystem::path fontFile)
    : log_(log)
    , fontFile_(std::move(fontFile)) {
    if (TTF_Init() != 0) {
        log_.Error(kLogSource, "the text library could not start ({}); labels stay blank", TTF_GetError());
        return;
    }
    ready_ = true;
    // Opens a 16 pixel font as a trial, so a missing or broken font file shows up here and not at
    // the first label. On failure ready_ goes back to false, which makes ImageFor return null and
    // keeps the destructor from calling TTF_Quit a second time.
    if (!FontAt(kMinimumPixelSize * 4)) {
        ready_ = false;
        TTF_Quit();
    }
}

TextImages::~TextImages() {
    for (auto& [key, entry] : images_)
        glDeleteTextures(1, &entry.image.texture);
    // Fonts must be closed before TTF_Quit; left to member destruction they would be closed after
    // the library has shut down.
    fonts_.clear();
    if (ready_)
        TTF_Quit();
}

// Opens each pixel size once and keeps it until destruction. A failed open is not stored, so the
// next call for that size tries, and logs, again.
TextImages::FontHandle* TextImages::FontAt(int pixelSize) {
    auto found = fonts_.find(pixelSize);
    if (found != fonts_.end())
        return found->second.get();
    auto handle = std::make_unique<FontHandle>();
    handle->font = TTF_OpenFont(fontFile_.string().c_str(), pixelSize);
    if (!handle->font) {
        log_.Error(kLogSource, "the font file '{}' could not be opened ({}); labels stay blank",
                   fontFile_.string(), TTF_GetError());
        return nullptr;
    }
    return fonts_.emplace(pixelSize, std::move(handle)).first->second.get();
}

// Returns null when there is nothing to show or rendering fails. The pointer refers to an element
// of images_, which stays in place when the map grows, so it holds until EndFrame drops that
// image.
const TextImage* TextImages::ImageFor(const DrawItem& item, float pixelSize) {
    if (!ready_ || item.text.empty() || !std::isfinite(pixelSize))
        return nullptr;
    // Rounds, then clamps to 4..512: 3.2 gives 4 and 900 gives 512.
    const int size =
        std::clamp(static_cast<int>(std::lround(pixelSize)), kMinimumPixelSize, kMaximumPixelSize);
    const std::string text = PlainText(item);
    if (text.empty())
        return nullptr;
    // Wrapping follows the label's width, in the same pixels as the font size.
    const float scale = pixelSize / std::max(item.textStyle ? item.textStyle->fontSize : pixelSize, 1.0f);
    const float width = std::abs(item.corners[3].x - item.corners[0].x);
    const bool wrap = item.textStyle ? item.textStyle->wordWrapping : true;
    // A label 150 wide with font size 20, asked for at 40 pixels, has scale 2 and wraps at 300.
    // The floor of 1 matters because SDL_ttf takes 0 to mean breaking at newlines only, which is
    // what an unwrapped label uses.
    const int wrapWidth = wrap ? std::max(static_cast<int>(width * scale), 1) : 0;
    const int align = WrapAlignOf(item);
    // The text goes last, so a '|' inside it cannot be confused with the separators after the
    // numbers. Colour is not in the key, as glyphs are always rendered white.
    const std::string key = fmt::format("{}|{}|{}|{}", size, wrapWidth, align, text);
    if (auto found = images_.find(key); found != images_.end()) {
        found->second.used = true;
        return &found->second.image;
    }
    FontHandle* font = FontAt(size);
    if (!font)
        return nullptr;
    // Alignment is state of the font, which labels of the same size share, so it is set before
    // every render.
    TTF_SetFontWrappedAlign(font->font, align);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(font->font, text.c_str(), white, static_cast<Uint32>(wrapWidth));
    if (!rendered) {
        log_.Warning(kLogSource, "a label could not be drawn ({})", TTF_GetError());
        return nullptr;
    }
    // On little-endian machines ABGR8888 lies in memory as R, G, B, A, the byte order the upload
    // below declares.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba)
        return nullptr;
    Entry entry;
    entry.image.size = {rgba->w, rgba->h};
    glGenTextures(1, &entry.image.texture);
    glBindTexture(GL_TEXTURE_2D, entry.image.texture);
    // No mipmaps are uploaded, and GL's default minifying filter would need them for the texture
    // to be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // SDL may pad its rows, so GL is told the real row length in pixels. It is reset to 0
    // afterwards because the setting is global and would skew later uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    SDL_FreeSurface(rgba);
    // A new entry starts with used set, so it survives the EndFrame of the frame that made it.
    return &images_.emplace(key, entry).first->second.image;
}

void TextImages::EndFrame() {
    for (auto it = images_.begin(); it != images_.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            glDeleteTextures(1, &it->second.image.texture);
            it = images_.erase(it);
        }
    }
}

} // namespace engine::detail
