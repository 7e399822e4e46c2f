// Small editor-wired controls of the GUI kit: a canvas-group switch, a toggle
// of a tween described in data, and step buttons for a slider.
#pragma once

#include "Engine/Core/Behaviour.h"

#include <string_view>

namespace engine {
class CanvasGroup;
class Slider;
template <typename T>
class FieldTable;
namespace tween {
class TweenAnimation;
}
} // namespace engine

namespace Ostrel::Common {

// Shows or hides the canvas group of its object at once; shown, the group
// takes the configured interactable, blocks-raycasts and ignore-parent
// flags, hidden all three are off.
class CanvasGroupSwitch final : public engine::Cloneable<CanvasGroupSwitch, engine::Behaviour> {
public:
    static constexpr std::string_view kLogSource = "CanvasGroupSwitch";

    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Show() { Toggle(true); }
    void Hide() { Toggle(false); }
    void Toggle(bool on);
    // Shows a group that is not fully visible (alpha 0.5 counts as hidden).
    void Toggle();

    static void DescribeFields(engine::FieldTable<CanvasGroupSwitch>& fields);

protected:
    void Awake() override;

private:
    engine::CanvasGroup* Group();

    engine::CanvasGroup* _group = nullptr;
};

// Plays the data-described tween of its object forward, or back once it has
// completed.
class ToggleTween final : public engine::Cloneable<ToggleTween, engine::Behaviour> {
public:
    static constexpr std::string_view kLogSource = "ToggleTween";

    void Toggle();
};

// Step buttons for the slider of its object; the slider keeps to its range.
class SliderModifier final : public engine::Cloneable<SliderModifier, engine::Behaviour> {
public:
    static constexpr std::string_view kLogSource = "SliderModifier";

    float changeAmount = 0.1f;

    void SliderIncrease() { Change(changeAmount); }
    void SliderDecrease() { Change(-changeAmount); }

    static void DescribeFields(engine::FieldTable<SliderModifier>& fields);

private:
    void Change(float amount);
};

} // namespace Ostrel::Common
