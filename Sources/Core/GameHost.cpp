#include "Sources/Core/GameHost.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Storage/MemoryStorageFileSystem.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/Installers/PreBootInstaller.h"
#include "Sources/Core/ProjectSettings.h"
#include "_OstrelCommon/Scripts/ApplicationEvents/AppEventsInstaller.h"

#include <utility>

namespace Ostrel {

GameHost::GameHost(engine::Runtime& runtime, GameHostOptions options)
    : _runtime(runtime)
    , _options(std::move(options))
    , _assets(_options.contentRoot, _types.assets)
    , _tweens(runtime)
    , _contexts(_options.contexts != nullptr ? _options.contexts : &Contexts::sharedInstance())
    , _applicationEvents(runtime.log())
    , _input(runtime, _options.inputDevice)
    , _debugDraw(runtime)
    , _gui(runtime)
    , _guiCommands(_gui, _console)
    , _urlOpener(runtime.log()) {}

GameHost::~GameHost() = default;

void GameHost::Start() {
    const ProjectSettings& settings = _assets.Load<ProjectSettings>(_options.projectSettings);
    settings.ApplyTo(_runtime);
    settings.ApplyTo(_screen);

    std::unique_ptr<engine::DeviceKeyValueStore> store;
    if (_options.dataFolder.empty()) {
        _runtime.log().Info("GameHost", "no data folder: settings and progress are kept in memory only");
        store = std::make_unique<engine::DeviceKeyValueStore>(
            "memory", engine::DeviceKeyValueStoreOptions{
                          .fileSystem = std::make_shared<engine::MemoryStorageFileSystem>(),
                          .log = &_runtime.log(),
                          .lockFolder = false});
    } else {
        store = std::make_unique<engine::DeviceKeyValueStore>(
            _options.dataFolder, engine::DeviceKeyValueStoreOptions{.log = &_runtime.log()});
    }

    auto project = engine::DiContainer::Create("Project");
    auto scenes = std::make_unique<engine::SceneManager>(_runtime, _assets, _types.components, project,
                                                         &_types.installers);
    project->Bind<engine::Runtime>().FromInstance(_runtime);
    project->Bind<engine::Console>().FromInstance(_console);
    project->Bind<engine::tween::TweenManager>().FromInstance(_tweens.manager());
    project->Bind<GameTypes>().FromInstance(_types);
    project->Bind<engine::AssetDatabase>().FromInstance(_assets);
    project->Bind<engine::SceneManager>().FromInstance(*scenes);
    project->Bind<Contexts>().FromInstance(*_contexts);
    project->Bind<engine::Screen>().FromInstance(_screen);
    project->Bind<engine::Input>().FromInstance(_input);
    project->Bind<engine::DebugDraw>().FromInstance(_debugDraw);
    project->Bind<engine::gui::Gui>().FromInstance(_gui);
    project->Bind<engine::UrlOpener>().FromInstance(_urlOpener);
    project->Bind<engine::ComponentRegistry>().FromInstance(_types.components);
    project->Bind<engine::DeviceKeyValueStore>().FromInstance(*store);
    Common::AppEventsInstaller appEvents(_applicationEvents);
    project->Install(appEvents);
    project->Install(_assets.Load<PreBootInstaller>(_options.projectInstaller));
    if (_options.installProjectBindings)
        _options.installProjectBindings(*project);
    project->Build();

    _store = std::move(store);
    _project = std::move(project);
    _scenes = std::move(scenes);
    _scenes->LoadScene(_options.bootScene);
}

} // namespace Ostrel
