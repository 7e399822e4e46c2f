#pragma once

#include "Engine/Analytics/AnalyticsSdk.h"
#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Console/Console.h"
#include "Engine/Core/Random.h"
#include "Engine/Device/Application.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Device/LocalClock.h"
#include "Engine/Device/PackagedFiles.h"
#include "Engine/Device/Screen.h"
#include "Engine/Device/UrlOpener.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Gui/Gui.h"
#include "Engine/Gui/GuiConsoleCommands.h"
#include "Engine/Input/Input.h"
#include "Engine/Locale/SystemLocale.h"
#include "Engine/Render/DebugDraw.h"
#include "Engine/Render/RenderQuality.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Engine/Tween/TweenRunner.h"
#include "Sources/Core/GameTypes.h"
#include "_OstrelCommon/Scripts/ApplicationEvents/ApplicationEventManager.h"
#include "_OstrelCommon/Scripts/Logger/OslLogger.h"
#include "_OstrelCommon/Scripts/Restart/IGameRestartHost.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class Contexts;

namespace engine {
class Runtime;
}

namespace Ostrel {

struct GameHostOptions {
    std::filesystem::path contentRoot = "Content";
    // The folder of the device key-value store (settings and progress) and
    // of the analytics record; one running game per folder. Empty: kept in
    // memory only (tests).
    std::filesystem::path dataFolder = {};
    // The root of the entity world; null follows Contexts::sharedInstance(),
    // which a restart replaces.
    Contexts* contexts = nullptr;
    std::string projectSettings = "ProjectSettings";
    std::string projectInstaller = "Installers/PreBootInstaller";
    std::string bootScene = "Boot";
    // Where input comes from; null: a device that reports nothing.
    std::shared_ptr<engine::IInputDevice> inputDevice = {};
    // Extra project bindings (tests bind their own start-up operations here).
    std::function<void(engine::DiContainer&)> installProjectBindings = {};
    // Seeds the services' generator (cohort draw, session ids); entropy when empty.
    std::optional<std::uint64_t> seed = {};
    // The application's packaged files (the build date).
    std::filesystem::path packagedFolder = engine::PackagedFiles::BuiltFolder();
    // The local wall clock of the services; the system's by default.
    engine::LocalClock localClock = {};
    // The device's language and culture; read from the environment when empty.
    std::optional<engine::SystemLocale> systemLocale = {};
    // Where analytics calls go; by default a JSON-lines record in the data
    // folder, or a recorder without one.
    std::shared_ptr<engine::AnalyticsSdk> analytics = {};
    // What the device reports about itself (the runner reads a device profile).
    engine::DeviceInfo deviceInfo = engine::DeviceInfo::HeadlessDefault();
};

// Everything the game needs around one engine instance: its types, the asset
// database over the content folder, the developer console, the project
// container and the scene manager, and the engine's screen, input and debug
// drawing, bound in the project container. Start() applies the project settings,
// builds the project container and loads the first scene, whose bootstrapper
// then runs start-up over the following frames.
class GameHost final : public Common::IGameRestartHost {
public:
    static constexpr std::string_view kLogSource = "GameHost";

    GameHost(engine::Runtime& runtime, GameHostOptions options);
    ~GameHost() override;
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Throws (engine::AssetError, engine::SceneError, engine::DiError,
    // std::invalid_argument) when the data is bad, engine::StorageError
    // (StorageInUseError) when the data folder cannot be used; nothing is left half-made.
    void Start();

    engine::Runtime& runtime() { return _runtime; }
    GameTypes& types() { return _types; }
    engine::AssetDatabase& assets() { return _assets; }
    engine::Console& console() { return _console; }
    engine::tween::TweenManager& tweens() { return _tweens.manager(); }
    engine::DiContainer& projectContainer() { return *_project; }
    engine::SceneManager& scenes() { return *_scenes; }
    // The current root: the one given, else the process-wide one.
    Contexts& contexts();
    engine::DeviceKeyValueStore& deviceStore() { return *_store; }
    engine::AnalyticsSdk& analytics() { return *_analytics; }
    engine::Screen& screen() { return _screen; }
    engine::Input& input() { return _input; }
    engine::DebugDraw& debugDraw() { return _debugDraw; }
    // The renderer's quality presets and target frame rate; headless each change is recorded.
    engine::RenderQuality& renderQuality() { return _renderQuality; }
    const engine::DeviceInfo& deviceInfo() const { return _options.deviceInfo; }
    engine::gui::Gui& gui() { return _gui; }
    // Headless, links are recorded, not opened.
    engine::RecordingUrlOpener& urlOpener() { return _urlOpener; }
    // The runner reports the application's quit, pause and focus changes here.
    Common::ApplicationEventManager& applicationEvents() { return _applicationEvents; }

    // The application quits: every live quit listener among the objects is
    // told, then the quit callbacks of the application events run.
    void NotifyApplicationQuit();

    Common::BetterEvent<>& BeforeRestart() override { return _beforeRestart; }
    std::string FirstSceneName() const override { return _options.bootScene; }
    void ReleaseEntityRoot() override;

private:
    engine::Runtime& _runtime;
    GameHostOptions _options;
    GameTypes _types;
    engine::AssetDatabase _assets;
    engine::Console _console;
    engine::tween::TweenRunner _tweens;
    Common::ApplicationEventManager _applicationEvents;
    Common::BetterEvent<> _beforeRestart{10};
    engine::Random _serviceRandom;
    engine::Application _application;
    engine::SystemLocale _systemLocale;
    std::shared_ptr<engine::AnalyticsSdk> _analytics;
    std::optional<Common::OslLogger::Route> _loggerRoute;
    engine::Screen _screen;
    engine::Input _input;
    engine::DebugDraw _debugDraw;
    engine::RenderQuality _renderQuality;
    engine::gui::Gui _gui;
    engine::gui::GuiConsoleCommands _guiCommands;
    engine::RecordingUrlOpener _urlOpener;
    // Outlive the containers, whose services and systems refer to them.
    std::unique_ptr<engine::DeviceKeyValueStore> _store;
    std::shared_ptr<engine::DiContainer> _project;
    // Declared last: its scenes (and their containers) go before everything above.
    std::unique_ptr<engine::SceneManager> _scenes;
};

} // namespace Ostrel
