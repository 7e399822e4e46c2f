// The main menu's upgrade panel of one unit type.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyPersistentResourcesListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyUnitsUpgradeLevelsListener.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <memory>
#include <string_view>
#include <vector>

class Contexts;

namespace engine {
class GameObject;
class Image;
class TextLabel;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

class ButtonWrapper;
class PersistentResourcesService;
class UnitConfig;
class UnitsConfig;
class UnitsService;

// Whether some merge family lists the unit type: only those have an upgrade level.
bool IsListedInMergeFamilies(const UnitsConfig& config, const UnitConfig& unit);

// Shows the unit type's power and the price of its next level and buys that
// level on click. The click reads "maxed" and the price afresh, so a panel
// left stale never buys past the last level. A panel whose unit type is in no
// merge family has no level to raise: it is reported when it is set up and
// stays inert.
class UnitUpgradePanel final : public engine::Cloneable<UnitUpgradePanel, engine::Behaviour>,
                               public IAnyPersistentResourcesListener,
                               public IAnyUnitsUpgradeLevelsListener,
                               public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "UnitUpgradePanel";

    UnitUpgradePanel() = default;
    UnitUpgradePanel(const UnitUpgradePanel& other)
        : Cloneable(other)
        , IAnyPersistentResourcesListener(other)
        , IAnyUnitsUpgradeLevelsListener(other)
        , engine::IInjectable(other)
        , unit(other.unit)
        , icon(other.icon)
        , priceLabel(other.priceLabel)
        , priceIcon(other.priceIcon)
        , powerLabel(other.powerLabel)
        , maxLabel(other.maxLabel)
        , behaviorIcons(other.behaviorIcons) {}
    UnitUpgradePanel& operator=(const UnitUpgradePanel&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, const UnitsConfig& config, const UnitsService& units,
              PersistentResourcesService& resources);
    void Refresh();
    void OnClick();
    // False for a panel without a unit type of the merge families.
    bool valid() const { return _valid; }
    void
    OnAnyPersistentResources(MetaEntity* entity,
                             const std::shared_ptr<std::unordered_map<ResourceType, int>>& value) override;
    void OnAnyUnitsUpgradeLevels(MetaEntity* entity,
                                 const std::shared_ptr<std::unordered_map<int, int>>& value) override;
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeFields(engine::FieldTable<UnitUpgradePanel>& fields);

    std::shared_ptr<UnitConfig> unit;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::TextLabel> priceLabel;
    engine::Ref<engine::Image> priceIcon;
    engine::Ref<engine::TextLabel> powerLabel;
    engine::Ref<engine::GameObject> maxLabel;
    std::vector<engine::Ref<engine::Image>> behaviorIcons;

protected:
    void OnDestroy() override;

private:
    Contexts* _contexts = nullptr;
    const UnitsService* _units = nullptr;
    PersistentResourcesService* _resources = nullptr;
    engine::Ref<ButtonWrapper> _button;
    ListenerEntity<MetaEntity> _listener;
    bool _valid = false;
};

} // namespace Ostrel
