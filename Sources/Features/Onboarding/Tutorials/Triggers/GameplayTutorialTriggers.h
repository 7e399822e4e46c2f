// Triggers that start a tutorial from what happens in a run: enough coins for
// the first unit, the ship at a hidden object.
#pragma once

#include "Engine/Di/Injectable.h"
#include "Sources/Features/HiddenObjects/HiddenObjectTypes.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialTrigger.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyHiddenObjectTutorialRequestListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyRoundResourcesListener.h"
#include "Sources/Generated/Meta/MetaEntity.h"

class Contexts;

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

class RoundResourcesService;
class UnitsService;

// Fires when the run's soft currency reaches the price the buy button charges
// for the next unit (the crew's weighted price), so the spotlight never falls
// on a button the player cannot afford while the clock stands still.
class FirstUnitBuyTutorialTrigger final
    : public engine::Cloneable<FirstUnitBuyTutorialTrigger, TutorialTrigger>,
      public IAnyRoundResourcesListener,
      public engine::IInjectable {
public:
    FirstUnitBuyTutorialTrigger() = default;
    FirstUnitBuyTutorialTrigger(const FirstUnitBuyTutorialTrigger& other)
        : Cloneable(other)
        , IAnyRoundResourcesListener(other)
        , engine::IInjectable(other) {}

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, RoundResourcesService& resources, const UnitsService& units);
    void OnAnyRoundResources(MetaEntity* entity,
                             const std::shared_ptr<std::unordered_map<ResourceType, int>>& value) override;
    static void DescribeFields(engine::FieldTable<FirstUnitBuyTutorialTrigger>& fields);

protected:
    void OnDestroy() override { _listener.Destroy(); }

private:
    RoundResourcesService* _resources = nullptr;
    const UnitsService* _units = nullptr;
    ListenerEntity<MetaEntity> _listener;
};

class HiddenObjectTutorialTrigger final
    : public engine::Cloneable<HiddenObjectTutorialTrigger, TutorialTrigger>,
      public IAnyHiddenObjectTutorialRequestListener,
      public engine::IInjectable {
public:
    HiddenObjectTutorialTrigger() = default;
    HiddenObjectTutorialTrigger(const HiddenObjectTutorialTrigger& other)
        : Cloneable(other)
        , IAnyHiddenObjectTutorialRequestListener(other)
        , engine::IInjectable(other)
        , hiddenObjectType(other.hiddenObjectType) {}

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);
    void OnAnyHiddenObjectTutorialRequest(MetaEntity* entity, HiddenObjectType type) override;
    static void DescribeFields(engine::FieldTable<HiddenObjectTutorialTrigger>& fields);

    HiddenObjectType hiddenObjectType = HiddenObjectType::SoftCurrency;

protected:
    void OnDestroy() override { _listener.Destroy(); }

private:
    ListenerEntity<MetaEntity> _listener;
};

} // namespace Ostrel
