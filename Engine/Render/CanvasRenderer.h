#pragma once

#include "Engine/Ui/DrawList.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Camera;
class DebugDraw;
class Log;

// Draws a frame in the current OpenGL 3.3 core context: clears it, draws the
// frame's debug drawing through the main camera, then the user-interface
// canvases from the toolkit's draw list, labels through the given font. A font that cannot be opened is an
// error naming the file; the labels then stay blank and everything else is drawn.
class CanvasRenderer {
public:
    static constexpr std::string_view kLogSource = "CanvasRenderer";

    // Null (with `error` set) when the context lacks what the renderer needs.
    static std::unique_ptr<CanvasRenderer> Create(Log& log, const std::filesystem::path& fontFile,
                                                  std::string& error);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // `screenSize` is what the user interface is laid out for, `drawableSize`
    // the pixels of the window; the frame is scaled between them.
    // Without a camera the debug drawing is left out.
    void DrawFrame(const DrawList& list, glm::vec2 screenSize, glm::ivec2 drawableSize, glm::vec4 clearColor,
                   const DebugDraw* debugDraw = nullptr, const Camera* camera = nullptr);

    bool hasFont() const;

private:
    struct State;
    explicit CanvasRenderer(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// Reads the drawn frame (before it is shown) and writes it as a PNG; false
// with `error` set when the file cannot be written.
bool WriteFramePng(const std::filesystem::path& file, glm::ivec2 size, std::string& error);

} // namespace engine
