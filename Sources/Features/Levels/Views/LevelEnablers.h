/*
 * Declares two components that switch a target on or off by what is currently loaded: one compares
 * a level number, the other checks membership in a list of zones. Each is both an injectable and a
 * listener on meta entities, with load events arriving through its OnAnyLoaded callback. Each owns
 * a ListenerEntity of its own, which a copy does not share.
 */
#pragma once

#include "Engine/Di/Injectable.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyLoadedLevelListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyLoadedZoneListener.h"
#include "Sources/Utils/MonoEnabler/MonoEnabler.h"

#include <memory>
#include <vector>

class Contexts;
class MetaEntity;

namespace Ostrel {

class LevelService;

// Shows its target from a track level's absolute number on: hidden while no
// level of a zone is loaded (a standalone level counts as none).
class EnableOnLevel final : public engine::Cloneable<EnableOnLevel, MonoEnabler>,
                            public engine::IInjectable,
                            public IAnyLoadedLevelListener {
public:
    EnableOnLevel() = default;
    // Copies the setting alone. The context, the service and the listener entity keep their
    // defaults, so a copy has to be injected itself before it can react to loads.
    EnableOnLevel(const EnableOnLevel& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IAnyLoadedLevelListener(other)
        , levelNumber(other.levelNumber) {}
    EnableOnLevel& operator=(const EnableOnLevel&) = delete;

    int levelNumber = 0;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, LevelService& levelService);
    void OnAnyLoadedLevel(MetaEntity* entity, const std::shared_ptr<LevelConfig>& value, int index) override;
    static void DescribeFields(engine::FieldTable<EnableOnLevel>& fields);

protected:
    void OnDestroy() override;

private:
    void UpdateForLevel(const std::shared_ptr<LevelConfig>& level);

    // Raw pointers that own nothing; both are null in a new or copied component.
    Contexts* _contexts = nullptr;
    LevelService* _levelService = nullptr;
    ListenerEntity<MetaEntity> _listener;
};

// Shows its target while the loaded zone is one of `zones`.
class EnableOnZone final : public engine::Cloneable<EnableOnZone, MonoEnabler>,
                           public engine::IInjectable,
                           public IAnyLoadedZoneListener {
public:
    EnableOnZone() = default;
    // The zone list is copied as shared pointers, so original and copy refer to the same
    // ZoneConfig objects. The listener entity is left out and starts fresh.
    EnableOnZone(const EnableOnZone& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IAnyLoadedZoneListener(other)
        , zones(other.zones) {}
    EnableOnZone& operator=(const EnableOnZone&) = delete;

    std::vector<std::shared_ptr<ZoneConfig>> zones;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);
    void OnAnyLoadedZone(MetaEntity* entity, const std::shared_ptr<ZoneConfig>& value, int index,
                         const std::shared_ptr<ZoneList>& zoneList) override;
    static void DescribeFields(engine::FieldTable<EnableOnZone>& fields);

protected:
    void OnDestroy() override;

private:
    ListenerEntity<MetaEntity> _listener;
};

} // namespace Ostrel
