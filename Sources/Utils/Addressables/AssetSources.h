#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Core/Log.h"
#include "Sources/Utils/Addressables/SelvicAssetReference.h"
#include "Sources/Utils/Addressables/TemplateAssetReference.h"

#include <concepts>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class SceneManager;
class Transform;
} // namespace engine

namespace Ostrel {

// Loads the assets of references from the asset database: they complete in a
// later frame's database update, and a load that fails (no such file, bad
// data, an asset of another type) is logged naming the reference's data.
template <typename T>
requires std::derived_from<T, engine::Asset>
class AssetDatabaseSource final : public IAssetSource<T> {
public:
    static constexpr std::string_view kLogSource = "AssetDatabaseSource";

    AssetDatabaseSource(engine::AssetDatabase& database, engine::Log& log)
        : _database(database)
        , _log(log) {}

    void LoadAsync(const std::string& id, const std::string& holder,
                   std::function<void(T*)> onCompleted) override {
        engine::Log* log = &_log;
        _database.LoadAsync<T>(
            id, [log, holder, onCompleted = std::move(onCompleted)](T* asset, const std::string& error) {
                if (asset == nullptr)
                    log->Error(kLogSource, "{} did not load: {}", holder, error);
                onCompleted(asset);
            });
    }

private:
    engine::AssetDatabase& _database;
    engine::Log& _log;
};

// Resolves template references to the scene manager's prototypes. Templates
// are not assets: the manager builds one from its file on first use, so a
// load completes at once; a file that is no template is logged naming the
// reference's data.
class TemplateAssetSource final : public IAssetSource<engine::GameObject> {
public:
    static constexpr std::string_view kLogSource = "TemplateAssetSource";

    TemplateAssetSource(engine::SceneManager& scenes, engine::Log& log)
        : _scenes(scenes)
        , _log(log) {}

    void LoadAsync(const std::string& id, const std::string& holder,
                   std::function<void(engine::GameObject*)> onCompleted) override;

    // A copy of the reference's template in the active scene, or under
    // `parent`; null when the template does not resolve.
    engine::GameObject* Instantiate(TemplateAssetReference& reference, engine::Transform* parent = nullptr);

private:
    engine::SceneManager& _scenes;
    engine::Log& _log;
};

} // namespace Ostrel
