#pragma once

#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneId.h"
#include "Engine/Core/Task.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/InstallerRegistry.h"
#include "Engine/Scene/Internal/SceneBuilder.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// A scene that cannot be loaded or unloaded as asked (unknown or already
// loaded name, a scene that is not loaded).
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class LoadMode { Additive, Single };

// Loads scenes by name from "Scenes/<name>" of the asset database and keeps
// them with their containers. A scene file:
//
//   { "parent": "Boot",                              // optional: the loaded scene whose container is the
//   parent
//     "installers": [{ "type": "CoreInstaller", "fields": {} }, { "asset": "Installers/Project" }],
//     "objects": [ ...objects, see SceneBuilder... ] }
//
// Loading a scene: its objects are made and bound (top-level objects held
// inactive), its container is made (child of the parent scene's container, or
// of the project container), its installers run, every component of its
// objects is queued for injection and the container is built; then the
// objects become active and wake, in data order. A failure at any step
// destroys what the load made and fails the load.
//
// Asynchronous loads and unloads advance at the start of each frame: a load
// reads and builds on the first frame after the request and injects and
// activates on the next. The manager also completes the asset database's
// asynchronous loads once per frame.
//
// Assets a scene's data names (in its objects and its installer entries),
// with everything they refer to, are used by that scene while it is loaded.
// Releasing unused assets forgets those first made for a scene's data that
// no loaded scene uses any more. An asset any other code loads or asks for
// (a service, a template, an asynchronous load), with what it refers to, is
// kept for the database's life, as is anything loaded before the manager.
class SceneManager {
public:
    static constexpr std::string_view kSceneFolder = "Scenes/";
    static constexpr std::string_view kLogSource = "SceneManager";

    SceneManager(Runtime& runtime, AssetDatabase& assets, const ComponentRegistry& components,
                 std::shared_ptr<DiContainer> projectContainer,
                 const InstallerRegistry* installers = nullptr);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Tasks that finish on a later frame; a failure fails the task with its
    // message, which is also logged.
    Task<SceneId> LoadSceneAsync(std::string name, LoadMode mode = LoadMode::Additive);
    Task<> UnloadSceneAsync(std::string name);
    // The same at once; throw SceneError, AssetError or DiError.
    SceneId LoadScene(const std::string& name, LoadMode mode = LoadMode::Additive);
    void UnloadScene(const std::string& name);

    // Forgets the assets that only unloaded scenes used; returns how many.
    std::size_t ReleaseUnusedAssets();
    // The same at the start of the next frame, after the requests before it.
    Task<std::size_t> ReleaseUnusedAssetsAsync();
    // How many loaded scenes (or scenes being loaded) use an asset.
    int SceneUsesOf(std::string_view assetId) const;

    bool SceneExists(std::string_view name) const;
    bool IsLoaded(std::string_view name) const;
    // Loaded scenes in load order.
    std::vector<std::string> LoadedScenes() const;
    SceneId FindLoaded(std::string_view name) const;
    std::shared_ptr<DiContainer> ContainerOf(std::string_view name) const;
    const std::shared_ptr<DiContainer>& projectContainer() const { return project_; }

    // The scene new objects go to.
    bool SetActiveScene(std::string_view name);
    std::string ActiveSceneName() const;
    // Moves a top-level object into a loaded scene.
    bool MoveToScene(GameObject& object, std::string_view name);
    // Keeps a top-level object when the scenes around it are unloaded. Both
    // keep every asset the object's scene used for the database's life.
    void KeepAcrossLoads(GameObject& object);

    // The object of a template, made once and kept inactive outside every
    // scene; throws AssetError. Instantiate copies it (see Runtime::Instantiate)
    // into the active scene, or under `parent`.
    GameObject& Template(const std::string& templateId);
    GameObject& Instantiate(const std::string& templateId, Transform* parent = nullptr);

    // The first T on the objects of the loaded scenes (and of a scene being
    // loaded), inactive ones included, in load and data order.
    template <typename T>
    T* FindFirstInLoadedScenes() const;

private:
    struct LoadedScene {
        std::string name;
        SceneId id;
        std::shared_ptr<DiContainer> container;
        std::vector<std::unique_ptr<Installer>> installers;
        SceneBuilder::Staged staged;            // objects waiting for injection and activation
        std::unordered_set<std::string> assets; // what its data uses, with what that refers to
    };
    struct Request {
        std::string name;
        TaskSource<SceneId> loaded;
        TaskSource<> unloaded;
        bool unload = false;
        bool releaseAssets = false;
        TaskSource<std::size_t> released;
        LoadMode mode = LoadMode::Additive;
        std::unique_ptr<LoadedScene> scene; // a load between its two stages
        nlohmann::json document;
    };

    std::unique_ptr<LoadedScene> Prepare(const std::string& name, LoadMode mode, nlohmann::json& document);
    void Finish(std::unique_ptr<LoadedScene> scene, const nlohmann::json& document);
    void Discard(LoadedScene& scene);
    void Tick();
    // One step of a request; true when it has finished.
    bool Advance(Request& request);
    std::string SceneFile(std::string_view name) const;
    // Loads an asset the data of `scene` names, as that scene's.
    Asset& LoadForScene(LoadedScene& scene, const std::string& id);
    void OnAssetLoaded(const std::string& id, const std::vector<std::string>& made);
    void DropAssetUses(LoadedScene& scene);
    void KeepAssetsOf(SceneId scene);
    template <typename Visit>
    void WalkDependencies(const std::string& id, Visit visit) const;

    Runtime& runtime_;
    AssetDatabase& assets_;
    std::shared_ptr<DiContainer> project_;
    const InstallerRegistry* installers_;
    SceneBuilder builder_;
    std::vector<std::unique_ptr<LoadedScene>> loaded_;
    std::vector<LoadedScene*> building_;
    std::deque<Request> requests_;
    std::vector<std::string> preparing_; // loads built and waiting for their second frame
    std::unordered_map<std::string, Ref<GameObject>> templates_;
    LoadedScene* readingFor_ = nullptr; // the scene whose data is being read
    std::unordered_map<std::string, int> assetUses_;
    std::unordered_set<std::string> sceneMadeAssets_;
    std::unordered_set<std::string> keptAssets_;
    Ref<GameObject> templateHolder_;
    ScopedConnection ticker_;
};

template <typename T>
T* SceneManager::FindFirstInLoadedScenes() const {
    auto search = [&](const LoadedScene& scene) -> T* {
        for (GameObject* root : runtime_.RootObjects(scene.id))
            if (T* found = root->GetComponentInChildren<T>(true))
                return found;
        return nullptr;
    };
    for (const auto& scene : loaded_)
        if (T* found = search(*scene))
            return found;
    for (const LoadedScene* scene : building_)
        if (T* found = search(*scene))
            return found;
    return nullptr;
}

} // namespace engine
