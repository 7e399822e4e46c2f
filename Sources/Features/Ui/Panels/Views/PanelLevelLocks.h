// Main-menu objects that follow the player's progress: a panel locked until
// a level, an object shown or hidden from a level on. Both look at the
// progress each time the main menu is entered (or its zone changes there),
// so a level won in a run takes effect on the next main-menu entry.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Sources/Features/Ui/UiObjectEntity/IUiObjectEntity.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyLoadedZoneListener.h"

#include <memory>
#include <optional>

class Contexts;
class MetaEntity;
class UiEntity;

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

// The 1-based number over the whole track of the highest level the player
// has unlocked on the loaded zone's track; nothing without a loaded zone or
// a track entity with its progress.
std::optional<int> MaxUnlockedLevelNumber(Contexts& contexts);

// Shared part of the two: listens while its ui entity lives and calls
// Apply with the progress whenever the main menu is entered or its zone changes.
class LevelLockView : public engine::Behaviour,
                      public IUiObjectEntity,
                      public IAnyGameStateListener,
                      public IAnyLoadedZoneListener {
public:
    LevelLockView() = default;
    LevelLockView(const LevelLockView& other)
        : engine::Behaviour(other)
        , IUiObjectEntity(other)
        , IAnyGameStateListener(other)
        , IAnyLoadedZoneListener(other)
        , targetLevel(other.targetLevel) {}
    LevelLockView& operator=(const LevelLockView&) = delete;

    int targetLevel = 1;

    void OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnEntityDestroyed(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;
    void OnAnyLoadedZone(MetaEntity* entity, const std::shared_ptr<ZoneConfig>& value, int index,
                         const std::shared_ptr<ZoneList>& zoneList) override;

protected:
    void OnDestroy() override;
    virtual void Apply(int maxUnlockedLevelNumber) = 0;
    UiEntity* OwnEntity() const;

private:
    void Check();
    void DropListeners();

    Contexts* _contexts = nullptr;
    UiEntity* _entity = nullptr;
    int _entityCreationIndex = -1;
    ListenerEntity<MetaEntity> _stateListener;
    ListenerEntity<MetaEntity> _zoneListener;
};

// Keeps its panel locked while the highest unlocked level is below targetLevel.
class UnlockPanelOnLevel final : public engine::Cloneable<UnlockPanelOnLevel, LevelLockView> {
public:
    static void DescribeFields(engine::FieldTable<UnlockPanelOnLevel>& fields);

protected:
    void Apply(int maxUnlockedLevelNumber) override;
};

// Active exactly when `disable` differs from (highest unlocked level >=
// targetLevel): by default shown until the target level, hidden from then on.
class EnableSceneObjectOnLevel final : public engine::Cloneable<EnableSceneObjectOnLevel, LevelLockView> {
public:
    EnableSceneObjectOnLevel() = default;
    EnableSceneObjectOnLevel(const EnableSceneObjectOnLevel& other)
        : Cloneable(other)
        , disable(other.disable) {}
    EnableSceneObjectOnLevel& operator=(const EnableSceneObjectOnLevel&) = delete;

    bool disable = true;

    static void DescribeFields(engine::FieldTable<EnableSceneObjectOnLevel>& fields);

protected:
    void Apply(int maxUnlockedLevelNumber) override;
};

} // namespace Ostrel
