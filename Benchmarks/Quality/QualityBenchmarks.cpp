// One fixed step of the quality feature once start-up has applied the level:
// nothing changed, so every reactive system finds its collector empty.
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Render/RenderQuality.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Engine/Storage/MemoryStorageFileSystem.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Quality/QualityConfig.h"
#include "Sources/Features/Quality/Services/QualityService.h"
#include "Sources/Features/Quality/Systems/QualitySystem.h"
#include "Sources/Features/Saves/Services/DevicePrefsDeviceStorageService.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Ostrel;

// The preset is a position in the list handed to SetPresets below, so the profiles and that list
// must keep the same order.
std::shared_ptr<QualityProfileConfig> Profile(QualityLevel level, int preset, float cap) {
    auto profile = std::make_shared<QualityProfileConfig>();
    profile->level = level;
    profile->engineQualitySettingsIndex = preset;
    profile->maxResolution = cap;
    return profile;
}

// Objects passed on are declared before their users, so they are destroyed after them: the store
// outlives the storage service, and both outlive the container and the systems.
void BM_QualityIdleStep(benchmark::State& state) {
    engine::Runtime runtime;
    // The store gets an in-memory file system and no folder lock, which keeps disk work out of the
    // set-up.
    engine::DeviceKeyValueStore store(
        "memory",
        engine::DeviceKeyValueStoreOptions{.fileSystem = std::make_shared<engine::MemoryStorageFileSystem>(),
                                           .lockFolder = false});
    DevicePrefsDeviceStorageService storage(store);
    QualityConfig config;
    config.qualityProfiles = {Profile(QualityLevel::Low, 0, 720.0f), Profile(QualityLevel::Medium, 1, 900.0f),
                              Profile(QualityLevel::High, 2, 1080.0f)};
    const engine::DeviceInfo device = engine::DeviceInfo::HeadlessDefault();
    QualityService service(storage, config, device);
    engine::RenderQuality renderQuality(runtime.log(), runtime.time());
    renderQuality.SetPresets({{"Low", 1.0f, false}, {"Medium", 1.0f, true}, {"High", 1.0f, true}});
    Contexts contexts;
    auto container = engine::DiContainer::Create("quality");
    container->Bind<engine::Runtime>().FromInstance(runtime);
    container->Bind<IDeviceStorageService>().FromInstance(storage);
    container->Bind<QualityConfig>().FromInstance(config);
    container->Bind<QualityService>().FromInstance(service);
    container->Bind<engine::RenderQuality>().FromInstance(renderQuality);
    container->Build();
    QualitySystem systems(contexts);
    systems.InjectSelfAndChildren(*container);
    systems.Initialize();
    // This first pass runs before the timed loop, so the work of applying the level is not part of
    // the measured time.
    systems.Execute(); // start-up's level applied
    systems.Cleanup();

    for (auto _ : state) {
        systems.Execute();
        systems.Cleanup();
    }
    // Set-up has to leave exactly two recorded changes. The count is compared once after the loop,
    // so an idle step that adds a change turns the result into an error. A change to the start-up
    // level or to how it is applied may need a new number here.
    if (renderQuality.changes().size() != 2)
        state.SkipWithError("an idle step changed the renderer");
}
BENCHMARK(BM_QualityIdleStep);

} // namespace
