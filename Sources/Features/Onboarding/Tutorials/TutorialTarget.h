// Marks a scene object a tutorial points at, found by key through the
// onboarding service.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Input/PointerEventData.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

#include <string>

class GameEntity;

namespace engine {
class GameObject;
class Transform;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

class OnboardingService;
class SceneObjectEntity;

class TutorialTarget final : public engine::Cloneable<TutorialTarget, engine::Behaviour>,
                             public engine::IInjectable,
                             public engine::IPointerClickHandler {
public:
    TutorialTarget() = default;
    TutorialTarget(const TutorialTarget& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , engine::IPointerClickHandler(other)
        , key(other.key)
        , target(other.target) {}
    TutorialTarget& operator=(const TutorialTarget&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(OnboardingService& onboardingService);
    void Register(OnboardingService& onboardingService);

    // The object pointed at (its own when unset), its transform and the game
    // entity of its scene-object bridge (none without one).
    engine::GameObject* TargetObject() const;
    engine::Transform* Transform() const;
    GameEntity* Entity() const;
    bool IsRegistered() const { return _registered; }

    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeFields(engine::FieldTable<TutorialTarget>& fields);

    std::string key = "change_me";
    engine::Ref<engine::GameObject> target;
    // The toolkit's clicks on the target's own object, for a button that
    // reports them only as submit requests.
    void OnPointerClick(const engine::PointerEventData& eventData) override;
    Common::BetterEvent<> clicked{10};
    // Raised when the target goes, so a step waiting on it does not wait forever.
    Common::BetterEvent<> destroyed{10};

protected:
    void OnDestroy() override;

private:
    engine::Ref<SceneObjectEntity> _sceneObjectEntity;
    OnboardingService* _onboardingService = nullptr;
    bool _registered = false;
};

} // namespace Ostrel
