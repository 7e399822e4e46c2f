#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"

#include <string_view>
#include <utility>
#include <vector>

class GameEntity;

namespace ecs {
class ContextBase;
}

namespace engine {
class CanvasGroup;
class GameObject;
class InjectContext;
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

class ButtonWrapper;
class ContextService;
class TimerService;
class Window;

// The base of views that show or hide a target by a condition their
// subclass computes and hands to UpdateState. A delayed change runs on the
// real-time clock; one pending when the game context is reset (which ends
// every timer) is armed again with the time it had left.
class MonoEnabler : public engine::Behaviour {
public:
    enum class Mode { SceneObject = 0, Behaviour = 1, CanvasGroup = 2, Button = 3, Window = 4 };

    MonoEnabler() = default;
    MonoEnabler(const MonoEnabler& other)
        : Behaviour(other)
        , mode(other.mode)
        , objectToEnable(other.objectToEnable)
        , behaviourToEnable(other.behaviourToEnable)
        , canvasGroupToEnable(other.canvasGroupToEnable)
        , buttonToEnable(other.buttonToEnable)
        , windowToEnable(other.windowToEnable)
        , disableInstead(other.disableInstead)
        , stateChangeDelay(other.stateChangeDelay)
        , fadeCanvasGroup(other.fadeCanvasGroup) {}
    MonoEnabler& operator=(const MonoEnabler&) = delete;

    // The timer service drives delayed changes; the tween manager, when
    // given, the fade; the context service, when given, re-arms changes a
    // reset of the game context cancelled.
    void InternalInit(TimerService& timerService, engine::tween::TweenManager* tweens = nullptr,
                      ContextService* contextService = nullptr);

    void UpdateState(bool matchesConditions);
    void SetState(bool newState);

    engine::CanvasGroup* GetCanvasGroup();
    ButtonWrapper* GetButtonWrapper();
    Window* GetWindow();

    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeFields(engine::FieldTable<MonoEnabler>& fields);

    Mode mode = Mode::SceneObject;
    engine::Ref<engine::GameObject> objectToEnable;
    engine::Ref<engine::Behaviour> behaviourToEnable;
    engine::Ref<engine::CanvasGroup> canvasGroupToEnable;
    engine::Ref<ButtonWrapper> buttonToEnable;
    engine::Ref<Window> windowToEnable;
    bool disableInstead = false;
    float stateChangeDelay = 0.0f;
    bool fadeCanvasGroup = false;

protected:
    // Resolves what InternalInit takes from the container.
    void InjectEnabler(engine::InjectContext& context);
    void OnDestroy() override;

private:
    struct PendingChange {
        int id = 0;
        GameEntity* timer = nullptr;
        int timerCreationIndex = -1;
        float due = 0.0f;
        bool target = false;
    };

    void Arm(PendingChange& change, float delay);
    void Fire(int id);
    void ForgetTimersOf(const ecs::ContextBase& context);
    void RearmAfterReset();
    bool OwnsTimer(const PendingChange& change) const;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<ButtonWrapper> _button;
    TimerService* _timerService = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    ContextService* _contextService = nullptr;
    engine::Connection _beforeResetConnection;
    engine::Connection _resetConnection;
    engine::tween::Tween _fade;
    std::vector<PendingChange> _pending;
    int _nextPendingId = 0;
};

// Scene data names modes by their member names.
inline constexpr std::pair<std::string_view, MonoEnabler::Mode> kMonoEnablerModeNames[] = {
    {"SceneObject", MonoEnabler::Mode::SceneObject}, {"Behaviour", MonoEnabler::Mode::Behaviour},
    {"CanvasGroup", MonoEnabler::Mode::CanvasGroup}, {"Button", MonoEnabler::Mode::Button},
    {"Window", MonoEnabler::Mode::Window},
};
constexpr const auto& EnumEntries(MonoEnabler::Mode) {
    return kMonoEnablerModeNames;
}

} // namespace Ostrel
