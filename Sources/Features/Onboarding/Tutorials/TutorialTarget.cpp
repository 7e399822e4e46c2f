/*
 * Makes a scene object a tutorial target that the onboarding service can find by key. Injection
 * passes the service through Init to Register, which settles the object pointed at, caches that
 * object's entity bridge and only then announces the target. The getters read the stored
 * references on each call, and destruction withdraws the registration before it tells subscribers.
 */
#include "Sources/Features/Onboarding/Tutorials/TutorialTarget.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Features/Onboarding/Services/OnboardingService.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"

namespace Ostrel {

void TutorialTarget::DescribeFields(engine::FieldTable<TutorialTarget>& fields) {
    fields.Add("key", &TutorialTarget::key, "Registry key; empty leaves the target unregistered");
    fields.Add("target", &TutorialTarget::target, "The object pointed at; its own when unset");
}

// The copy constructor takes the reference as it stands, so a clone passes it through the map to
// follow objects cloned with it.
void TutorialTarget::RemapReferences(const engine::CloneMap& map) {
    target = map.Remap(target);
}

void TutorialTarget::Inject(engine::InjectContext& context) {
    Init(context.Resolve<OnboardingService>());
}

void TutorialTarget::Init(OnboardingService& onboardingService) {
    _onboardingService = &onboardingService;
    Register(onboardingService);
}

void TutorialTarget::Register(OnboardingService& onboardingService) {
    if (!target)
        target = engine::Ref<engine::GameObject>(gameObject());
    engine::GameObject* object = target.Get();
    auto* bridge = object->GetComponent<SceneObjectEntity>();
    // The bridge comes from the object pointed at, not from this one, so Entity() answers for the
    // target.
    _sceneObjectEntity = bridge != nullptr ? engine::Ref<SceneObjectEntity>(*bridge) : nullptr;
    // With an empty key the target and bridge are already set, so the getters work, but the
    // service is not told and _registered stays false.
    if (key.empty())
        return;
    _registered = true;
    onboardingService.RegisterTutorialTarget(*this);
}

engine::GameObject* TutorialTarget::TargetObject() const {
    return target ? target.Get() : nullptr;
}

engine::Transform* TutorialTarget::Transform() const {
    engine::GameObject* object = TargetObject();
    return object != nullptr ? &object->transform() : nullptr;
}

GameEntity* TutorialTarget::Entity() const {
    const SceneObjectEntity* bridge = _sceneObjectEntity.Get();
    return bridge != nullptr ? bridge->entity() : nullptr;
}

void TutorialTarget::OnPointerClick(const engine::PointerEventData& /*eventData*/) {
    clicked.Invoke();
}

void TutorialTarget::OnDestroy() {
    if (_registered && _onboardingService != nullptr)
        _onboardingService->UnregisterTutorialTarget(*this);
    // Cleared before destroyed fires, so its subscribers already see IsRegistered() as false.
    _registered = false;
    destroyed.Invoke();
}

} // namespace Ostrel
