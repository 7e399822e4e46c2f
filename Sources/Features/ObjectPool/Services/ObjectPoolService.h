#pragma once

#include "Engine/Core/ObjectHandle.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneId.h"
#include "Sources/Features/ObjectPool/IPoolable.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Contexts;

namespace engine {
class GameObject;
class Runtime;
class Transform;
} // namespace engine

namespace Ostrel {

class TemplateSpawnService;

// A pool of scene objects keyed by template. Every map is keyed by the engine's
// instance id of the template or the weak handle of the instance, never by
// addresses that a later object could take over.
class ObjectPoolService {
public:
    ObjectPoolService(TemplateSpawnService& templateSpawnService, Contexts& contexts,
                      engine::Runtime& runtime);
    virtual ~ObjectPoolService() = default;
    ObjectPoolService(const ObjectPoolService&) = delete;
    ObjectPoolService& operator=(const ObjectPoolService&) = delete;

    engine::GameObject& Spawn(engine::GameObject& sceneObjectTemplate, const glm::vec3& position,
                              const glm::quat& rotation, const glm::vec3& scale, engine::Transform* parent,
                              bool useLocal);
    engine::GameObject& Spawn(engine::GameObject& sceneObjectTemplate);
    engine::GameObject& Spawn(engine::GameObject& sceneObjectTemplate, engine::Transform* parent,
                              bool resetScale);
    // Returns an instance this pool handed out; anything else (a second return
    // included) is left alone when it already waits in a queue, destroyed otherwise.
    void Despawn(engine::GameObject& instance);
    // Returns every instance still handed out and alive.
    void DespawnAll();
    // Forgets the instances destroyed behind the pool's back (with a scene
    // they were in), handed out or idle, so their records do not pile up.
    void DropDestroyed();
    void Prewarm(engine::GameObject& sceneObjectTemplate, int count);
    void Clear();
    void ClearPoolForTemplate(const engine::GameObject& sceneObjectTemplate);

    std::size_t IdleCount(const engine::GameObject& sceneObjectTemplate) const;
    std::size_t SpawnedCount() const { return _spawnedInstances.size(); }
    bool IsSpawned(const engine::GameObject& instance) const;

protected:
    virtual void OnSpawn(engine::GameObject& /*instance*/) {}
    // Before a returned instance is deactivated.
    virtual void OnDespawn(engine::GameObject& /*instance*/) {}
    virtual engine::Transform* GetDefaultParent() = 0;
    virtual engine::SceneId GetPoolDefaultScene() = 0;

    Contexts& _contexts;
    engine::Runtime& _runtime;

private:
    using Handle = engine::ObjectHandle;

    engine::GameObject* GetPooled(const engine::GameObject& sceneObjectTemplate);
    void CachePoolablesForInstance(engine::GameObject& instance);
    void InvokePoolableOnRecycle(const engine::GameObject& instance);
    void InvokePoolableOnDestroy(const engine::GameObject& instance);
    void InvokeCachedPoolables(const engine::GameObject& instance, void (IPoolable::*call)());
    void MoveSceneObjectToPoolLocation(engine::GameObject& instance);
    void ClearPools();
    void ClearSpawnedInstances();
    bool IsIdle(const engine::GameObject& instance) const;
    void DestroyIfAlive(const engine::Ref<engine::GameObject>& instance);

    std::unordered_map<int, std::deque<engine::Ref<engine::GameObject>>> _pooledInstances;
    std::unordered_map<Handle, int> _instanceToPoolIdMap;
    std::unordered_map<Handle, std::vector<engine::Ref<IPoolable>>> _instancePoolablesCache;
    std::unordered_map<Handle, engine::Ref<engine::GameObject>> _spawnedInstances;
    // The instances standing in a queue, so a second return can be told apart.
    std::unordered_set<Handle> _idleInstances;
    TemplateSpawnService& _templateSpawnService;
};

} // namespace Ostrel
