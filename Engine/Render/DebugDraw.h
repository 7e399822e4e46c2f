#pragma once

#include "Engine/Core/Connection.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

// One drawing call as recorded: a shape in world space in the colour that was
// on top of the stack when it was made.
struct DebugDrawCommand {
    enum class Kind { Circle, SolidCircle, Polyline, Label };

    Kind kind = Kind::Circle;
    glm::vec4 color{1.0f};
    glm::vec3 position{};
    glm::vec3 normal{0.0f, 0.0f, 1.0f};
    float radius = 0.0f;
    // Polylines: their points in the recorder's point list.
    std::size_t firstPoint = 0;
    std::size_t pointCount = 0;
    // Labels: the text, facing the screen, and its size in points.
    std::string text;
    float size = 0.0f;
};

// Immediate-mode drawing for developer views: shapes and screen-facing labels
// with a colour stack. Headless, the calls of a frame are recorded (and
// forgotten at the start of the next frame); a window draws them.
class DebugDraw {
public:
    static constexpr std::string_view kLogSource = "DebugDraw";

    explicit DebugDraw(Runtime& runtime);
    DebugDraw(const DebugDraw&) = delete;
    DebugDraw& operator=(const DebugDraw&) = delete;

    void PushColor(const glm::vec4& color);
    // Popping more than was pushed leaves the default white and is logged.
    void PopColor();
    glm::vec4 color() const;

    void Circle(const glm::vec3& center, const glm::vec3& normal, float radius);
    void SolidCircle(const glm::vec3& center, const glm::vec3& normal, float radius);
    void Polyline(std::span<const glm::vec3> points);
    void Label(const glm::vec3& position, std::string_view text, float size);

    // This frame's calls, in order.
    const std::vector<DebugDrawCommand>& commands() const { return commands_; }
    std::span<const glm::vec3> PointsOf(const DebugDrawCommand& command) const;
    // Forgets the recorded calls; done at the start of every frame.
    void Clear();

private:
    DebugDrawCommand& Add(DebugDrawCommand::Kind kind);

    Runtime& runtime_;
    std::vector<glm::vec4> colors_;
    std::vector<DebugDrawCommand> commands_;
    std::vector<glm::vec3> points_;
    ScopedConnection hook_;
};

} // namespace engine
