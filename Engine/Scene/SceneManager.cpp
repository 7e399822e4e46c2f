/*
 * Turns scene documents into running objects in two stages. Prepare checks the document and builds
 * inactive objects; Finish sets up the container, installers and injection, then wakes them.
 * LoadScene runs the stages back to back, while asynchronous requests wait in a queue that Tick
 * moves forward one stage per frame. Beside this runs the accounting of assets: readingFor_ says
 * which scene a load is charged to, and ReleaseUnusedAssets later reads the resulting counts. A
 * scene is findable through preparing_, building_ or loaded_ depending on how far it has come, so
 * lookups and duplicate checks must consult the right ones.
 */
#include "Engine/Scene/SceneManager.h"

#include "Engine/Di/GameObjectInjection.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace engine {

SceneManager::SceneManager(Runtime& runtime, AssetDatabase& assets, const ComponentRegistry& components,
                           std::shared_ptr<DiContainer> projectContainer, const InstallerRegistry* installers)
    : runtime_(runtime)
    , assets_(assets)
    , project_(std::move(projectContainer))
    , installers_(installers)
    , builder_(runtime, assets, components) {
    // Scenes without a parent take this container as theirs, so project_ must not stay null.
    if (!project_)
        project_ = DiContainer::Create("project");
    // Running in the Input phase puts scene changes ahead of the later phases of the same frame.
    ticker_ = runtime_.AddTicker(FramePhase::Input, [this] { Tick(); });
    assets_.SetErrorReporter(
        [this](const std::string& message) { runtime_.log().Error(kLogSource, "{}", message); });
    assets_.SetLoadObserver(this, [this](const std::string& id, const std::vector<std::string>& made) {
        OnAssetLoaded(id, made);
    });
}

SceneManager::~SceneManager() {
    // The tick and the load observer call back into this object, so both are cut before anything
    // is torn down.
    ticker_.Disconnect();
    assets_.ClearLoadObserver(this);
    // A load between its two stages is owned by its request and not by loaded_, so the loop below
    // would miss it.
    for (Request& request : requests_)
        if (request.scene)
            Discard(*request.scene);
    // Later scenes may use the containers of earlier ones: unload in reverse.
    while (!loaded_.empty()) {
        Discard(*loaded_.back());
        loaded_.pop_back();
    }
    // Prototypes are built under the holder, so destroying it takes them along.
    if (GameObject* holder = templateHolder_.Get())
        runtime_.DestroyImmediate(*holder);
}

std::string SceneManager::SceneFile(std::string_view name) const {
    return assets_.FileOf(std::string(kSceneFolder) + std::string(name));
}

// A slash would reach into subfolders of the scene folder: "Level1" can be a scene, "Old/Level1"
// and the empty name cannot.
bool SceneManager::SceneExists(std::string_view name) const {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           assets_.Exists(std::string(kSceneFolder) + std::string(name));
}

bool SceneManager::IsLoaded(std::string_view name) const {
    return FindLoaded(name).IsValid();
}

std::vector<std::string> SceneManager::LoadedScenes() const {
    std::vector<std::string> names;
    for (const auto& scene : loaded_)
        names.push_back(scene->name);
    return names;
}

SceneId SceneManager::FindLoaded(std::string_view name) const {
    for (const auto& scene : loaded_)
        if (scene->name == name)
            return scene->id;
    return {};
}

// Also searches scenes still in Finish, which FindLoaded does not, so code run by an installer can
// reach the container being filled. The result is null for such a scene until Finish has created
// its container.
std::shared_ptr<DiContainer> SceneManager::ContainerOf(std::string_view name) const {
    for (const auto& scene : loaded_)
        if (scene->name == name)
            return scene->container;
    for (const LoadedScene* scene : building_)
        if (scene->name == name)
            return scene->container;
    return nullptr;
}

bool SceneManager::SetActiveScene(std::string_view name) {
    SceneId id = FindLoaded(name);
    return id.IsValid() && runtime_.SetActiveScene(id);
}

std::string SceneManager::ActiveSceneName() const {
    return runtime_.SceneName(runtime_.activeScene());
}

bool SceneManager::MoveToScene(GameObject& object, std::string_view name) {
    SceneId id = FindLoaded(name);
    if (!id.IsValid())
        return false;
    // Must come before the move, since afterwards object.scene() would name the target scene and
    // the wrong assets would be kept.
    KeepAssetsOf(object.scene());
    return runtime_.MoveGameObjectToScene(object, id);
}

void SceneManager::KeepAcrossLoads(GameObject& object) {
    KeepAssetsOf(object.scene());
    runtime_.DontDestroyOnLoad(object);
}

// Only copies ids into keptAssets_; the use counts stay as they are, and DropAssetUses still
// balances them when the scene goes.
void SceneManager::KeepAssetsOf(SceneId scene) {
    // What an object leaving its scene uses is not known: all its scene used stays.
    for (const auto& loaded : loaded_)
        if (loaded->id == scene)
            keptAssets_.insert(loaded->assets.begin(), loaded->assets.end());
}

// ---- loading ------------------------------------------------------------

std::unique_ptr<SceneManager::LoadedScene> SceneManager::Prepare(const std::string& name, LoadMode mode,
                                                                 nlohmann::json& document) {
    if (!SceneExists(name))
        throw SceneError("Scene '" + name + "' does not exist (no file " + SceneFile(name) + ")");
    // Covers each stage a load can be in: loaded, inside Finish with a container, or built and
    // waiting for its second frame. With two requests for "A" queued together, the first is
    // prepared and enters preparing_, and the second then fails here in the same pass.
    if (IsLoaded(name) || ContainerOf(name) ||
        std::find(preparing_.begin(), preparing_.end(), name) != preparing_.end())
        throw SceneError("Scene '" + name + "' is already loaded");
    document = assets_.ReadDocument(std::string(kSceneFolder) + name);
    const std::string file = SceneFile(name);
    if (!document.is_object())
        throw AssetError(file, "", "expected a scene object with \"objects\"");
    // Rejecting unknown keys makes a misspelt "objects" an error instead of a silently empty
    // scene.
    for (const auto& [key, value] : document.items())
        if (key != "objects" && key != "installers" && key != "parent")
            throw AssetError(file, "/" + key,
                             "unknown key \"" + key + "\"; a scene has objects, installers, parent");
    if (auto parent = document.find("parent"); parent != document.end())
        if (!parent->is_string() || !ContainerOf(parent->get<std::string>()))
            throw AssetError(file, "/parent",
                             "expected the name of a loaded scene, found " + DescribeJson(*parent));

    // Comes after the document checks, so a missing or malformed file leaves the current scenes in
    // place. Errors in the objects or installers show up only later, when the old scenes are
    // already gone. Unloading goes from the back because later scenes may use the containers of
    // earlier ones.
    if (mode == LoadMode::Single)
        while (!loaded_.empty())
            UnloadScene(loaded_.back()->name);

    auto scene = std::make_unique<LoadedScene>();
    scene->name = name;
    scene->id = runtime_.CreateScene(name);
    // A scene without "objects" is valid and builds as empty. Being a named constant, it lets the
    // conditional below yield a reference, so the document's array is not copied.
    static const nlohmann::json kNoObjects = nlohmann::json::array();
    auto objects = document.find("objects");
    try {
        // While this is set, OnAssetLoaded charges what the builder loads to this scene. It has to
        // be cleared on failure too, or later loads would be charged to a scene that no longer
        // exists.
        readingFor_ = scene.get();
        scene->staged =
            builder_.Build(objects == document.end() ? kNoObjects : *objects, file, "/objects", scene->id);
        readingFor_ = nullptr;
    } catch (...) {
        readingFor_ = nullptr;
        // There is no container or installer yet, so returning the asset uses and destroying the
        // runtime scene undoes everything.
        DropAssetUses(*scene);
        runtime_.DestroyScene(scene->id);
        throw;
    }
    return scene;
}

// Takes ownership of the prepared scene: it ends up in loaded_, or is discarded before the
// exception leaves.
void SceneManager::Finish(std::unique_ptr<LoadedScene> scene, const nlohmann::json& document) {
    const std::string file = SceneFile(scene->name);
    // Makes the scene visible to ContainerOf and FindFirstInLoadedScenes while installers and
    // injection run, though IsLoaded still says no.
    building_.push_back(scene.get());
    try {
        std::shared_ptr<DiContainer> parent = project_;
        // Prepare checked the parent already, but an asynchronous load reaches this point a frame
        // later, and the parent may have been unloaded in between.
        if (auto name = document.find("parent"); name != document.end()) {
            parent = ContainerOf(name->get<std::string>());
            if (!parent)
                throw AssetError(file, "/parent",
                                 "the scene \"" + name->get<std::string>() + "\" is not loaded");
        }
        scene->container = DiContainer::Create(scene->name, parent);
        if (auto list = document.find("installers"); list != document.end()) {
            if (!list->is_array())
                throw AssetError(file, "/installers",
                                 "expected an array of installers, found " + DescribeJson(*list));
            // Each installer is installed before the next entry is read, so order in the file
            // matters. If entry 2 is bad, entries 0 and 1 have already run, and the catch block
            // discards the container with what they put there.
            for (std::size_t i = 0; i < list->size(); ++i) {
                const nlohmann::json& entry = (*list)[i];
                ReadContext context(file);
                ReadContext::Scope installers(context, "installers");
                ReadContext::Scope at(context, i);
                Installer* installer = nullptr;
                if (entry.is_object() && entry.contains("asset")) {
                    ReadContext::Scope asset(context, "asset");
                    if (!entry["asset"].is_string() || !assets_.Exists(entry["asset"].get<std::string>()))
                        context.Expected("the id of an installer asset", entry["asset"]);
                    // The database owns this installer, so it is not stored in scene->installers.
                    // Loading it through LoadForScene counts it as used, which keeps
                    // ReleaseUnusedAssets away from it while the scene is loaded.
                    installer =
                        dynamic_cast<Installer*>(&LoadForScene(*scene, entry["asset"].get<std::string>()));
                    if (!installer)
                        context.Fail("asset \"" + entry["asset"].get<std::string>() +
                                     "\" is not an installer");
                } else {
                    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
                        context.Expected("an installer {\"type\", \"fields\"} or {\"asset\"}", entry);
                    // Without a registry every "type" entry counts as unknown; "asset" entries
                    // still work.
                    const InstallerRegistry::Entry* type =
                        installers_ ? installers_->Find(entry["type"].get<std::string>()) : nullptr;
                    if (!type) {
                        ReadContext::Scope atType(context, "type");
                        context.Fail("unknown installer type \"" + entry["type"].get<std::string>() + "\"");
                    }
                    // The scene owns the installer before it is bound or run, so it outlives the
                    // container's use of it and is freed with the scene if binding throws.
                    scene->installers.push_back(type->create());
                    installer = scene->installers.back().get();
                    if (auto fields = entry.find("fields"); fields != entry.end()) {
                        ReadContext::Scope atFields(context, "fields");
                        type->bind(*installer, *fields, context);
                    }
                }
                scene->container->Install(*installer);
            }
        }
        // Queuing has to precede Build, which completes the injection, and to follow the
        // installers, which supply what is injected.
        for (GameObject* root : runtime_.RootObjects(scene->id))
            QueueGameObjectForInject(*scene->container, *root);
        scene->container->Build();
    } catch (...) {
        // Removed first, so that code run while the objects are destroyed does not find a
        // half-dismantled scene by name.
        building_.erase(std::find(building_.begin(), building_.end(), scene.get()));
        Discard(*scene);
        throw;
    }
    building_.erase(std::find(building_.begin(), building_.end(), scene.get()));
    // Taken into a local because waking objects run arbitrary code, which may even unload this
    // scene and free the LoadedScene.
    SceneBuilder::Staged staged = std::exchange(scene->staged, {});
    // Precedes Activate so that objects find their own scene as loaded when they wake.
    loaded_.push_back(std::move(scene));
    SceneBuilder::Activate(staged);
}

// The order is by dependency: objects may use what the container holds, and the container may use
// its installers. Asset uses go last, once nothing of the scene needs them. Nothing is released
// here; the ids merely become candidates for ReleaseUnusedAssets.
void SceneManager::Discard(LoadedScene& scene) {
    runtime_.DestroyScene(scene.id);
    scene.container.reset();
    scene.installers.clear();
    DropAssetUses(scene);
}

// ---- assets of scenes ------------------------------------------------------

Asset& SceneManager::LoadForScene(LoadedScene& scene, const std::string& id) {
    // The previous value is put back rather than null, so a call made while another scene is being
    // read does not end that scene's accounting.
    LoadedScene* outer = std::exchange(readingFor_, &scene);
    try {
        Asset& asset = assets_.Load(id);
        readingFor_ = outer;
        return asset;
    } catch (...) {
        readingFor_ = outer;
        throw;
    }
}

// Walks the references with an explicit stack instead of recursion. Cycles end because of `visit`:
// for A and B referring to each other, A is counted, then B, and the second A returns false and is
// not followed.
template <typename Visit>
void SceneManager::WalkDependencies(const std::string& id, Visit visit) const {
    // `visit` returns false for an id already counted, whose references were
    // counted with it.
    std::vector<std::string> pending{id};
    while (!pending.empty()) {
        std::string next = std::move(pending.back());
        pending.pop_back();
        if (!visit(next))
            continue;
        for (const std::string& dependency : assets_.DependenciesOf(next))
            pending.push_back(dependency);
    }
}

void SceneManager::OnAssetLoaded(const std::string& id, const std::vector<std::string>& made) {
    // A load outside any scene's data has no owner whose unloading could end its use, so the asset
    // and its references are kept for good. keptAssets_ itself serves as the visited set.
    if (readingFor_ == nullptr) {
        WalkDependencies(id, [this](const std::string& used) { return keptAssets_.insert(used).second; });
        return;
    }
    // Only ids recorded here can be released later, so an asset that existed before the scene
    // asked for it is never a candidate through that scene.
    sceneMadeAssets_.insert(made.begin(), made.end());
    LoadedScene& scene = *readingFor_;
    WalkDependencies(id, [this, &scene](const std::string& used) {
        // The scene's own set guards the shared count, so a count equals the number of scenes
        // using the asset. If scene A names a texture twice and scene B once, the count is 2, not
        // 3.
        if (!scene.assets.insert(used).second)
            return false;
        ++assetUses_[used];
        return true;
    });
}

// Gives back one use per id in the scene's set. Entries reaching zero are erased because
// ReleaseUnusedAssets takes mere presence in assetUses_ as being in use. Clearing the set makes a
// second call harmless.
void SceneManager::DropAssetUses(LoadedScene& scene) {
    for (const std::string& id : scene.assets) {
        auto uses = assetUses_.find(id);
        if (uses != assetUses_.end() && --uses->second <= 0)
            assetUses_.erase(uses);
    }
    scene.assets.clear();
}

int SceneManager::SceneUsesOf(std::string_view assetId) const {
    auto uses = assetUses_.find(std::string(assetId));
    return uses == assetUses_.end() ? 0 : uses->second;
}

std::size_t SceneManager::ReleaseUnusedAssets() {
    // Gathered first because the second loop erases from sceneMadeAssets_, which must not happen
    // while iterating over it.
    std::vector<std::string> unused;
    for (const std::string& id : sceneMadeAssets_)
        if (!keptAssets_.contains(id) && !assetUses_.contains(id))
            unused.push_back(id);
    std::size_t released = 0;
    for (const std::string& id : unused) {
        // Forgotten even if Release returns false, so the id is not tried again unless a scene's
        // load makes it anew; only successful releases are counted.
        sceneMadeAssets_.erase(id);
        if (assets_.Release(id))
            ++released;
    }
    return released;
}

// Shares the queue with loads and unloads: an unload requested just before it has returned its
// uses by the time this runs, so those assets go in the same pass.
Task<std::size_t> SceneManager::ReleaseUnusedAssetsAsync() {
    Request request;
    request.releaseAssets = true;
    // Taken before the request, and the source inside it, is moved into the queue.
    Task<std::size_t> task = request.released.task();
    requests_.push_back(std::move(request));
    return task;
}

SceneId SceneManager::LoadScene(const std::string& name, LoadMode mode) {
    nlohmann::json document;
    auto scene = Prepare(name, mode, document);
    // Read now because Finish takes the scene away.
    SceneId id = scene->id;
    Finish(std::move(scene), document);
    return id;
}

void SceneManager::UnloadScene(const std::string& name) {
    auto it =
        std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& scene) { return scene->name == name; });
    if (it == loaded_.end())
        throw SceneError("Scene '" + name + "' is not loaded");
    // Out of loaded_ before the teardown, so code run by dying objects no longer finds it. Holding
    // it here also keeps `name` valid when the caller passed the scene's own name, as Prepare
    // does.
    std::unique_ptr<LoadedScene> scene = std::move(*it);
    loaded_.erase(it);
    Discard(*scene);
}

// ---- asynchronous requests ------------------------------------------------

Task<SceneId> SceneManager::LoadSceneAsync(std::string name, LoadMode mode) {
    Request request;
    request.name = std::move(name);
    request.mode = mode;
    Task<SceneId> task = request.loaded.task();
    requests_.push_back(std::move(request));
    return task;
}

Task<> SceneManager::UnloadSceneAsync(std::string name) {
    Request request;
    request.name = std::move(name);
    request.unload = true;
    Task<> task = request.unloaded.task();
    requests_.push_back(std::move(request));
    return task;
}

void SceneManager::Tick() {
    // Requests made during this pass wait for the next frame.
    std::vector<Request> due;
    for (std::size_t count = requests_.size(); count > 0; --count) {
        due.push_back(std::move(requests_.front()));
        requests_.pop_front();
    }
    for (Request& request : due) {
        // A load that finished only its first stage goes back into the queue: prepared on frame 1,
        // it is completed on frame 2.
        if (!Advance(request))
            requests_.push_back(std::move(request));
    }
    assets_.Update();
}

// The stage is read from request.scene: null means not yet prepared. Exceptions are turned into a
// failed task and the request counts as finished, so one bad scene neither stops the others in the
// pass nor is retried.
bool SceneManager::Advance(Request& request) {
    if (request.releaseAssets) {
        request.released.SetResult(ReleaseUnusedAssets());
        return true;
    }
    try {
        if (request.unload) {
            UnloadScene(request.name);
            request.unloaded.SetResult();
            return true;
        }
        if (!request.scene) {
            request.scene = Prepare(request.name, request.mode, request.document);
            // Added only after Prepare succeeds, so a failed load leaves no name behind to block a
            // later attempt.
            preparing_.push_back(request.name);
            return false;
        }
        // Removed before Finish, which registers the scene in building_ itself; if it throws, the
        // name is already free again.
        preparing_.erase(std::find(preparing_.begin(), preparing_.end(), request.name));
        SceneId id = request.scene->id;
        Finish(std::move(request.scene), request.document);
        // Frees the parsed document before the task's result is set.
        request.document = nullptr;
        request.loaded.SetResult(id);
    } catch (const std::exception& error) {
        const std::string what = request.unload ? "Unloading" : "Loading";
        runtime_.log().Error(kLogSource, "{} scene '{}' failed: {}", what, request.name, error.what());
        request.scene.reset();
        if (request.unload)
            request.unloaded.SetFailed(error.what());
        else
            request.loaded.SetFailed(error.what());
    }
    return true;
}

// ---- templates -------------------------------------------------------------

GameObject& SceneManager::Template(const std::string& templateId) {
    // The stored reference may have outlived its prototype; Get then yields null and the template
    // is built afresh below.
    if (auto it = templates_.find(templateId); it != templates_.end())
        if (GameObject* prototype = it->second.Get())
            return *prototype;
    GameObject* holder = templateHolder_.Get();
    if (!holder) {
        // The persistent scene keeps the prototypes out of reach of scene unloads.
        holder = &runtime_.CreateGameObject("Templates", runtime_.persistentScene());
        holder->SetActive(false); // prototypes under it never wake
        templateHolder_ = Ref<GameObject>(holder);
    }
    GameObject& prototype =
        builder_.BuildTemplate(templateId, holder->transform(), runtime_.persistentScene());
    // Stored only after a successful build, so a template that threw is attempted again on the
    // next call.
    templates_[templateId] = Ref<GameObject>(&prototype);
    return prototype;
}

// The first call for an id also builds its prototype, so it costs more than later ones and can
// fail with the template's errors.
GameObject& SceneManager::Instantiate(const std::string& templateId, Transform* parent) {
    GameObject& prototype = Template(templateId);
    return parent ? runtime_.Instantiate(prototype, parent) : runtime_.Instantiate(prototype);
}

} // namespace engine
