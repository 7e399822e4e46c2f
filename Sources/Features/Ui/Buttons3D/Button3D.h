// Buttons built into the 3D scene: colliders that a pointer ray hits turn
// presses and releases into clicks.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Ui/RaycastResult.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class Input;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

// What a collider passes on, in slot order.
class IButton3DColliderEventsListener {
public:
    virtual ~IButton3DColliderEventsListener() = default;
    virtual void OnColliderMouseDown() = 0;
    virtual void OnColliderMouseUp() = 0;
    virtual void OnColliderMouseEnter() = 0;
    virtual void OnColliderMouseExit() = 0;
};

// Filters the pointer events of its collider: a press or release over UI
// (other than the "IgnoredUI" layer) is dropped, and a press that moves past
// the drag threshold ends as an exit. The raycaster is its only caller.
class Button3DCollider final : public engine::Cloneable<Button3DCollider, engine::Behaviour>,
                               public engine::IInjectable {
public:
    static constexpr float kDefaultDpi = 400.0f;
    static constexpr float kDragThreshold = 15.0f;
    static constexpr std::string_view kIgnoredUiLayer = "IgnoredUI";

    Button3DCollider() = default;
    // A copy starts with no listeners: they are the original's.
    Button3DCollider(const Button3DCollider& other)
        : Cloneable(other)
        , engine::IInjectable(other) {}
    Button3DCollider& operator=(const Button3DCollider&) = delete;

    void Inject(engine::InjectContext& context) override;
    // The pointer position source and the screen's dpi (0 reads as the default).
    void Init(std::function<glm::vec2()> pointerPosition, float dpi);
    static void DescribeFields(engine::FieldTable<Button3DCollider>&) {}

    // A listener added twice is called twice.
    void AddListener(IButton3DColliderEventsListener& listener);
    void RemoveListener(IButton3DColliderEventsListener& listener);

    void OnPress();
    void OnRelease();
    void OnDrag();
    void OnEnter();
    void OnExit();

    bool IsPointerOverUIObject();
    glm::vec2 GetPointerPosition() const;
    float GetThreshold() const;
    float dpi() const { return _dpi; }

private:
    template <typename Call>
    void Notify(Call call);

    std::vector<IButton3DColliderEventsListener*> _listeners;
    std::vector<engine::RaycastResult> _buffer;
    std::function<glm::vec2()> _pointer;
    glm::vec2 _pointerPos{0.0f};
    float _dpi = kDefaultDpi;
    float _dragThreshold = kDragThreshold;
};

// A button of the 3D scene: armed by a press on one of its colliders (or by
// the held pointer entering one), it clicks on the release over it.
class Button3D final : public engine::Cloneable<Button3D, engine::Behaviour>,
                       public engine::IInjectable,
                       public IButton3DColliderEventsListener {
public:
    static constexpr std::size_t kCallbackRoom = 10;

    Button3D() = default;
    // A copy keeps the setting only: colliders and callbacks are the original's.
    Button3D(const Button3D& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IButton3DColliderEventsListener(other)
        , Interactable(other.Interactable) {}
    Button3D& operator=(const Button3D&) = delete;

    static void DescribeFields(engine::FieldTable<Button3D>& fields);
    void Inject(engine::InjectContext& context) override;

    // Held pointer state for the enter rule; the default reads nothing held.
    void SetPointerHeldSource(std::function<bool()> held) { _pointerHeld = std::move(held); }

    void SetInteractable(bool state) { Interactable = state; }
    void OnButtonClicked();
    void SimulateClick() { OnButtonClicked(); }
    bool IsArmed() const { return _isPointerOverButton; }
    // Registers on the colliders of its object and its active children; run
    // when it wakes and again by owners that add colliders later.
    void CollectColliders();

    void OnColliderMouseDown() override;
    void OnColliderMouseUp() override;
    void OnColliderMouseEnter() override;
    void OnColliderMouseExit() override;

    Common::BetterEvent<> clicked{kCallbackRoom};
    Common::BetterEvent<> clickedNonInteractable{kCallbackRoom};
    bool Interactable = true; // NOLINT(readability-identifier-naming): the design's name

protected:
    void Awake() override { CollectColliders(); }
    void OnDestroy() override;

private:
    void ReleaseColliders();

    std::vector<engine::Ref<Button3DCollider>> _colliders;
    std::function<bool()> _pointerHeld;
    bool _isPointerOverButton = false;
};

} // namespace Ostrel
