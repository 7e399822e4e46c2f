#pragma once

#include "Engine/Core/Behaviour.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string_view>

namespace engine {
class Material;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel::Common {

// Plays a sprite sheet of uvTieX columns by uvTieY rows on a material's main
// texture, fps tiles a second, left to right and top row first. The clock
// starts when the behaviour starts, which for an object of a scene is the
// scene's first frame.
class SpriteAnimation final : public engine::Cloneable<SpriteAnimation, engine::Behaviour> {
public:
    static constexpr std::string_view kLogSource = "SpriteAnimation";
    static constexpr std::string_view kMainTexture = "_MainTex";

    int uvTieX = 1;
    int uvTieY = 1;
    int fps = 10;
    std::shared_ptr<engine::Material> material;
    int startingFrame = 0;

    // The tile shown `seconds` after the start.
    int FrameIndexAt(double seconds) const;
    int lastIndex() const { return _lastIndex; }

    static void DescribeFields(engine::FieldTable<SpriteAnimation>& fields);

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec2 _size{1.0f, 1.0f};
    int _lastIndex = -1;
    double _startTime = 0.0;
    // A sheet without a column or a row has no tile: reported once, nothing drawn.
    bool _invalid = false;
};

} // namespace Ostrel::Common
