#pragma once

#include "Engine/Console/Console.h"
#include "Engine/Core/Task.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
class SceneManager;
} // namespace engine

namespace Ostrel {
class ABTestConfigMap;
}

namespace Ostrel::Common {

class ABTestSelector;
class IGameRestartHost;

// Developer commands to force a cohort on this device and to restart the
// game so that the installer chooses again: PickABTestGroup, ShowABTestGroup,
// ClearABTestGroup, RestartGame.
class ABTestConsoleCommands {
public:
    static constexpr std::string_view kLogSource = "ABTestConsoleCommands";

    ABTestConsoleCommands(ABTestConfigMap& configMap, ABTestSelector& selector, engine::Console& console,
                          engine::Runtime& runtime, engine::SceneManager& scenes,
                          IGameRestartHost* restartHost);
    ABTestConsoleCommands(const ABTestConsoleCommands&) = delete;
    ABTestConsoleCommands& operator=(const ABTestConsoleCommands&) = delete;

    // Stores the override (not flushed) and shows the cohort.
    void PickABTestGroup(const std::string& group);
    // Logs the cohort name; without an override this chooses (and stores) it again.
    void ShowABTestGroup();
    // Deletes the override (not flushed).
    void ClearABTestGroup();
    // Unloads every loaded scene one after another, lets go of the entity
    // root and loads the first scene alone. It runs as an engine task of its
    // own, since the unload destroys this object; a failure is logged.
    engine::Task<> RestartGame();

    // The variant names, then the default set's asset name, as the
    // last-constructed commands saw them.
    static std::vector<std::string> GroupNames();

private:
    static engine::Task<> Restart(engine::SceneManager& scenes, IGameRestartHost* restartHost);

    ABTestConfigMap& _configMap;
    ABTestSelector& _selector;
    engine::Runtime& _runtime;
    engine::SceneManager& _scenes;
    IGameRestartHost* _restartHost;
    std::vector<engine::Console::Registration> _commands;
    static inline std::vector<std::string> _groupNames;
    // Shared by every instance: the restart outlives the commands that started
    // it; its engine keeps it alive while it runs.
    static inline std::weak_ptr<engine::detail::StateOf<void>> _restartRunning;
};

} // namespace Ostrel::Common
