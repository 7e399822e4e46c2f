#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyLoadedSagaMapListener.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Contexts;
class MetaEntity;

namespace engine {
class DiContainer;
class SceneManager;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

class Level3DButton;
class ZoneConfig;

// The level buttons of one map scene: when the map loads it spawns one
// button per level of the zone along world z and numbers them in child order.
class SagaMapLevelButtonsRegistry final
    : public engine::Cloneable<SagaMapLevelButtonsRegistry, engine::Behaviour>,
      public engine::IInjectable,
      public IAnyLoadedSagaMapListener {
public:
    static constexpr std::string_view kLogSource = "SagaMapLevelButtonsRegistry";

    SagaMapLevelButtonsRegistry() = default;
    // A copy takes the settings; the listener and the buttons are the original's.
    SagaMapLevelButtonsRegistry(const SagaMapLevelButtonsRegistry& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IAnyLoadedSagaMapListener(other)
        , autoSpawn(other.autoSpawn)
        , autoInitializeButtons(other.autoInitializeButtons)
        , useLoadedSagaMapZoneConfig(other.useLoadedSagaMapZoneConfig)
        , zoneConfig(other.zoneConfig)
        , buttonTemplate(other.buttonTemplate)
        , spaceBetweenButtons(other.spaceBetweenButtons) {}
    SagaMapLevelButtonsRegistry& operator=(const SagaMapLevelButtonsRegistry&) = delete;

    void Inject(engine::InjectContext& context) override;
    // The container injects the spawned buttons; the scenes give their template.
    void Init(Contexts& contexts, engine::SceneManager& scenes, engine::DiContainer& container);
    static void DescribeFields(engine::FieldTable<SagaMapLevelButtonsRegistry>& fields);

    void OnAnyLoadedSagaMap(MetaEntity* entity, const std::string& sceneName,
                            const std::shared_ptr<ZoneConfig>& loadedZoneConfig) override;
    void SpawnButtons();
    void InitializeButtons();
    // The button at the index clamped to the buttons; null without any.
    Level3DButton* GetButton(int index) const;
    int ButtonCount() const { return static_cast<int>(buttons.size()); }

    bool autoSpawn = false;
    bool autoInitializeButtons = true;
    bool useLoadedSagaMapZoneConfig = false;
    std::shared_ptr<ZoneConfig> zoneConfig;
    std::string buttonTemplate; // a template id
    float spaceBetweenButtons = 5.0f;
    std::vector<engine::Ref<Level3DButton>> buttons;

protected:
    void OnDestroy() override;

private:
    Contexts* _contexts = nullptr;
    engine::SceneManager* _scenes = nullptr;
    // The container of the registry's own scene, which outlives its objects.
    engine::DiContainer* _container = nullptr;
    ListenerEntity<MetaEntity> _listener;
};

} // namespace Ostrel
