#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Input/PointerEventData.h"
#include "Sources/Features/Ui/Panels/Scroller.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>

namespace engine {
class Time;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

// The pointer front end of a Scroller: the UI toolkit's presses, releases
// and wheel over its object, and the pointer's position every frame. With
// useNormalizedScreenValues the positions are fractions of the screen.
class UiScroller final : public engine::Cloneable<UiScroller, engine::Behaviour>,
                         public engine::IInjectable,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IScrollHandler {
public:
    // NOLINTNEXTLINE(readability-identifier-naming): the design's name
    static constexpr float DefaultDragTreshold = 10.0f;
    static constexpr float kNormalizedDragThreshold = 0.01f;

    UiScroller() = default;
    // A copy takes the settings; it makes its own scroller on first use.
    UiScroller(const UiScroller& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , engine::IPointerDownHandler(other)
        , engine::IPointerUpHandler(other)
        , engine::IScrollHandler(other)
        , editorWSADspeed(other.editorWSADspeed)
        , deceleration(other.deceleration)
        , dragScale(other.dragScale)
        , scrollDistance(other.scrollDistance)
        , useNormalizedScreenValues(other.useNormalizedScreenValues) {}
    UiScroller& operator=(const UiScroller&) = delete;

    void Inject(engine::InjectContext& context) override;
    // The clock of the drag velocities, the pointer position and the screen size in pixels.
    void Init(const engine::Time& time, std::function<glm::vec2()> pointerPosition,
              std::function<glm::vec2()> screenSize);
    static void DescribeFields(engine::FieldTable<UiScroller>& fields);

    Scroller& scroller();
    void ApplySettings();
    void Scroll(float value);
    // One frame's feed; the frame's update runs it.
    void Tick();

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnScroll(const engine::PointerEventData& eventData) override;

    float editorWSADspeed = 0.0f;
    float deceleration = 0.25f;
    float dragScale = 1.0f;
    float scrollDistance = 1.0f;
    bool useNormalizedScreenValues = false;

protected:
    void Awake() override;
    void Update() override { Tick(); }

private:
    float Threshold() const {
        return useNormalizedScreenValues ? kNormalizedDragThreshold : DefaultDragTreshold;
    }
    glm::vec2 Normalized(glm::vec2 position) const;

    std::unique_ptr<Scroller> _scroller;
    const engine::Time* _time = nullptr;
    std::function<glm::vec2()> _pointer;
    std::function<glm::vec2()> _screenSize;
};

} // namespace Ostrel
