/*
 * Once a saga map has loaded, creates a button object per level, hands each button its zone and
 * level index, and then raises a flag in the UI context. Init has to run first: it stores the
 * contexts, scenes and container and creates the listener that starts the work. Spawning keeps no
 * list of what it made; numbering searches the children instead, so it must come second and also
 * picks up buttons that were already there. The two steps read different sources: spawning takes
 * the level count from the loaded map or from zoneConfig, numbering takes the zone list and index
 * from the loaded zone.
 */
#include "Sources/Features/SagaMap/Views/SagaMapLevelButtonsRegistry.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/GameObjectInjection.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/SagaMap/Views/Level3DButton.h"

#include <algorithm>
#include <exception>

namespace Ostrel {

void SagaMapLevelButtonsRegistry::DescribeFields(engine::FieldTable<SagaMapLevelButtonsRegistry>& fields) {
    fields.Add("autoSpawn", &SagaMapLevelButtonsRegistry::autoSpawn, "Spawn the buttons when the map loads");
    fields.Add("autoInitializeButtons", &SagaMapLevelButtonsRegistry::autoInitializeButtons,
               "Number the buttons when the map loads");
    fields.Add("useLoadedSagaMapZoneConfig", &SagaMapLevelButtonsRegistry::useLoadedSagaMapZoneConfig,
               "Spawn the loaded map's zone instead of zoneConfig");
    fields.Add("zoneConfig", &SagaMapLevelButtonsRegistry::zoneConfig);
    fields.Add("buttonTemplate", &SagaMapLevelButtonsRegistry::buttonTemplate, "Template id of a button");
    fields.Add("spaceBetweenButtons", &SagaMapLevelButtonsRegistry::spaceBetweenButtons,
               "World z between consecutive buttons");
    fields.Add("buttons", &SagaMapLevelButtonsRegistry::buttons);
}

void SagaMapLevelButtonsRegistry::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<engine::SceneManager>(), context.container());
}

void SagaMapLevelButtonsRegistry::Init(Contexts& contexts, engine::SceneManager& scenes,
                                       engine::DiContainer& container) {
    _contexts = &contexts;
    _scenes = &scenes;
    _container = &container;
    // The listener holds this object's pointer until OnDestroy destroys it.
    _listener.Create(contexts.meta())
        .AddAnyLoadedSagaMapListener(static_cast<IAnyLoadedSagaMapListener*>(this));
}

void SagaMapLevelButtonsRegistry::OnAnyLoadedSagaMap(
    MetaEntity* /*entity*/, const std::string& /*sceneName*/,
    const std::shared_ptr<ZoneConfig>& /*loadedZoneConfig*/) {
    // Spawning goes first because InitializeButtons numbers just the children it finds at that
    // moment.
    if (autoSpawn)
        SpawnButtons();
    if (autoInitializeButtons)
        InitializeButtons();
}

// Adds to the children already present and removes none, so a second call puts another full set at
// the same positions.
void SagaMapLevelButtonsRegistry::SpawnButtons() {
    if (_contexts == nullptr || _scenes == nullptr)
        return;
    MetaContext& meta = _contexts->meta();
    // A null from either source ends the method quietly: no loaded map when the flag is set, or an
    // unassigned zoneConfig when it is not.
    const std::shared_ptr<ZoneConfig> zone =
        useLoadedSagaMapZoneConfig ? (meta.hasLoadedSagaMap() ? meta.loadedSagaMap().zoneConfig : nullptr)
                                   : zoneConfig;
    if (!zone)
        return;
    for (int i = 0; i < zone->levelCount(); ++i) {
        try {
            // Parenting the copy to this object is what lets InitializeButtons find it later.
            engine::GameObject& copy = _scenes->Instantiate(buttonTemplate, &transform());
            // With the default spacing of 5, level 0 lands at z 0 and level 3 at z 15. The
            // quaternion is written w first, so it is the identity rotation.
            copy.transform().SetPositionAndRotation(
                glm::vec3(0.0f, 0.0f, spaceBetweenButtons * static_cast<float>(i)),
                glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            if (_container != nullptr)
                engine::InjectGameObject(*_container, copy);
        } catch (const std::exception& error) {
            // One failure stops the loop, since every button uses the same template. Buttons made
            // before it stay, and the caller still goes on to number them.
            runtime().log().Error(kLogSource, "'{}' cannot spawn its buttons from '{}': {}",
                                  gameObject().name(), buttonTemplate, error.what());
            return;
        }
    }
}

void SagaMapLevelButtonsRegistry::InitializeButtons() {
    if (_contexts == nullptr)
        return;
    // The list is rebuilt before the zone check, so GetButton works on the current children even
    // when numbering is refused below.
    buttons.clear();
    std::vector<Level3DButton*> found;
    gameObject().GetComponentsInChildren(found);
    for (Level3DButton* button : found)
        buttons.emplace_back(*button);
    MetaContext& meta = _contexts->meta();
    if (!meta.hasLoadedZone() || !meta.loadedZone().zoneList) {
        runtime().log().Error(kLogSource, "'{}' cannot number its buttons: no zone is loaded",
                              gameObject().name());
        return;
    }
    // The level index is the button's place in the child search, whatever its position in the
    // world. The count is not compared with the zone's level count.
    for (std::size_t i = 0; i < found.size(); ++i)
        found[i]->SetLevel(meta.loadedZone().zoneList, meta.loadedZone().index, static_cast<int>(i));
    // Reached only after the numbering loop, so the flag stays untouched when no zone is loaded.
    // It is also raised when no buttons were found.
    _contexts->ui().isSagaMapLevelButtonsInitialized(true);
}

Level3DButton* SagaMapLevelButtonsRegistry::GetButton(int index) const {
    // The clamp below needs this check: with no buttons its upper bound would be -1, under its
    // lower bound. With five buttons, index -1 gives the first and 9 the last.
    if (buttons.empty())
        return nullptr;
    return buttons[static_cast<std::size_t>(std::clamp(index, 0, ButtonCount() - 1))].Get();
}

void SagaMapLevelButtonsRegistry::OnDestroy() {
    _listener.Destroy();
    // The flag lives in the shared context and outlasts this object, so it is lowered here.
    if (_contexts != nullptr)
        _contexts->ui().isSagaMapLevelButtonsInitialized(false);
}

} // namespace Ostrel
