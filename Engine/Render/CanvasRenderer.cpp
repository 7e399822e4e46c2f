/*
 * Turns a frame's recorded debug shapes and user-interface draw list into GL calls, and reads a
 * drawn frame back for a PNG. Create builds the program, vertex array, buffer and white texture
 * once and keeps them in State; DrawFrame refills one CPU batch per frame, uploads it whole and
 * issues one GL draw per run in it. Debug shapes enter the batch first, so the canvases cover
 * them. Creating, drawing and destroying need the same GL context current, and WriteFramePng has
 * to run after DrawFrame but before the buffers are swapped.
 */
#include "Engine/Render/CanvasRenderer.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/Internal/CanvasBatch.h"
#include "Engine/Render/Internal/DebugBatch.h"
#include "Engine/Render/Internal/FramePng.h"
#include "Engine/Render/Internal/TextImages.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <epoxy/gl.h>
#include <vector>

namespace engine {

namespace {

// Maps screen pixels to clip space: on an 800 x 600 screen (400, 300) becomes (0, 0) and (800,
// 600) becomes (1, 1). Locations 0 to 2 must match the attribute pointers set in Create.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 screenSize;
out vec2 fragmentUv;
out vec4 fragmentColor;
void main() {
    gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
    fragmentUv = uv;
    fragmentColor = color;
}
)";

// Plain quads read a white texel, so one program draws colours and labels.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 fragmentUv;
in vec4 fragmentColor;
uniform sampler2D image;
out vec4 outColor;
void main() {
    outColor = texture(image, fragmentUv) * fragmentColor;
}
)";

// Returns a shader the caller must delete, or 0 with `error` holding the log, cut to 1023
// characters. The buffer starts zeroed, so even an empty log is terminated.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::vector<char> text(1024);
        glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
        error = fmt::format("a shader did not compile: {}", text.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

struct CanvasRenderer::State {
    explicit State(Log& logRef, const std::filesystem::path& fontFile)
        : log(logRef)
        , text(logRef, fontFile) {}
    // GL ignores the name 0 in these calls, so a State that Create gives up on halfway is released
    // by the same code.
    ~State() {
        glDeleteBuffers(1, &buffer);
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteTextures(1, &white);
        glDeleteProgram(program);
    }

    Log& log;
    detail::TextImages text;
    detail::CanvasBatch batch;
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint buffer = 0;
    GLuint white = 0;
    GLint screenSizeLocation = -1;
};

CanvasRenderer::CanvasRenderer(std::unique_ptr<State> state)
    : state_(std::move(state)) {}

CanvasRenderer::~CanvasRenderer() = default;

bool CanvasRenderer::hasFont() const {
    return state_->text.hasFont();
}

std::unique_ptr<CanvasRenderer> CanvasRenderer::Create(Log& log, const std::filesystem::path& fontFile,
                                                       std::string& error) {
    // epoxy packs the version as major times ten plus minor: 3.3 is 33, and the message splits it
    // again.
    if (epoxy_gl_version() < 33) {
        error = fmt::format("OpenGL 3.3 is needed, the context has {}.{}", epoxy_gl_version() / 10,
                            epoxy_gl_version() % 10);
        return nullptr;
    }
    auto state = std::make_unique<State>(log, fontFile);
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader, error);
    // Skipped when the vertex shader failed, so `error` keeps that first message; deleting the
    // name 0 below then does nothing.
    const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (!fragment) {
        glDeleteShader(vertex);
        return nullptr;
    }
    state->program = glCreateProgram();
    glAttachShader(state->program, vertex);
    glAttachShader(state->program, fragment);
    glLinkProgram(state->program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(state->program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error = "the canvas shader did not link";
        return nullptr;
    }
    state->screenSizeLocation = glGetUniformLocation(state->program, "screenSize");

    glGenVertexArrays(1, &state->vertexArray);
    glGenBuffers(1, &state->buffer);
    glBindVertexArray(state->vertexArray);
    // Each attribute pointer captures the buffer bound at that moment, so this binding has to come
    // before them.
    glBindBuffer(GL_ARRAY_BUFFER, state->buffer);
    using Vertex = detail::CanvasVertex;
    // GL takes the attributes' offsets into the bound buffer as pointers.
    const auto offset = [](std::size_t bytes) {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast,performance-no-int-to-ptr)
        return reinterpret_cast<const void*>(bytes);
    };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, color)));
    glBindVertexArray(0);

    const unsigned char texel[4] = {255, 255, 255, 255};
    glGenTextures(1, &state->white);
    glBindTexture(GL_TEXTURE_2D, state->white);
    // The default minifying filter expects mipmaps; with a single level the texture would be
    // incomplete and plain quads would not come out in their colour.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    return std::unique_ptr<CanvasRenderer>(new CanvasRenderer(std::move(state)));
}

void CanvasRenderer::DrawFrame(const DrawList& list, glm::vec2 screenSize, glm::ivec2 drawableSize,
                               glm::vec4 clearColor, const DebugDraw* debugDraw, const Camera* camera) {
    State& state = *state_;
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    // glClear obeys the scissor box, not the viewport, so a scissor left on would keep part of the
    // old frame.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    state.batch.Clear();
    if (debugDraw && camera) {
        // Two drawn pixels wide whatever the scale of the frame.
        const float lineWidth = 2.0f * screenSize.y / static_cast<float>(std::max(drawableSize.y, 1));
        // With a 600 high screen on 1200 drawn pixels the width is 2 * 600 / 1200 = 1 screen
        // pixel, which covers two drawn ones.
        detail::AppendDebugDraw(*debugDraw, *camera, lineWidth, state.batch);
    }
    detail::BuildCanvasBatch(list, screenSize, drawableSize, &state.text, state.batch);
    if (!state.batch.draws.empty()) {
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        // Alpha is added with factor one so that an opaque frame stays opaque: alpha 0.5 over 1
        // gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75 and show up in a saved PNG.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(state.program);
        glUniform2f(state.screenSizeLocation, screenSize.x, screenSize.y);
        // The `image` sampler is never set and keeps its initial value 0, so the textures must be
        // bound to unit 0.
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(state.vertexArray);
        // Binding the vertex array does not bring back the GL_ARRAY_BUFFER binding, which
        // glBufferData writes through.
        glBindBuffer(GL_ARRAY_BUFFER, state.buffer);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(state.batch.vertices.size() * sizeof(detail::CanvasVertex)),
                     state.batch.vertices.data(), GL_STREAM_DRAW);
        for (const detail::CanvasDraw& draw : state.batch.draws) {
            if (draw.clipped) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(draw.scissor.x, draw.scissor.y, draw.scissor.z, draw.scissor.w);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, draw.texture != 0 ? draw.texture : state.white);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(draw.first), static_cast<GLsizei>(draw.count));
        }
        glBindVertexArray(0);
        glDisable(GL_SCISSOR_TEST);
    }
    // Comes after the draws, which still use the label textures named in the batch, and runs even
    // when nothing was drawn.
    state.text.EndFrame();
}

bool WriteFramePng(const std::filesystem::path& file, glm::ivec2 size, std::string& error) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) *
                                      4);
    // Rows are packed without padding, as the vector is sized for exactly four bytes per pixel. GL
    // returns the bottom row first, the order the PNG writer takes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return detail::WritePngBottomUp(file, size, pixels, error);
}

} // namespace engine
