// The cover over a unit type's upgrade panel, up until a basic unit type is upgraded far enough.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyLoadedLevelListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyLoadedZoneListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyUnitsUpgradeLevelsListener.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <memory>
#include <string_view>

class Contexts;

namespace engine {
class CanvasGroup;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

class UnitConfig;
class UnitsConfig;
class UnitUpgradePanel;

// Active (shown, interactable, blocking touches) while the basic unit type's
// tier (level + 1) is below the panel unit's `enableAfterBasicUpgradeTier`.
// A cover whose basic unit type, or whose panel's unit type, is in no merge
// family is reported when it is set up and stays as it is.
class ShowUnitUpgradeOnBasicThreshold final
    : public engine::Cloneable<ShowUnitUpgradeOnBasicThreshold, engine::Behaviour>,
      public IAnyLoadedLevelListener,
      public IAnyLoadedZoneListener,
      public IAnyGameStateListener,
      public IAnyUnitsUpgradeLevelsListener,
      public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "ShowUnitUpgradeOnBasicThreshold";

    ShowUnitUpgradeOnBasicThreshold() = default;
    ShowUnitUpgradeOnBasicThreshold(const ShowUnitUpgradeOnBasicThreshold& other)
        : Cloneable(other)
        , IAnyLoadedLevelListener(other)
        , IAnyLoadedZoneListener(other)
        , IAnyGameStateListener(other)
        , IAnyUnitsUpgradeLevelsListener(other)
        , engine::IInjectable(other)
        , basicUnitConfig(other.basicUnitConfig) {}
    ShowUnitUpgradeOnBasicThreshold& operator=(const ShowUnitUpgradeOnBasicThreshold&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, const UnitsConfig& config);
    void Apply();
    bool valid() const { return _valid; }
    void OnAnyLoadedLevel(MetaEntity* entity, const std::shared_ptr<LevelConfig>& value, int index) override;
    void OnAnyLoadedZone(MetaEntity* entity, const std::shared_ptr<ZoneConfig>& value, int index,
                         const std::shared_ptr<ZoneList>& zoneList) override;
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;
    void OnAnyUnitsUpgradeLevels(MetaEntity* entity,
                                 const std::shared_ptr<std::unordered_map<int, int>>& value) override;
    static void DescribeFields(engine::FieldTable<ShowUnitUpgradeOnBasicThreshold>& fields);

    std::shared_ptr<UnitConfig> basicUnitConfig;

protected:
    void OnDestroy() override;

private:
    Contexts* _contexts = nullptr;
    engine::CanvasGroup* _canvasGroup = nullptr;
    UnitUpgradePanel* _panel = nullptr;
    ListenerEntity<MetaEntity> _listener;
    bool _valid = false;
};

} // namespace Ostrel
