#pragma once

namespace engine {

// Names one scene of an engine instance; ids are never reused. 0 is no scene.
struct SceneId {
    int value = 0;

    bool IsValid() const { return value > 0; }
    friend bool operator==(const SceneId&, const SceneId&) = default;
};

} // namespace engine
