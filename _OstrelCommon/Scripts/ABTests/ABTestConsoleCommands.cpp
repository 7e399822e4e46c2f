/*
 * Registers console commands that force, show or clear this device's cohort and restart the game.
 * The cohort commands work through one debug key in the selector's store, which the configuration
 * map looks at before it asks the selector. A configuration set that is already bound does not
 * change with the key, hence the restart. That runs as a coroutine independent of the object, and
 * a static weak pointer to its state lets each instance see whether one is under way.
 */
#include "_OstrelCommon/Scripts/ABTests/ABTestConsoleCommands.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "_OstrelCommon/Scripts/ABTests/ABTestConfigMap.h"
#include "_OstrelCommon/Scripts/ABTests/ABTestSelector.h"
#include "_OstrelCommon/Scripts/Restart/IGameRestartHost.h"

namespace Ostrel::Common {

ABTestConsoleCommands::ABTestConsoleCommands(ABTestConfigMap& configMap, ABTestSelector& selector,
                                             engine::Console& console, engine::Runtime& runtime,
                                             engine::SceneManager& scenes, IGameRestartHost* restartHost)
    : _configMap(configMap)
    , _selector(selector)
    , _runtime(runtime)
    , _scenes(scenes)
    , _restartHost(restartHost) {
    // The list is static, so the names of an earlier instance have to go before this one's are
    // added.
    _groupNames.clear();
    for (const auto& variant : configMap.variants)
        if (variant)
            _groupNames.push_back(variant->name());
    if (configMap.defaultConfig)
        _groupNames.push_back(configMap.defaultConfig->name());

    // The commands call into this object, so their registrations are held in a member and end with
    // it.
    _commands.push_back(console.Register("PickABTestGroup", this, &ABTestConsoleCommands::PickABTestGroup,
                                         {.description = "forces a cohort on this device",
                                          .argumentNames = {"group"},
                                          .completions = {&ABTestConsoleCommands::GroupNames}}));
    _commands.push_back(console.Register("ShowABTestGroup", this, &ABTestConsoleCommands::ShowABTestGroup,
                                         {.description = "logs the cohort of this device"}));
    _commands.push_back(console.Register("ClearABTestGroup", this, &ABTestConsoleCommands::ClearABTestGroup,
                                         {.description = "drops the forced cohort"}));
    // The returned task can be dropped because RestartGame has already handed it to the runtime.
    _commands.push_back(console.Register("RestartGame", [this] { static_cast<void>(RestartGame()); },
                                         {.description = "unloads every scene and starts the game again"}));
}

void ABTestConsoleCommands::PickABTestGroup(const std::string& group) {
    // The name is not compared with the known groups; one that matches no variant is stored as it
    // is and selects the default set.
    _selector.store().SetString(ABTestConfigMap::kDebugCohortKey, group);
    ShowABTestGroup();
}

void ABTestConsoleCommands::ShowABTestGroup() {
    _runtime.log().Info(kLogSource, "{}", _configMap.GetCohortName());
}

void ABTestConsoleCommands::ClearABTestGroup() {
    // The selector's own key stays, so the next request falls back to the cohort chosen earlier,
    // if there is one.
    _selector.store().DeleteKey(ABTestConfigMap::kDebugCohortKey);
}

engine::Task<> ABTestConsoleCommands::RestartGame() {
    // A second restart while one runs would unload scenes that are already going.
    if (const auto running = _restartRunning.lock();
        running && running->status() == engine::TaskStatus::Pending) {
        _runtime.log().Warning(kLogSource, "a restart is already under way");
        // Wraps the state of the running restart, so the caller can await that one instead of
        // getting an empty task.
        return engine::Task<>(running);
    }
    engine::Task<> restart = Restart(_scenes, _restartHost);
    _runtime.StartTask(restart, std::string(kLogSource));
    // The weak pointer does not keep the state alive. Once a restart has finished, lock() gives
    // null or a state that is no longer pending, and a new one may start.
    _restartRunning = restart.state();
    return restart;
}

engine::Task<> ABTestConsoleCommands::Restart(engine::SceneManager& scenes, IGameRestartHost* restartHost) {
    // Only the arguments are used from here on: the first unload may destroy
    // the commands object that started this.
    if (restartHost != nullptr)
        restartHost->BeforeRestart().Invoke();
    // Kept as a list of its own, since each unload below changes the set of loaded scenes.
    const std::vector<std::string> loaded = scenes.LoadedScenes();
    // Settled before the unloads, while the scenes are still known. Without a host the first
    // loaded scene is taken, and with none loaded the name is empty.
    const std::string firstScene = restartHost != nullptr ? restartHost->FirstSceneName()
                                                          : (loaded.empty() ? std::string() : loaded.front());
    for (const std::string& name : loaded)
        co_await scenes.UnloadSceneAsync(name);
    // The old entity root goes after the last unload and before the new load, so the first scene
    // does not meet it. The host is used again here and therefore has to outlive the scenes.
    if (restartHost != nullptr)
        restartHost->ReleaseEntityRoot();
    co_await scenes.LoadSceneAsync(firstScene, engine::LoadMode::Single);
}

std::vector<std::string> ABTestConsoleCommands::GroupNames() {
    return _groupNames;
}

} // namespace Ostrel::Common
