/*
 * Converts between a scroll fraction from 0 to 1 and the world z of the object the virtual camera
 * follows. Normally the scroller leads: its position changes arrive in OnScrollPositionChanged and
 * move the target. During an animated move the tween writes both the scroller and the target, and
 * scroll events are ignored until it ends. GoToLevel picks the button to centre from the loaded
 * zone and the track's progress, while the next and previous steps start from currentButtonIndex.
 */
#include "Sources/Features/SagaMap/Views/SagaMapCamera.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Device/Screen.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Render/VirtualCamera.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Tween/TweenManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/SagaMap/Views/Level3DButton.h"
#include "Sources/Features/SagaMap/Views/SagaMapLevelButtonsRegistry.h"
#include "Sources/Features/Ui/Panels/UiScroller.h"
#include "Sources/Generated/ContextsExtensions.h"

#include <algorithm>

namespace Ostrel {

void SagaMapCamera::DescribeFields(engine::FieldTable<SagaMapCamera>& fields) {
    fields.Add("maxPosition", &SagaMapCamera::maxPosition, "World z of the far end of the travel");
    fields.Add("minPosition", &SagaMapCamera::minPosition, "World z of the near end of the travel");
    fields.Add("zoom", &SagaMapCamera::zoom, "Divides the virtual camera's follow offset");
    fields.Add("contentScaleConst", &SagaMapCamera::contentScaleConst,
               "Scroll length per world unit and pixel");
    fields.Add("scroll", &SagaMapCamera::scroll);
    fields.Add("cameraTarget", &SagaMapCamera::cameraTarget, "What the virtual camera follows");
    fields.Add("vcam", &SagaMapCamera::vcam);
    fields.Add("currentButtonIndex", &SagaMapCamera::currentButtonIndex);
}

void SagaMapCamera::Inject(engine::InjectContext& context) {
    // The screen and the tween manager are optional. Without a screen the height is 0 and so is
    // the scroll length; without tweens the moves become jumps.
    const engine::Screen* screen = context.TryResolve<engine::Screen>();
    Init(context.Resolve<Contexts>(),
         context.Resolve<engine::SceneManager>().FindFirstInLoadedScenes<SagaMapLevelButtonsRegistry>(),
         screen != nullptr ? static_cast<float>(screen->height()) : 0.0f,
         context.TryResolve<engine::tween::TweenManager>());
}

// The order matters: the scroll subscription has to exist before the final GoToLevel, because with
// a scroller that method moves the target only by way of positionChanged.
void SagaMapCamera::Init(Contexts& contexts, SagaMapLevelButtonsRegistry* registry, float screenHeight,
                         engine::tween::TweenManager* tweens) {
    _contexts = &contexts;
    _registry = registry != nullptr ? engine::Ref<SagaMapLevelButtonsRegistry>(*registry)
                                    : engine::Ref<SagaMapLevelButtonsRegistry>();
    _screenHeight = screenHeight;
    _tweens = tweens;
    _listener.Create(contexts.ui())
        .AddAnySagaMapLevelButtonsInitializedListener(
            static_cast<IAnySagaMapLevelButtonsInitializedListener*>(this));
    if (UiScroller* scroller = scroll.Get())
        _scrollSubscription =
            scroller->scroller().positionChanged.Subscribe({this, &SagaMapCamera::OnScrollPositionChanged});
    UpdateScrollContentScale();
    if (engine::VirtualCamera* camera = vcam.Get())
        _defaultFollowOffset = camera->followOffset;
    SetCameraZoom(zoom);
    // Numbered before this camera was made (the registry woke first): centre now.
    if (contexts.ui().isSagaMapLevelButtonsInitialized())
        GoToLevel();
}

void SagaMapCamera::OnAnySagaMapLevelButtonsInitialized(UiEntity* /*entity*/) {
    GoToLevel();
}

// The scroll length grows with zoom, travel and screen height: zoom 1, constant 0.01, a travel of
// 50 and 2000 pixels give 1000. SetCameraZoom does not call this, so a zoom change needs both
// calls for the length to match.
void SagaMapCamera::UpdateScrollContentScale() {
    if (UiScroller* scroller = scroll.Get())
        scroller->scroller().SetSize(
            glm::vec2(1.0f, zoom * contentScaleConst * (maxPosition - minPosition) * _screenHeight));
}

// Divides the stored offset, not the current one, so repeated calls do not add up: an offset of
// (0, 10, -10) becomes (0, 5, -5) at zoom 2 and is whole again at 1. The value must not be 0.
void SagaMapCamera::SetCameraZoom(float value) {
    zoom = value;
    if (engine::VirtualCamera* camera = vcam.Get())
        camera->followOffset = _defaultFollowOffset / value;
}

int SagaMapCamera::ButtonCount() const {
    const SagaMapLevelButtonsRegistry* registry = _registry.Get();
    return registry != nullptr ? registry->ButtonCount() : 0;
}

float SagaMapCamera::ButtonZ(int index) const {
    const SagaMapLevelButtonsRegistry* registry = _registry.Get();
    const Level3DButton* button = registry != nullptr ? registry->GetButton(index) : nullptr;
    // Without buttons the camera stays at its near end.
    return button != nullptr ? button->transform().position().z : minPosition;
}

// With ends at 10 and 60, z 35 gives 0.5 and z 80 is held at 1. Equal ends give 0 instead of a
// division by zero.
float SagaMapCamera::NormalizedOf(float z) const {
    if (maxPosition == minPosition)
        return 0.0f;
    return std::clamp((z - minPosition) / (maxPosition - minPosition), 0.0f, 1.0f);
}

// In the track's furthest unlocked zone the furthest unlocked level is centred; in another zone it
// is the remembered target, if that belongs to this zone; otherwise button 0. The level index
// serves directly as the button index.
void SagaMapCamera::GoToLevel() {
    if (_contexts == nullptr)
        return;
    // A running move would make OnScrollPositionChanged ignore the jump below and would go on
    // pulling the scroller to its old goal.
    KillMove();
    MetaContext& meta = _contexts->meta();
    UiContext& ui = _contexts->ui();
    int index = 0;
    if (meta.hasLoadedZone() && meta.loadedZone().zoneList) {
        const int zone = meta.loadedZone().index;
        MetaEntity* track = ContextsExtensions::GetEntityWithZoneList(meta, meta.loadedZone().zoneList->type);
        if (track != nullptr && track->hasMaxUnlockedZone() && track->maxUnlockedZone().index == zone &&
            track->hasMaxUnlockedLevel()) {
            index = track->maxUnlockedLevel().index;
        } else if (ui.hasSagaMapLevelTarget() && ui.sagaMapLevelTarget().zoneIndex == zone) {
            index = ui.sagaMapLevelTarget().levelIndex;
            // The target is used once. One for another zone, or one passed over for the furthest
            // unlocked level, stays in place.
            ui.RemoveSagaMapLevelTarget();
        }
    }
    currentButtonIndex = index;
    if (UiScroller* scroller = scroll.Get())
        scroller->scroller().NormalizedPosition(glm::vec2(0.0f, NormalizedOf(ButtonZ(index))));
    else
        SetPosition(NormalizedOf(ButtonZ(index)));
}

void SagaMapCamera::GoToNextLevel() {
    const int count = ButtonCount();
    if (count == 0)
        return;
    // The early return for 0 buttons protects this call: std::clamp needs its lower bound to be no
    // greater than the upper, and count - 1 would be -1. With 5 buttons, index 4 stays 4 and no
    // move starts.
    const int next = std::clamp(currentButtonIndex + 1, 0, count - 1);
    if (next == currentButtonIndex)
        return;
    currentButtonIndex = next;
    GoToLevelButton(next);
}

void SagaMapCamera::GoToPreviousLevel() {
    const int count = ButtonCount();
    if (count == 0)
        return;
    const int previous = std::clamp(currentButtonIndex - 1, 0, count - 1);
    if (previous == currentButtonIndex)
        return;
    currentButtonIndex = previous;
    GoToLevelButton(previous);
}

// Does not touch currentButtonIndex; the stepping methods set it before they call this.
void SagaMapCamera::GoToLevelButton(int index) {
    GoToWorldPosition(ButtonZ(index), kMoveSeconds);
}

void SagaMapCamera::KillMove() {
    if (_moveTween.IsActive())
        _moveTween.Kill();
    _moveTween = engine::tween::Tween();
}

void SagaMapCamera::GoToWorldPosition(float pos, float duration) {
    const float target = NormalizedOf(pos);
    // The old move must end before the new one is stored: its OnKill callback empties _moveTween
    // and would otherwise wipe the new handle.
    KillMove();
    UiScroller* scroller = scroll.Get();
    if (_tweens == nullptr || scroller == nullptr) {
        SetPosition(target);
        return;
    }
    Scroller* model = &scroller->scroller();
    _moveTween = _tweens->To<float>([model] { return model->NormalizedPosition().y; },
                                    [this, model](float y) {
                                        model->NormalizedPosition(glm::vec2(0.0f, y));
                                        // Needed because OnScrollPositionChanged does nothing
                                        // while the move is active, so the scroller cannot carry
                                        // the target along.
                                        SetPosition(y);
                                    },
                                    target, duration);
    // Lets OnDestroy find this tween through Kill(this).
    _moveTween.SetTarget(this);
    _moveTween.OnComplete([this] { _moveTween = engine::tween::Tween(); });
    _moveTween.OnKill([this] { _moveTween = engine::tween::Tween(); });
}

// The argument is an offset from the current button: -1 for the one before, 0 for itself, 1 for
// the one after.
Level3DButton* SagaMapCamera::GetButton(int mod) const {
    const SagaMapLevelButtonsRegistry* registry = _registry.Get();
    return registry != nullptr ? registry->GetButton(currentButtonIndex + mod) : nullptr;
}

// Returns a world z, the unit GoToWorldPosition takes, and not a fraction from 0 to 1.
float SagaMapCamera::GetButtonNormalizedPosition(int index) const {
    return ButtonZ(index);
}

// False for an empty map with index 0, as 1 does not equal 0.
bool SagaMapCamera::IsSelectedButtonLast() const {
    return currentButtonIndex + 1 == ButtonCount();
}

void SagaMapCamera::OnScrollPositionChanged(glm::vec2 normalizedPos) {
    if (!_moveTween.IsActive())
        SetPosition(normalizedPos.y);
}

// The reverse of NormalizedOf: with ends at 10 and 60, 0.5 gives z 35. A scroll past either end is
// held at that end, and x and y keep their values.
void SagaMapCamera::SetPosition(float normalized) {
    engine::GameObject* targetObject = cameraTarget.Get();
    if (targetObject == nullptr)
        return;
    engine::Transform* target = &targetObject->transform();
    glm::vec3 position = target->position();
    position.z = minPosition + std::clamp(normalized, 0.0f, 1.0f) * (maxPosition - minPosition);
    target->SetPosition(position);
}

// The subscription, the tween and the listener all call back into this object, so each is cut
// here. Killing the tween may still run OnKill, which writes _moveTween while that member is
// alive.
void SagaMapCamera::OnDestroy() {
    _scrollSubscription.Unsubscribe();
    if (_tweens != nullptr)
        _tweens->Kill(this);
    _moveTween = engine::tween::Tween();
    _listener.Destroy();
}

} // namespace Ostrel
