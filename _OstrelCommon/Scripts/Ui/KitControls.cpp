/*
 * Lets scene wiring drive a canvas group, a tween and a slider through small behaviours placed on
 * the same object. Each finds its target with GetComponent and, when there is none, logs an error
 * and changes nothing. The canvas group is remembered between calls, while the tween and the
 * slider are looked up afresh at every call.
 */
#include "_OstrelCommon/Scripts/Ui/KitControls.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Tween/TweenAnimation.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Slider.h"

namespace Ostrel::Common {

// CanvasGroupSwitch

void CanvasGroupSwitch::DescribeFields(engine::FieldTable<CanvasGroupSwitch>& fields) {
    fields.Add("interactable", &CanvasGroupSwitch::interactable, "Interactable while shown");
    fields.Add("blocksRaycasts", &CanvasGroupSwitch::blocksRaycasts, "Catches the pointer while shown");
    fields.Add("ignoreParentGroups", &CanvasGroupSwitch::ignoreParentGroups,
               "Ignores the groups above it while shown");
}

void CanvasGroupSwitch::Awake() {
    _group = gameObject().GetComponent<engine::CanvasGroup>();
}

// Looks again while the cached pointer is null, so a call before Awake works and a group added
// later is found. With no group it logs at every call and returns null, which callers must check.
engine::CanvasGroup* CanvasGroupSwitch::Group() {
    if (_group == nullptr)
        _group = gameObject().GetComponent<engine::CanvasGroup>();
    if (_group == nullptr)
        runtime().log().Error(kLogSource, "'{}' has no canvas group to switch", gameObject().name());
    return _group;
}

void CanvasGroupSwitch::Toggle(bool on) {
    engine::CanvasGroup* group = Group();
    if (group == nullptr)
        return;
    group->alpha = on ? 1.0f : 0.0f;
    // The flags are read only here, so changing one on a visible group has no effect until the
    // next Toggle(bool).
    group->interactable = on && interactable;
    group->blocksRaycasts = on && blocksRaycasts;
    group->ignoreParentGroups = on && ignoreParentGroups;
}

void CanvasGroupSwitch::Toggle() {
    if (engine::CanvasGroup* group = Group())
        Toggle(group->alpha != 1.0f);
}

// ToggleTween

void ToggleTween::Toggle() {
    auto* animation = gameObject().GetComponent<engine::tween::TweenAnimation>();
    if (animation == nullptr) {
        runtime().log().Error(kLogSource, "'{}' has no tween to toggle", gameObject().name());
        return;
    }
    // A tween halfway through does not count as complete, so it starts over instead of reversing.
    if (animation->isComplete())
        animation->PlayBackwards();
    else
        animation->Restart();
}

// SliderModifier

void SliderModifier::DescribeFields(engine::FieldTable<SliderModifier>& fields) {
    fields.Add("changeAmount", &SliderModifier::changeAmount, "Added or taken per step");
}

void SliderModifier::Change(float amount) {
    auto* slider = gameObject().GetComponent<engine::Slider>();
    if (slider == nullptr) {
        runtime().log().Error(kLogSource, "'{}' has no slider to step", gameObject().name());
        return;
    }
    // SliderDecrease comes here with a negative amount: at 0.5, a changeAmount of 0.1 asks for 0.6
    // or 0.4.
    slider->SetValue(slider->value() + amount);
}

} // namespace Ostrel::Common
