// Self-contained widgets wired in scene data: a random hint, a row of dots,
// a toggle whose handle jumps sides, a punch on click and a looping badge.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Tween/Tween.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class CloneMap;
class CanvasGroup;
class RectTransform;
class TextLabel;
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

namespace Common {
class LocalizationService;
}

// Shows the localized text of one of its keys, drawn at random.
class RandomHintLabel final : public engine::Cloneable<RandomHintLabel, engine::Behaviour>,
                              public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "RandomHintLabel";

    std::vector<std::string> hintLocalizationKeys;

    void Inject(engine::InjectContext& context) override;
    void Init(Common::LocalizationService& localizationService);
    // Without keys (or a label) it shows nothing new, and says so.
    void SetRandom();

    static void DescribeFields(engine::FieldTable<RandomHintLabel>& fields);

private:
    engine::TextLabel* _label = nullptr;
    Common::LocalizationService* _localizationService = nullptr;
};

class ElementDotWidget final : public engine::Cloneable<ElementDotWidget, engine::Behaviour>,
                               public engine::IInjectable {
public:
    engine::Ref<engine::GameObject> insideDot; // scaled to show the state

    void Inject(engine::InjectContext& context) override;
    void SetTweens(engine::tween::TweenManager* tweens) { _tweens = tweens; }
    engine::tween::TweenManager* tweens() const { return _tweens; }
    void SetActive(bool value);
    void RemapReferences(const engine::CloneMap& map) override;

    static void DescribeFields(engine::FieldTable<ElementDotWidget>& fields);

private:
    engine::tween::TweenManager* _tweens = nullptr;
};

// Only grows its row: surplus dots are hidden, never destroyed.
class ElementDotListWidget final : public engine::Cloneable<ElementDotListWidget, engine::Behaviour> {
public:
    ElementDotListWidget() = default;
    // A copy starts without dots: they are the original's children.
    ElementDotListWidget(const ElementDotListWidget& other)
        : Cloneable(other)
        , dotTemplate(other.dotTemplate) {}
    ElementDotListWidget& operator=(const ElementDotListWidget&) = delete;

    engine::Ref<ElementDotWidget> dotTemplate;

    void SpawnDots(int count);
    void Set(int index);
    const std::vector<engine::Ref<ElementDotWidget>>& dots() const { return _spawnedDots; }

    static void DescribeFields(engine::FieldTable<ElementDotListWidget>& fields);

private:
    std::vector<engine::Ref<ElementDotWidget>> _spawnedDots;
};

// Moves the toggle's handle to its remembered place when on, to the mirror
// of it when off.
class CustomToggle final : public engine::Cloneable<CustomToggle, engine::Behaviour> {
public:
    CustomToggle() = default;
    CustomToggle(const CustomToggle& other)
        : Cloneable(other)
        , handlePosition(other.handlePosition) {}
    CustomToggle& operator=(const CustomToggle&) = delete;

    engine::Ref<engine::RectTransform> handlePosition;
    glm::vec2 handleAnchoredPosition{0.0f};

    void OnSwitch(bool on);
    void RemapReferences(const engine::CloneMap& map) override;

    static void DescribeFields(engine::FieldTable<CustomToggle>& fields);

protected:
    void Awake() override;

private:
    engine::ScopedConnection _toggleConnection;
};

// Punches the rotation of its target on every click of its button; a click
// while it plays starts it again from the beginning.
class ShakeTargetTransformOnClick final
    : public engine::Cloneable<ShakeTargetTransformOnClick, engine::Behaviour>,
      public engine::IInjectable {
public:
    ShakeTargetTransformOnClick() = default;
    ShakeTargetTransformOnClick(const ShakeTargetTransformOnClick& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , targetTransform(other.targetTransform)
        , _tweens(other._tweens) {}
    ShakeTargetTransformOnClick& operator=(const ShakeTargetTransformOnClick&) = delete;

    engine::Ref<engine::GameObject> targetTransform;

    void Inject(engine::InjectContext& context) override;
    // Prepares the punch and listens to the button; run when it wakes.
    void Init(engine::tween::TweenManager& tweens);
    void OnButtonClick();
    void RemapReferences(const engine::CloneMap& map) override;
    const engine::tween::Tween& tweener() const { return _tweener; }

    static void DescribeFields(engine::FieldTable<ShakeTargetTransformOnClick>& fields);

private:
    engine::tween::TweenManager* _tweens = nullptr;
    engine::tween::Tween _tweener;
    engine::ScopedConnection _clickConnection;
};

// A badge that squashes, bounces and bobs in a 2.2 s loop while shown.
class AnimatedNotificationWidget final
    : public engine::Cloneable<AnimatedNotificationWidget, engine::Behaviour>,
      public engine::IInjectable {
public:
    AnimatedNotificationWidget() = default;
    AnimatedNotificationWidget(const AnimatedNotificationWidget& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , optionalLabel(other.optionalLabel)
        , autoShow(other.autoShow)
        , initialDelay(other.initialDelay)
        , _tweens(other._tweens) {}
    AnimatedNotificationWidget& operator=(const AnimatedNotificationWidget&) = delete;

    engine::Ref<engine::TextLabel> optionalLabel;
    bool autoShow = false;
    float initialDelay = 0.4f;

    void Inject(engine::InjectContext& context) override;
    void Init(engine::tween::TweenManager& tweens);
    void Show();
    void Hide();
    void SetText(std::string text);
    const engine::tween::Tween& sequence() const { return _seq; }
    void RemapReferences(const engine::CloneMap& map) override;

    static void DescribeFields(engine::FieldTable<AnimatedNotificationWidget>& fields);

private:
    void BuildSequence();

    engine::tween::TweenManager* _tweens = nullptr;
    engine::tween::Tween _seq;
    engine::CanvasGroup* _canvas = nullptr;
};

} // namespace Ostrel
