/*
 * Keeps the list of scenes and, for each, the ordered list of its top-level objects. Scenes are
 * passed around as ids and looked up by a linear search, because a record's address changes when
 * the vector grows or shrinks. An object's scene_ and the root list that holds it must agree, so
 * moves update both, then the children. The active and persistent scenes are created on demand,
 * the first time they are asked for or after they were destroyed.
 */
#include "Engine/Core/Runtime.h"

#include <algorithm>

namespace engine {

namespace {
// Returned by reference when a scene is not found, so these must outlive the call.
const std::string kNoName;
const std::vector<GameObject*> kNoObjects;
} // namespace

SceneId Runtime::CreateScene(std::string name) {
    const SceneId id{nextSceneId_++};
    scenes_.push_back(SceneRecord{id, std::move(name), {}, false});
    return id;
}

Runtime::SceneRecord* Runtime::FindSceneRecord(SceneId scene) {
    for (auto& record : scenes_) {
        if (record.id == scene)
            return &record;
    }
    return nullptr;
}

const Runtime::SceneRecord* Runtime::FindSceneRecord(SceneId scene) const {
    for (const auto& record : scenes_) {
        if (record.id == scene)
            return &record;
    }
    return nullptr;
}

// Names need not be unique, since CreateScene does not check them; the earliest created match
// wins. Without a match the id is 0.
SceneId Runtime::FindScene(std::string_view name) const {
    for (const auto& record : scenes_) {
        if (record.name == name)
            return record.id;
    }
    return {};
}

bool Runtime::IsSceneValid(SceneId scene) const {
    return FindSceneRecord(scene) != nullptr;
}

// The reference points into the scene's record, so copy the name before creating or destroying
// scenes.
const std::string& Runtime::SceneName(SceneId scene) const {
    const SceneRecord* record = FindSceneRecord(scene);
    return record ? record->name : kNoName;
}

// On refusal the previous active scene stays. The persistent scene is refused, so it cannot become
// the active one here.
bool Runtime::SetActiveScene(SceneId scene) {
    const SceneRecord* record = FindSceneRecord(scene);
    if (!record || record->persistent) {
        log_.Error(kLogSource, "Cannot make scene {} active: it is not a loaded ordinary scene", scene.value);
        return false;
    }
    activeScene_ = scene;
    return true;
}

std::vector<SceneId> Runtime::scenes() const {
    std::vector<SceneId> ids;
    ids.reserve(scenes_.size());
    for (const auto& record : scenes_)
        ids.push_back(record.id);
    return ids;
}

// This is the live list, not a copy: adding, moving or destroying roots changes it under a caller
// that is iterating.
const std::vector<GameObject*>& Runtime::RootObjects(SceneId scene) const {
    const SceneRecord* record = FindSceneRecord(scene);
    return record ? record->roots : kNoObjects;
}

bool Runtime::DestroyScene(SceneId scene) {
    SceneRecord* record = FindSceneRecord(scene);
    if (!record)
        return false;
    // Callbacks may add objects to the scene while it goes; repeat until empty.
    while (true) {
        // Looked up again on each pass: a destroy callback may create a scene, which can move the
        // records, or may destroy this very scene.
        record = FindSceneRecord(scene);
        if (!record || record->roots.empty())
            break;
        DestroyImmediate(*record->roots.back());
    }
    scenes_.erase(
        std::remove_if(scenes_.begin(), scenes_.end(), [&](const SceneRecord& r) { return r.id == scene; }),
        scenes_.end());
    if (persistentScene_ == scene)
        persistentScene_ = {};
    if (activeScene_ == scene) {
        activeScene_ = {};
        // Falls back to the first remaining ordinary scene. With scenes 1 (persistent), 2 and 3,
        // destroying active scene 2 makes 3 active. If none is left the id stays 0 until
        // EnsureActiveScene creates one.
        for (const auto& remaining : scenes_) {
            if (!remaining.persistent) {
                activeScene_ = remaining.id;
                break;
            }
        }
    }
    return true;
}

SceneId Runtime::EnsureActiveScene() {
    if (!IsSceneValid(activeScene_))
        activeScene_ = CreateScene(std::string(kDefaultSceneName));
    return activeScene_;
}

SceneId Runtime::persistentScene() {
    if (!IsSceneValid(persistentScene_)) {
        persistentScene_ = CreateScene(std::string(kPersistentSceneName));
        // CreateScene makes an ordinary scene; this flag is what keeps it from being chosen as the
        // active one.
        FindSceneRecord(persistentScene_)->persistent = true;
    }
    return persistentScene_;
}

bool Runtime::MoveGameObjectToScene(GameObject& object, SceneId scene) {
    if (!IsSceneValid(scene)) {
        log_.Error(kLogSource, "Cannot move '{}' to scene {}: no such scene", object.name(), scene.value);
        return false;
    }
    if (object.parent()) {
        log_.Error(kLogSource, "Cannot move '{}' to another scene: only top-level objects move",
                   object.name());
        return false;
    }
    if (object.scene() == scene)
        return true;
    // RemoveRoot finds the old list through the object's scene_, which AddRoot overwrites, so the
    // removal must come first.
    RemoveRoot(object);
    AddRoot(object, scene);
    SetSceneRecursively(object, scene);
    return true;
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
    if (object.parent()) {
        log_.Warning(kLogSource, "'{}' stays in its scene: only top-level objects survive scene loads",
                     object.name());
        return;
    }
    MoveGameObjectToScene(object, persistentScene());
}

void Runtime::AddRoot(GameObject& object, SceneId scene, int index) {
    SceneRecord* record = FindSceneRecord(scene);
    if (!record)
        return;
    auto& roots = record->roots;
    // A negative or too large index appends. With three roots, index 1 inserts before the second,
    // while -1 and 3 both go to the end.
    if (index < 0 || static_cast<std::size_t>(index) >= roots.size()) {
        roots.push_back(&object);
    } else {
        roots.insert(roots.begin() + index, &object);
    }
    // Covers this object alone; children keep their old scene until SetSceneRecursively runs.
    object.scene_ = scene;
}

void Runtime::RemoveRoot(GameObject& object) {
    SceneRecord* record = FindSceneRecord(object.scene());
    if (!record)
        return;
    auto& roots = record->roots;
    roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
}

void Runtime::SetSceneRecursively(GameObject& object, SceneId scene) {
    object.scene_ = scene;
    for (Transform* child : object.transform().children())
        SetSceneRecursively(child->gameObject(), scene);
}

// Null for an object with a parent, whose siblings are not kept in a scene's root list, and for
// one whose scene does not exist.
std::vector<GameObject*>* Runtime::SiblingsOf(GameObject& object) {
    if (object.parent())
        return nullptr;
    SceneRecord* record = FindSceneRecord(object.scene());
    return record ? &record->roots : nullptr;
}

} // namespace engine
