/*
 * A camera controller for the saga map that ties a scroller, a follow target and the registry of
 * level buttons together. Init must come first: it stores the services, subscribes to the scroller
 * and registers the listener, and OnDestroy undoes those hooks. The scroller, target and virtual
 * camera references may each be empty, and the methods then skip that part. Positions are passed
 * in two units, world z and a fraction of the travel, so check which one a method takes.
 */
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Tween/Tween.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnySagaMapLevelButtonsInitializedListener.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string_view>

class Contexts;
class UiEntity;

namespace engine {
class Transform;
class VirtualCamera;
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

class Level3DButton;
class SagaMapLevelButtonsRegistry;
class UiScroller;

// Moves the map's camera target along world z between minPosition and
// maxPosition: it follows the scroller, and centres the level to play when
// the buttons are numbered.
class SagaMapCamera final : public engine::Cloneable<SagaMapCamera, engine::Behaviour>,
                            public engine::IInjectable,
                            public IAnySagaMapLevelButtonsInitializedListener {
public:
    static constexpr std::string_view kLogSource = "SagaMapCamera";
    // Seconds an animated step to a button takes; GoToWorldPosition lets the caller choose.
    static constexpr float kMoveSeconds = 1.0f;

    SagaMapCamera() = default;
    // Copies the settings only. Services, listener, scroll subscription and running move stay at
    // their defaults, so a copy needs its own Init and does not share callbacks with the original.
    SagaMapCamera(const SagaMapCamera& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IAnySagaMapLevelButtonsInitializedListener(other)
        , maxPosition(other.maxPosition)
        , minPosition(other.minPosition)
        , zoom(other.zoom)
        , contentScaleConst(other.contentScaleConst)
        , scroll(other.scroll)
        , cameraTarget(other.cameraTarget)
        , vcam(other.vcam)
        , currentButtonIndex(other.currentButtonIndex) {}
    SagaMapCamera& operator=(const SagaMapCamera&) = delete;

    void Inject(engine::InjectContext& context) override;
    // The registry is the first found in the loaded scenes; the screen height in pixels sizes the scroll.
    void Init(Contexts& contexts, SagaMapLevelButtonsRegistry* registry, float screenHeight,
              engine::tween::TweenManager* tweens);
    static void DescribeFields(engine::FieldTable<SagaMapCamera>& fields);

    // The entity is not used; the event only says that the buttons can now be looked up by number.
    void OnAnySagaMapLevelButtonsInitialized(UiEntity* entity) override;
    void UpdateScrollContentScale();
    void SetCameraZoom(float value);
    void GoToLevel();
    void GoToNextLevel();
    void GoToPreviousLevel();
    void GoToLevelButton(int index);
    void GoToWorldPosition(float pos, float duration);
    Level3DButton* GetButton(int mod) const;
    float GetButtonNormalizedPosition(int index) const;
    // Compares the index alone, so it is also true on a map without buttons.
    bool IsSelectedButtonFirst() const { return currentButtonIndex == 0; }
    bool IsSelectedButtonLast() const;
    void OnScrollPositionChanged(glm::vec2 normalizedPos);
    void SetPosition(float normalized);
    bool IsMoving() const { return _moveTween.IsActive(); }

    // Scroll fraction 1 lies here and fraction 0 at minPosition.
    float maxPosition = 0.0f;
    float minPosition = 0.0f;
    // Must not be 0, since the follow offset is divided by it. It also multiplies the scroll
    // length.
    float zoom = 1.0f;
    float contentScaleConst = 1.0f;
    // Without a scroller the target is placed directly and moves are not animated.
    engine::Ref<UiScroller> scroll;
    engine::Ref<engine::GameObject> cameraTarget; // its transform is what the virtual camera follows
    engine::Ref<engine::VirtualCamera> vcam;
    // GoToLevel overwrites the saved value; after that GoToNextLevel and GoToPreviousLevel step it
    // within the button range.
    int currentButtonIndex = 0;

protected:
    void OnDestroy() override;

private:
    float NormalizedOf(float z) const;
    int ButtonCount() const;
    float ButtonZ(int index) const;
    void KillMove();

    // Null until Init; GoToLevel returns early while it is.
    Contexts* _contexts = nullptr;
    // May be empty when no registry was found; the button count is then 0 and ButtonZ falls back
    // to minPosition.
    engine::Ref<SagaMapLevelButtonsRegistry> _registry;
    engine::tween::TweenManager* _tweens = nullptr;
    float _screenHeight = 0.0f;
    // The virtual camera's offset before any zoom, taken in Init; it stays zero without a virtual
    // camera.
    glm::vec3 _defaultFollowOffset{0.0f};
    // Empty when no move runs. While it is active, scroll events do not move the target.
    engine::tween::Tween _moveTween;
    ListenerEntity<UiEntity> _listener;
    Common::BetterEventSubscription<glm::vec2> _scrollSubscription;
};

} // namespace Ostrel
