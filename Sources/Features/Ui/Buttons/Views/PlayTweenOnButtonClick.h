#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

#include <string_view>

namespace engine {
class CloneMap;
template <typename T>
class FieldTable;
namespace tween {
class TweenAnimation;
}
} // namespace engine

namespace Ostrel {

// Plays its tween when the object starts and restarts it on every click of
// the toolkit button beside it. It listens to that button directly, so the
// submit guards and the interactable flag of a ButtonWrapper do not apply.
class PlayTweenOnButtonClick final : public engine::Cloneable<PlayTweenOnButtonClick, engine::Behaviour> {
public:
    static constexpr std::string_view kLogSource = "PlayTweenOnButtonClick";

    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeFields(engine::FieldTable<PlayTweenOnButtonClick>& fields);

    engine::Ref<engine::tween::TweenAnimation> animation;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnClick();
};

} // namespace Ostrel
