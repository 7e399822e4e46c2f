/*
 * Builds the single AudioService from what the project and the loaded scenes offer. Both the pool
 * and the asset database may be missing, and the service is made either way, so code that depends
 * on it still resolves.
 */
#include "Sources/Features/Audio/AudioInstaller.h"

#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Features/Audio/Services/AudioPoolService.h"
#include "Sources/Features/Audio/Services/AudioService.h"
#include "Sources/Utils/Addressables/AssetSources.h"

#include <memory>

namespace Ostrel {

void AudioInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<AudioService>()
        .FromMethod([](engine::InjectContext& context) {
            auto& runtime = context.Resolve<engine::Runtime>();
            // The pool is looked up once, when the service is made, so its scene must be loaded by
            // then; a pool that appears later is not picked up.
            auto* pool = context.Resolve<engine::SceneManager>().FindFirstInLoadedScenes<AudioPoolService>();
            if (pool == nullptr)
                runtime.log().Warning(AudioService::kLogSource,
                                      "no audio pool in the loaded scenes: nothing plays");
            auto* database = context.TryResolve<engine::AssetDatabase>();
            // Stays null without a database, and the service then refuses clip references while
            // direct clips still play.
            std::shared_ptr<IAssetSource<engine::AudioClip>> clips;
            if (database != nullptr)
                clips = std::make_shared<AssetDatabaseSource<engine::AudioClip>>(*database, runtime.log());
            return std::make_shared<AudioService>(pool, runtime.random(), runtime.log(), std::move(clips));
        })
        .AsSingle()
        .NonLazy();
}

} // namespace Ostrel
