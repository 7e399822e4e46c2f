/*
 * Assembles the services around one runtime and runs the start sequence: settings first, then the
 * key-value store, the project container and its bindings, and last the boot scene. The
 * constructor needs no content, so accessors to the store, container and scene manager are usable
 * only after Start has set those members. The options steer most choices, such as disk or memory
 * and a given or shared entity root. On quit the host passes the event on, and on a restart it
 * drops the shared root.
 */
#include "Sources/Core/GameHost.h"

#include "Engine/Analytics/JsonLinesAnalyticsSdk.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Haptics.h"
#include "Engine/Storage/MemoryStorageFileSystem.h"
#include "Engine/Ui/UiModule.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/Installers/PreBootInstaller.h"
#include "Sources/Core/ProjectSettings.h"
#include "_OstrelCommon/Scripts/ApplicationEvents/AppEventsInstaller.h"
#include "_OstrelCommon/Scripts/ApplicationEvents/IApplicationQuitListener.h"
#include "_OstrelCommon/Scripts/Utils/ServiceRandom.h"

#include <random>
#include <utility>

namespace Ostrel {
namespace {

// Joins two draws into 64 bits: one is shifted to the upper half, the other fills the lower. Draws
// of 1 and 2 give 0x100000002. The cast must come before the shift, because shifting a 32-bit
// value by 32 is undefined.
std::uint64_t EntropySeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

} // namespace

// Members are initialised in the order the class declares them, so _options and _types exist
// before _assets reads both. The values are read from _options, since the parameter has been moved
// from. The seed is tested for presence, so a given seed of 0 is used and not replaced by entropy.
GameHost::GameHost(engine::Runtime& runtime, GameHostOptions options)
    : _runtime(runtime)
    , _options(std::move(options))
    , _assets(_options.contentRoot, _types.assets)
    , _tweens(runtime)
    , _applicationEvents(runtime.log())
    , _serviceRandom(_options.seed ? *_options.seed : EntropySeed())
    , _application(runtime, engine::BuiltApplicationInfo(), engine::PackagedFiles(_options.packagedFolder))
    , _systemLocale(_options.systemLocale ? *_options.systemLocale : engine::SystemLocale::FromEnvironment())
    , _analytics(_options.analytics)
    , _input(runtime, _options.inputDevice)
    , _debugDraw(runtime)
    , _renderQuality(runtime.log(), runtime.time())
    , _gui(runtime)
    , _guiCommands(_gui, _console)
    , _urlOpener(runtime.log()) {
    // Canvases are laid out for the device screen the project settings give.
    engine::UiModule::Of(runtime).SetScreenSource([this] { return _screen.size(); });
    // An SDK passed in the options wins; the data folder only decides which default is made.
    if (!_analytics) {
        if (_options.dataFolder.empty())
            _analytics = std::make_shared<engine::RecordingAnalyticsSdk>();
        else
            _analytics = std::make_shared<engine::JsonLinesAnalyticsSdk>(_options.dataFolder, runtime.log());
    }
}

// The screen callback captures this. It is removed before the members are destroyed, so the UI
// module, which belongs to the longer-lived runtime, keeps no pointer to a dead host.
GameHost::~GameHost() {
    engine::UiModule::Of(_runtime).SetScreenSource(nullptr);
}

Contexts& GameHost::contexts() {
    return _options.contexts != nullptr ? *_options.contexts : Contexts::sharedInstance();
}

// The store, container and scene manager stay in locals until Build has returned. An exception
// before that destroys them in reverse order, scenes first and store last, and leaves the members
// as they were.
void GameHost::Start() {
    const ProjectSettings& settings = _assets.Load<ProjectSettings>(_options.projectSettings);
    settings.ApplyTo(_runtime);
    settings.ApplyTo(_screen);
    settings.ApplyTo(_renderQuality);
    // Fields that name layers read them against the names just applied.
    _assets.SetLayers(&_runtime.layers());

    std::unique_ptr<engine::DeviceKeyValueStore> store;
    // The memory store runs the same class over a file system in memory; with no real folder to
    // share, the folder lock is turned off.
    if (_options.dataFolder.empty()) {
        _runtime.log().Info(kLogSource, "no data folder: settings and progress are kept in memory only");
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
    project->Bind<GameTypes, Common::IConfigBinder>().FromInstance(_types);
    project->Bind<engine::AssetDatabase>().FromInstance(_assets);
    // Moving the unique_ptr into _scenes later does not move the object, so this reference stays
    // good. The same holds for the store.
    project->Bind<engine::SceneManager>().FromInstance(*scenes);
    if (_options.contexts != nullptr) {
        project->Bind<Contexts>().FromInstance(*_options.contexts);
    } else {
        // Read at every request, so that containers built after a restart get the new root.
        project->Bind<Contexts>()
            .FromMethod([](engine::InjectContext&) {
                // The aliasing constructor with an empty owner gives a pointer that owns nothing,
                // so releasing it never deletes the shared root.
                return std::shared_ptr<Contexts>(std::shared_ptr<void>(), &Contexts::sharedInstance());
            })
            .AsTransient();
    }
    project->Bind<engine::Screen>().FromInstance(_screen);
    project->Bind<engine::Input>().FromInstance(_input);
    project->Bind<engine::DebugDraw>().FromInstance(_debugDraw);
    project->Bind<engine::RenderQuality>().FromInstance(_renderQuality);
    project->Bind<engine::DeviceInfo>().FromInstance(_options.deviceInfo);
    project->Bind<engine::gui::Gui>().FromInstance(_gui);
    project->Bind<engine::UrlOpener>().FromInstance(_urlOpener);
    // Headless, vibrations are recorded and logged.
    project->Bind<engine::Haptics>().FromInstance(
        std::make_shared<engine::RecordingHaptics>(_runtime.log(), _runtime.time()));
    // Headless, sounds are recorded and logged.
    project->Bind<engine::AudioDevice>().FromInstance(std::make_shared<engine::AudioDevice>(
        std::make_shared<engine::RecordingAudioOutput>(&_runtime.log(), &_runtime.time()), &_runtime.log(),
        _assets.root().string()));
    project->Bind<engine::ComponentRegistry>().FromInstance(_types.components);
    project->Bind<engine::DeviceKeyValueStore>().FromInstance(*store);
    project->Bind<engine::Random>()
        .WithId(std::string(Common::kServiceRandomId))
        .FromInstance(_serviceRandom);
    project->Bind<engine::Application>().FromInstance(_application);
    project->Bind<engine::LocalClock>().FromInstance(_options.localClock);
    project->Bind<engine::SystemLocale>().FromInstance(_systemLocale);
    project->Bind<engine::AnalyticsSdk>().FromInstance(_analytics);
    // The cast makes the argument's type the interface that is bound, not GameHost.
    project->Bind<Common::IGameRestartHost>().FromInstance(static_cast<Common::IGameRestartHost&>(*this));
    Common::AppEventsInstaller appEvents(_applicationEvents);
    project->Install(appEvents);
    project->Install(_assets.Load<PreBootInstaller>(_options.projectInstaller));
    // Runs after the project installer and before Build, so extra bindings still become part of
    // the container.
    if (_options.installProjectBindings)
        _options.installProjectBindings(*project);
    project->Build();

    _loggerRoute.emplace(_runtime, _options.dataFolder);
    // The members are set before the scene loads, so code run by the load can already use the
    // host's accessors.
    _store = std::move(store);
    _project = std::move(project);
    _scenes = std::move(scenes);
    _scenes->LoadScene(_options.bootScene);
}

void GameHost::NotifyApplicationQuit() {
    // Each listener is called through its own Guarded call, under a label for the log.
    for (Common::IApplicationQuitListener* listener :
         _runtime.FindObjectsOfType<Common::IApplicationQuitListener>(true))
        _runtime.Guarded(kLogSource, "a quit listener", [listener] { listener->OnApplicationQuit(); });
    _applicationEvents.OnApplicationQuit();
}

// A root given in the options belongs to the caller and is left alone.
void GameHost::ReleaseEntityRoot() {
    if (_options.contexts == nullptr)
        Contexts::sharedInstance(nullptr);
}

} // namespace Ostrel
