#pragma once

#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Console/Console.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Tween/TweenRunner.h"
#include "Sources/Core/GameTypes.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class Contexts;

namespace engine {
class Runtime;
}

namespace Ostrel {

struct GameHostOptions {
    std::filesystem::path contentRoot = "Content";
    // The root of the entity world; null takes Contexts::sharedInstance().
    Contexts* contexts = nullptr;
    std::string projectSettings = "ProjectSettings";
    std::string projectInstaller = "Installers/PreBootInstaller";
    std::string bootScene = "Boot";
    // Extra project bindings (tests bind their own start-up operations here).
    std::function<void(engine::DiContainer&)> installProjectBindings = {};
};

// Everything the game needs around one engine instance: its types, the asset
// database over the content folder, the developer console, the project
// container and the scene manager. Start() applies the project settings,
// builds the project container and loads the first scene, whose bootstrapper
// then runs start-up over the following frames.
class GameHost {
public:
    GameHost(engine::Runtime& runtime, GameHostOptions options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Throws (engine::AssetError, engine::SceneError, engine::DiError,
    // std::invalid_argument) when the data is bad; nothing is left half-made.
    void Start();

    engine::Runtime& runtime() { return _runtime; }
    GameTypes& types() { return _types; }
    engine::AssetDatabase& assets() { return _assets; }
    engine::Console& console() { return _console; }
    engine::tween::TweenManager& tweens() { return _tweens.manager(); }
    engine::DiContainer& projectContainer() { return *_project; }
    engine::SceneManager& scenes() { return *_scenes; }
    Contexts& contexts() { return *_contexts; }

private:
    engine::Runtime& _runtime;
    GameHostOptions _options;
    GameTypes _types;
    engine::AssetDatabase _assets;
    engine::Console _console;
    engine::tween::TweenRunner _tweens;
    Contexts* _contexts = nullptr;
    std::shared_ptr<engine::DiContainer> _project;
    // Declared last: its scenes (and their containers) go before everything above.
    std::unique_ptr<engine::SceneManager> _scenes;
};

} // namespace Ostrel
