#pragma once

#include "Engine/Render/Internal/CanvasBatch.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {
class Log;
}

namespace engine::detail {

// Label images made with SDL2_ttf and kept as GL textures while they are
// used: an image not asked for in a frame is dropped at the next frame's end.
class TextImages final : public ITextImages {
public:
    static constexpr std::string_view kLogSource = "TextImages";

    TextImages(Log& log, std::filesystem::path fontFile);
    ~TextImages() override;
    TextImages(const TextImages&) = delete;
    TextImages& operator=(const TextImages&) = delete;

    bool hasFont() const { return ready_; }
    const TextImage* ImageFor(const DrawItem& item, float pixelSize) override;
    // Drops the images that no label asked for since the last call.
    void EndFrame();

private:
    struct Entry {
        TextImage image;
        bool used = true;
    };
    struct FontHandle;

    FontHandle* FontAt(int pixelSize);

    Log& log_;
    std::filesystem::path fontFile_;
    bool ready_ = false;
    std::unordered_map<int, std::unique_ptr<FontHandle>> fonts_;
    std::unordered_map<std::string, Entry> images_;
};

} // namespace engine::detail
