/*
 * Lends out copies of templates and takes them back for reuse. A handed out instance has a record
 * in the spawned map and another naming its template; an idle one stands in its template's queue
 * and in the idle set. Spawn takes an idle copy or has TemplateSpawnService make a new one, and
 * Despawn moves it back to the queue. The list of poolables gathered when a copy is made stays
 * with it through both states, so reuse needs no new search. Subclasses supply the waiting place
 * and may hook into both moves.
 */
#include "Sources/Features/ObjectPool/Services/ObjectPoolService.h"

#include "Engine/Core/Runtime.h"
#include "Sources/Features/ObjectPool/Services/TemplateSpawnService.h"

#include <utility>

namespace Ostrel {
namespace {

constexpr glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// The instance's own components whatever its state, then those of the
// descendants that are active below it. A pooled copy is searched the same
// way whether it is active or idle, so an idle prewarmed copy still finds its
// bridge and gets its entity when it is handed out.
void CollectPoolables(engine::GameObject& object, std::vector<engine::Ref<IPoolable>>& out) {
    std::vector<IPoolable*> found;
    object.GetComponents(found);
    for (IPoolable* poolable : found) {
        // The reference is built from the component and the interface pointer together, so a
        // poolable that is not an engine component is left out.
        if (auto* component = dynamic_cast<engine::Component*>(poolable))
            out.emplace_back(*component, poolable);
    }
    // An inactive child cuts off its whole branch: with an active child A and an inactive child B,
    // A's own active children are searched and B's are not. The root's state is not tested.
    for (engine::Transform* child : object.transform().children()) {
        if (child->gameObject().activeSelf())
            CollectPoolables(child->gameObject(), out);
    }
}

} // namespace

ObjectPoolService::ObjectPoolService(TemplateSpawnService& templateSpawnService, Contexts& contexts,
                                     engine::Runtime& runtime)
    : _contexts(contexts)
    , _runtime(runtime)
    , _templateSpawnService(templateSpawnService) {}

engine::GameObject& ObjectPoolService::Spawn(engine::GameObject& sceneObjectTemplate) {
    return Spawn(sceneObjectTemplate, glm::vec3(0.0f), kIdentity, glm::vec3(1.0f), nullptr, false);
}

engine::GameObject& ObjectPoolService::Spawn(engine::GameObject& sceneObjectTemplate,
                                             engine::Transform* parent, bool resetScale) {
    const glm::vec3 scale = resetScale ? glm::vec3(1.0f) : sceneObjectTemplate.transform().localScale();
    return Spawn(sceneObjectTemplate, glm::vec3(0.0f), kIdentity, scale, parent, false);
}

engine::GameObject& ObjectPoolService::Spawn(engine::GameObject& sceneObjectTemplate,
                                             const glm::vec3& position, const glm::quat& rotation,
                                             const glm::vec3& scale, engine::Transform* parent,
                                             bool useLocal) {
    const int key = sceneObjectTemplate.instanceId();
    engine::GameObject* instance = GetPooled(sceneObjectTemplate);
    const bool reused = instance != nullptr;
    if (!reused) {
        instance = &_templateSpawnService.Spawn(sceneObjectTemplate, position, rotation, scale, parent,
                                                useLocal, false);
        // A new copy without a parent goes to the pool's own place, where a reused one already
        // stands.
        if (parent == nullptr)
            MoveSceneObjectToPoolLocation(*instance);
        CachePoolablesForInstance(*instance);
    } else {
        // With no parent given, a reused copy stays where it waited, which is under the default
        // parent when the pool has one.
        if (parent != nullptr)
            instance->transform().SetParent(parent, true);
        // Placed after the change of parent, because local values are relative to the parent and
        // world values must not be shifted by a later move.
        TemplateSpawnService::UpdateTransform(instance->transform(), position, rotation, scale, useLocal);
    }
    _pooledInstances.try_emplace(key);
    // Both records are written before activation, so code that runs during SetActive or the
    // callbacks already finds the instance handed out. They are also erased together everywhere,
    // which keeps the two maps in step.
    _instanceToPoolIdMap[instance->handle()] = key;
    _spawnedInstances[instance->handle()] = engine::Ref<engine::GameObject>(instance);
    instance->SetActive(true);
    if (reused) {
        InvokePoolableOnRecycle(*instance);
    } else {
        // A copy made inactive becomes active only now: bind it here, so every
        // spawned object has its entity when Spawn returns.
        TemplateSpawnService::InitSceneObjectEntity(*instance);
    }
    // The hook runs last because the gameplay pool looks up the instance's entity in it, and a new
    // copy is bound to its entity only just above.
    OnSpawn(*instance);
    return *instance;
}

engine::GameObject* ObjectPoolService::GetPooled(const engine::GameObject& sceneObjectTemplate) {
    const auto queue = _pooledInstances.find(sceneObjectTemplate.instanceId());
    if (queue == _pooledInstances.end())
        return nullptr;
    // Entries destroyed behind the pool's back are dropped on the way.
    while (!queue->second.empty()) {
        // Oldest first. With a queue of a destroyed entry, then A, then B, the first pass drops
        // the destroyed entry and its poolables, the second returns A, and B stays. The reference
        // is copied because pop_front ends the one in the queue.
        engine::Ref<engine::GameObject> candidate = queue->second.front();
        queue->second.pop_front();
        _idleInstances.erase(candidate.handle());
        // An object can still resolve while its destruction is pending, so the request flag is
        // checked as well as the pointer.
        if (engine::GameObject* alive = candidate.Get(); alive != nullptr && !alive->destroyRequested())
            return alive;
        _instancePoolablesCache.erase(candidate.handle());
    }
    return nullptr;
}

void ObjectPoolService::Despawn(engine::GameObject& instance) {
    const auto spawned = _spawnedInstances.find(instance.handle());
    if (spawned == _spawnedInstances.end()) {
        if (!IsIdle(instance))
            _runtime.Destroy(instance);
        return;
    }
    const auto key = _instanceToPoolIdMap.find(instance.handle());
    // Spawn records the template id along with the spawned entry, so the lookup succeeds for an
    // instance that got this far; 0 is only a fallback.
    const int poolKey = key != _instanceToPoolIdMap.end() ? key->second : 0;
    // The instance becomes idle in the records before any callback runs. If a callback returns the
    // same instance again, the second call finds it in the idle set and leaves it alone instead of
    // queueing it twice.
    _pooledInstances[poolKey].emplace_back(&instance);
    _idleInstances.insert(instance.handle());
    _instanceToPoolIdMap.erase(instance.handle());
    _spawnedInstances.erase(spawned);
    // The hook and the poolables run while the instance is still active and in place; only then is
    // it switched off and moved to the waiting place.
    OnDespawn(instance);
    InvokePoolableOnDestroy(instance);
    instance.SetActive(false);
    MoveSceneObjectToPoolLocation(instance);
}

void ObjectPoolService::DespawnAll() {
    // Walk a copy: returning runs callbacks that may spawn or return others.
    std::vector<engine::Ref<engine::GameObject>> spawned;
    spawned.reserve(_spawnedInstances.size());
    for (const auto& [handle, instance] : _spawnedInstances)
        spawned.push_back(instance);
    // An instance that an earlier callback already returned is idle by now, so Despawn skips it;
    // one that is gone no longer resolves.
    for (const auto& instance : spawned)
        if (engine::GameObject* alive = instance.Get())
            Despawn(*alive);
}

void ObjectPoolService::DropDestroyed() {
    const auto gone = [](const engine::Ref<engine::GameObject>& instance) {
        const engine::GameObject* alive = instance.Get();
        return alive == nullptr || alive->destroyRequested();
    };
    for (auto it = _spawnedInstances.begin(); it != _spawnedInstances.end();) {
        if (!gone(it->second)) {
            ++it;
            continue;
        }
        // The other records are erased first, because the key they need lives in the entry that
        // the last erase removes.
        _instanceToPoolIdMap.erase(it->first);
        _instancePoolablesCache.erase(it->first);
        it = _spawnedInstances.erase(it);
    }
    // Queues that end up empty keep their key, which GetPooled and IdleCount treat the same as no
    // queue.
    for (auto& [key, queue] : _pooledInstances) {
        std::erase_if(queue, [&](const engine::Ref<engine::GameObject>& instance) {
            if (!gone(instance))
                return false;
            _idleInstances.erase(instance.handle());
            _instancePoolablesCache.erase(instance.handle());
            return true;
        });
    }
}

// Adds to what already waits: with 2 idle copies, a count of 5 leaves 7. A count of zero or less
// makes no copies. The template is switched off meanwhile so that copies start inactive and their
// entities are created only when they are handed out.
void ObjectPoolService::Prewarm(engine::GameObject& sceneObjectTemplate, int count) {
    sceneObjectTemplate.SetActive(false);
    engine::Transform* parent = GetDefaultParent();
    // This reference stays valid through the loop even if other keys are added, since an
    // unordered_map does not move its elements when it rehashes.
    auto& queue = _pooledInstances[sceneObjectTemplate.instanceId()];
    for (int i = 0; i < count; ++i) {
        engine::GameObject& copy =
            _templateSpawnService.Spawn(sceneObjectTemplate, glm::vec3(0.0f), kIdentity,
                                        sceneObjectTemplate.transform().localScale(), parent, false, false);
        CachePoolablesForInstance(copy);
        MoveSceneObjectToPoolLocation(copy);
        copy.SetActive(false);
        queue.emplace_back(&copy);
        _idleInstances.insert(copy.handle());
    }
    sceneObjectTemplate.SetActive(true);
}

// Destroys idle and handed out instances alike. Unlike Despawn, neither step runs the OnDespawn
// hook or the poolables' callbacks.
void ObjectPoolService::Clear() {
    ClearPools();
    ClearSpawnedInstances();
}

void ObjectPoolService::ClearPools() {
    for (auto& [key, queue] : _pooledInstances) {
        for (const auto& instance : queue) {
            _instancePoolablesCache.erase(instance.handle());
            DestroyIfAlive(instance);
        }
    }
    _pooledInstances.clear();
    _idleInstances.clear();
}

void ObjectPoolService::ClearSpawnedInstances() {
    for (const auto& [handle, instance] : _spawnedInstances) {
        _instancePoolablesCache.erase(handle);
        DestroyIfAlive(instance);
    }
    _instanceToPoolIdMap.clear();
    _spawnedInstances.clear();
}

void ObjectPoolService::ClearPoolForTemplate(const engine::GameObject& sceneObjectTemplate) {
    const int key = sceneObjectTemplate.instanceId();
    if (const auto queue = _pooledInstances.find(key); queue != _pooledInstances.end()) {
        for (const auto& instance : queue->second) {
            _idleInstances.erase(instance.handle());
            _instancePoolablesCache.erase(instance.handle());
            DestroyIfAlive(instance);
        }
        queue->second.clear();
    }
    // The handles are gathered first, because erasing from the map inside a loop over it would
    // invalidate the loop's iterator.
    std::vector<Handle> ofTemplate;
    for (const auto& [handle, poolKey] : _instanceToPoolIdMap) {
        if (poolKey == key)
            ofTemplate.push_back(handle);
    }
    for (const Handle& handle : ofTemplate) {
        _instanceToPoolIdMap.erase(handle);
        const auto spawned = _spawnedInstances.find(handle);
        if (spawned != _spawnedInstances.end()) {
            // Copied out before the erase, which would leave a reference into the map dangling.
            const engine::Ref<engine::GameObject> instance = spawned->second;
            _spawnedInstances.erase(spawned);
            DestroyIfAlive(instance);
        }
        _instancePoolablesCache.erase(handle);
    }
}

// Counts queue entries, including those destroyed since they were queued and not yet dropped by
// GetPooled or DropDestroyed.
std::size_t ObjectPoolService::IdleCount(const engine::GameObject& sceneObjectTemplate) const {
    const auto queue = _pooledInstances.find(sceneObjectTemplate.instanceId());
    return queue == _pooledInstances.end() ? 0 : queue->second.size();
}

bool ObjectPoolService::IsSpawned(const engine::GameObject& instance) const {
    return _spawnedInstances.contains(instance.handle());
}

bool ObjectPoolService::IsIdle(const engine::GameObject& instance) const {
    return _idleInstances.contains(instance.handle());
}

void ObjectPoolService::CachePoolablesForInstance(engine::GameObject& instance) {
    std::vector<engine::Ref<IPoolable>> poolables;
    CollectPoolables(instance, poolables);
    _instancePoolablesCache[instance.handle()] = std::move(poolables);
}

void ObjectPoolService::InvokePoolableOnRecycle(const engine::GameObject& instance) {
    InvokeCachedPoolables(instance, &IPoolable::OnRecycle);
}

void ObjectPoolService::InvokePoolableOnDestroy(const engine::GameObject& instance) {
    InvokeCachedPoolables(instance, &IPoolable::OnDestroy);
}

// Calls the given member function on the poolables found when the copy was made. Components added
// later are not in the list, and those destroyed since are skipped.
void ObjectPoolService::InvokeCachedPoolables(const engine::GameObject& instance, void (IPoolable::*call)()) {
    const auto cached = _instancePoolablesCache.find(instance.handle());
    if (cached == _instancePoolablesCache.end())
        return;
    for (const auto& poolable : cached->second) {
        if (IPoolable* live = poolable.Get())
            (live->*call)();
    }
}

void ObjectPoolService::MoveSceneObjectToPoolLocation(engine::GameObject& instance) {
    if (engine::Transform* parent = GetDefaultParent()) {
        instance.transform().SetParent(parent, true);
        return;
    }
    // Detached first, so the object stands at the top level before it changes scene. If the scene
    // is no longer valid, it stays in the one it is in.
    instance.transform().SetParent(nullptr, true);
    const engine::SceneId scene = GetPoolDefaultScene();
    if (_runtime.IsSceneValid(scene) && instance.scene() != scene)
        _runtime.MoveGameObjectToScene(instance, scene);
}

void ObjectPoolService::DestroyIfAlive(const engine::Ref<engine::GameObject>& instance) {
    if (engine::GameObject* alive = instance.Get())
        _runtime.Destroy(*alive);
}

} // namespace Ostrel
