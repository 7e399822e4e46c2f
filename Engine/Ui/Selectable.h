#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Input/PointerEventData.h"

#include <glm/vec4.hpp>

#include <string_view>
#include <utility>

namespace engine {

template <typename T>
class FieldTable;
class Graphic;

// Colours a control's target graphic takes in each state (multiplied by
// `colorMultiplier`), for the colour-tint transition.
struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;

    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
    static void DescribeFields(FieldTable<ColorBlock>& fields);
};

enum class SelectableTransition { None, ColorTint };
inline constexpr std::pair<std::string_view, SelectableTransition> kSelectableTransitions[] = {
    {"None", SelectableTransition::None}, {"ColorTint", SelectableTransition::ColorTint}};
constexpr const auto& EnumEntries(SelectableTransition) {
    return kSelectableTransitions;
}

// The base of controls: whether it takes input (its own switch and those of
// the canvas groups over it), its state under the pointer, and the look of
// its target graphic in each state.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Its own switch and every canvas group over it (up to one that ignores
    // its parents) allow interaction.
    bool IsInteractable() const;

    Ref<Graphic> targetGraphic;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;

    State currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;

    void RemapReferences(const CloneMap& map) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);

    template <typename Derived>
    static void DescribeSelectableFields(FieldTable<Derived>& fields);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ApplyState();

private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

} // namespace engine
