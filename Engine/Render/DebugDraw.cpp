/*
 * Records debug shapes as commands for a later reader instead of drawing them. Each shape call
 * goes through Add, which stamps the current colour, and then fills in its own fields; polyline
 * points go to one shared list that commands refer to by index. A ticker in the input phase
 * empties both lists, so whatever reads them must do so before that phase comes round again.
 */
#include "Engine/Render/DebugDraw.h"

#include "Engine/Core/Runtime.h"

namespace engine {

DebugDraw::DebugDraw(Runtime& runtime)
    : runtime_(runtime) {
    colors_.reserve(8);
    commands_.reserve(64);
    points_.reserve(256);
    // The callback holds `this`, so the recorder must stay at its address while hooked.
    hook_ = runtime_.AddTicker(FramePhase::Input, [this] { Clear(); });
}

void DebugDraw::PushColor(const glm::vec4& color) {
    colors_.push_back(color);
}

void DebugDraw::PopColor() {
    if (colors_.empty()) {
        runtime_.log().Warning(kLogSource, "PopColor without a matching PushColor; the colour stays white");
        return;
    }
    colors_.pop_back();
}

glm::vec4 DebugDraw::color() const {
    return colors_.empty() ? glm::vec4(1.0f) : colors_.back();
}

// The reference points into the vector and is good only until the next Add, so callers fill it at
// once.
DebugDrawCommand& DebugDraw::Add(DebugDrawCommand::Kind kind) {
    DebugDrawCommand& command = commands_.emplace_back();
    command.kind = kind;
    command.color = color();
    return command;
}

void DebugDraw::Circle(const glm::vec3& center, const glm::vec3& normal, float radius) {
    DebugDrawCommand& command = Add(DebugDrawCommand::Kind::Circle);
    command.position = center;
    command.normal = normal;
    command.radius = radius;
}

void DebugDraw::SolidCircle(const glm::vec3& center, const glm::vec3& normal, float radius) {
    DebugDrawCommand& command = Add(DebugDrawCommand::Kind::SolidCircle);
    command.position = center;
    command.normal = normal;
    command.radius = radius;
}

void DebugDraw::Polyline(std::span<const glm::vec3> points) {
    DebugDrawCommand& command = Add(DebugDrawCommand::Kind::Polyline);
    // An index survives growth of the shared list, where a pointer would not: after a polyline of
    // 3 points, the next one starts at 3.
    command.firstPoint = points_.size();
    command.pointCount = points.size();
    points_.insert(points_.end(), points.begin(), points.end());
}

void DebugDraw::Label(const glm::vec3& position, std::string_view text, float size) {
    DebugDrawCommand& command = Add(DebugDrawCommand::Kind::Label);
    command.position = position;
    command.text.assign(text);
    command.size = size;
}

std::span<const glm::vec3> DebugDraw::PointsOf(const DebugDrawCommand& command) const {
    // A command kept across Clear can point past the end and then yields an empty span.
    if (command.firstPoint + command.pointCount > points_.size())
        return {};
    return std::span<const glm::vec3>(points_).subspan(command.firstPoint, command.pointCount);
}

// The colour stack is left alone, so a pushed colour lasts across frames until it is popped.
void DebugDraw::Clear() {
    commands_.clear();
    points_.clear();
}

} // namespace engine
