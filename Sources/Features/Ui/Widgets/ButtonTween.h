#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Input/PointerEventData.h"
#include "Engine/Tween/Tween.h"

namespace engine {
class GameObject;
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

// Press feedback: the target shrinks to 0.9 while pressed and grows back on
// release, from wherever the press had got to; on real time.
class ButtonTween final : public engine::Cloneable<ButtonTween, engine::Behaviour>,
                          public engine::IInjectable,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
public:
    static constexpr float kScale = 0.9f;
    static constexpr float kDuration = 0.1f;

    // The object that shrinks; null: its own.
    engine::Ref<engine::GameObject> target;

    void Inject(engine::InjectContext& context) override;
    void Init(engine::tween::TweenManager& tweens);
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;

    static void DescribeFields(engine::FieldTable<ButtonTween>& fields);

private:
    engine::tween::Tween _tween;
};

} // namespace Ostrel
