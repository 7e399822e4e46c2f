/*
 * Resolves template references to prototypes through the scene manager and makes copies of them. A
 * load finishes inside the call, and Instantiate relies on that: it reads the asset right after
 * asking for it.
 */
#include "Sources/Utils/Addressables/AssetSources.h"

#include "Engine/Assets/AssetError.h"
#include "Engine/Scene/SceneManager.h"

#include <exception>

namespace Ostrel {

void TemplateAssetSource::LoadAsync(const std::string& id, const std::string& holder,
                                    std::function<void(engine::GameObject*)> onCompleted) {
    engine::GameObject* prototype = nullptr;
    try {
        prototype = &_scenes.Template(id);
    } catch (const std::exception& error) {
        _log.Error(kLogSource, "{} did not load: {}", holder, error.what());
    }
    // Runs on failure too, with null, so the reference's load ends as done instead of staying
    // pending.
    onCompleted(prototype);
}

engine::GameObject* TemplateAssetSource::Instantiate(TemplateAssetReference& reference,
                                                     engine::Transform* parent) {
    reference.GetAsset(*this, nullptr);
    if (reference.Asset() == nullptr)
        return nullptr;
    return &_scenes.Instantiate(reference.id(), parent);
}

} // namespace Ostrel
