// The main menu's buy buttons of the captain's three upgrade tracks.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyPersistentResourcesListener.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <string_view>

class Contexts;

namespace engine {
class Image;
class TextLabel;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

class ButtonWrapper;
class PersistentResourcesService;
class SimpleUpgradesService;

enum class SimpleUpgradeTrack { Health, Damage, AttackSpeed };

// Shows the next price of its track ("MAX" at the top, the price red while it
// cannot be paid) and buys one level on click. The click reads the level and
// the price afresh, so a button left stale by another purchase never buys past
// the top or for a price it no longer shows.
class SimpleUpgradeButton : public engine::Behaviour,
                            public IAnyPersistentResourcesListener,
                            public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "SimpleUpgradeButton";

    SimpleUpgradeButton(const SimpleUpgradeButton& other)
        : engine::Behaviour(other)
        , IAnyPersistentResourcesListener(other)
        , engine::IInjectable(other)
        , priceLabel(other.priceLabel)
        , priceIcon(other.priceIcon)
        , _track(other._track) {}
    SimpleUpgradeButton& operator=(const SimpleUpgradeButton&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, const SimpleUpgradesService& upgrades,
              PersistentResourcesService& resources);
    void OnButtonClicked();
    void RefreshButton();
    void
    OnAnyPersistentResources(MetaEntity* entity,
                             const std::shared_ptr<std::unordered_map<ResourceType, int>>& value) override;

    engine::Ref<engine::TextLabel> priceLabel;
    engine::Ref<engine::Image> priceIcon;

protected:
    explicit SimpleUpgradeButton(SimpleUpgradeTrack track)
        : _track(track) {}
    template <typename T>
    static void DescribeButtonFields(engine::FieldTable<T>& fields);
    void OnDestroy() override;

private:
    bool IsMaxed() const;
    int Price() const;
    void RaiseLevel();

    SimpleUpgradeTrack _track;
    Contexts* _contexts = nullptr;
    const SimpleUpgradesService* _upgrades = nullptr;
    PersistentResourcesService* _resources = nullptr;
    engine::Ref<ButtonWrapper> _button;
    ListenerEntity<MetaEntity> _listener;
};

class SimpleUpgradeHealthButton final
    : public engine::Cloneable<SimpleUpgradeHealthButton, SimpleUpgradeButton> {
public:
    SimpleUpgradeHealthButton()
        : Cloneable(SimpleUpgradeTrack::Health) {}
    static void DescribeFields(engine::FieldTable<SimpleUpgradeHealthButton>& fields);
};

class SimpleUpgradeDamageButton final
    : public engine::Cloneable<SimpleUpgradeDamageButton, SimpleUpgradeButton> {
public:
    SimpleUpgradeDamageButton()
        : Cloneable(SimpleUpgradeTrack::Damage) {}
    static void DescribeFields(engine::FieldTable<SimpleUpgradeDamageButton>& fields);
};

class SimpleUpgradeAttackSpeedButton final
    : public engine::Cloneable<SimpleUpgradeAttackSpeedButton, SimpleUpgradeButton> {
public:
    SimpleUpgradeAttackSpeedButton()
        : Cloneable(SimpleUpgradeTrack::AttackSpeed) {}
    static void DescribeFields(engine::FieldTable<SimpleUpgradeAttackSpeedButton>& fields);
};

} // namespace Ostrel
