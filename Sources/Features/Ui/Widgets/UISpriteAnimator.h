#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Core/Behaviour.h"

#include <string_view>
#include <vector>

namespace engine {
class Image;
struct Sprite;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

// Cycles the image of its object through `sprites`, `framesPerSecond` a
// second on the scaled clock. Without sprites or a positive rate it does
// nothing (said once in the log).
class UISpriteAnimator final : public engine::Cloneable<UISpriteAnimator, engine::Behaviour> {
public:
    static constexpr std::string_view kLogSource = "UISpriteAnimator";

    std::vector<engine::AssetRef<engine::Sprite>> sprites;
    float framesPerSecond = 0.0f;

    int index() const { return _index; }
    void Advance(float deltaTime);

    static void DescribeFields(engine::FieldTable<UISpriteAnimator>& fields);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Image* _image = nullptr;
    float _timer = 0.0f;
    int _index = 0;
    bool _warned = false;
};

} // namespace Ostrel
