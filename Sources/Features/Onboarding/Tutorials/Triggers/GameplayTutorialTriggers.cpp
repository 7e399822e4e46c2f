/*
 * Turns two kinds of meta-context events into tutorial starts. Injection resolves what a trigger
 * needs and hands it to Init, which registers the trigger on its listener entity; after that each
 * event is tested against a condition and a match calls Trigger. Neither trigger remembers having
 * fired, so later matching events call Trigger again.
 */
#include "Sources/Features/Onboarding/Tutorials/Triggers/GameplayTutorialTriggers.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Units/Services/UnitsService.h"

namespace Ostrel {

// FirstUnitBuyTutorialTrigger

void FirstUnitBuyTutorialTrigger::DescribeFields(
    engine::FieldTable<FirstUnitBuyTutorialTrigger>& /*fields*/) {}

void FirstUnitBuyTutorialTrigger::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<RoundResourcesService>(),
         context.Resolve<UnitsService>());
}

void FirstUnitBuyTutorialTrigger::Init(Contexts& contexts, RoundResourcesService& resources,
                                       const UnitsService& units) {
    _resources = &resources;
    _units = &units;
    // Registered last, so the handler finds both services set.
    _listener.Create(contexts.meta())
        .AddAnyRoundResourcesListener(static_cast<IAnyRoundResourcesListener*>(this));
}

void FirstUnitBuyTutorialTrigger::OnAnyRoundResources(
    MetaEntity* /*entity*/, const std::shared_ptr<std::unordered_map<ResourceType, int>>& /*value*/) {
    if (_resources == nullptr || _units == nullptr)
        return;
    // The event only says that resources changed; the balance is read from the service, not from
    // the map passed in. Equality is enough: at a price of 50, a balance of 49 does nothing and 50
    // triggers.
    if (_resources->GetAmount(ResourceType::SoftCurrency) >= _units->GetRandomUnitPrice())
        Trigger();
}

// HiddenObjectTutorialTrigger

void HiddenObjectTutorialTrigger::DescribeFields(engine::FieldTable<HiddenObjectTutorialTrigger>& fields) {
    fields.Add("hiddenObjectType", &HiddenObjectTutorialTrigger::hiddenObjectType);
}

void HiddenObjectTutorialTrigger::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void HiddenObjectTutorialTrigger::Init(Contexts& contexts) {
    _listener.Create(contexts.meta())
        .AddAnyHiddenObjectTutorialRequestListener(
            static_cast<IAnyHiddenObjectTutorialRequestListener*>(this));
}

void HiddenObjectTutorialTrigger::OnAnyHiddenObjectTutorialRequest(MetaEntity* /*entity*/,
                                                                   HiddenObjectType type) {
    // Requests for other types pass by, so several of these triggers can listen at once.
    if (type == hiddenObjectType)
        Trigger();
}

} // namespace Ostrel
