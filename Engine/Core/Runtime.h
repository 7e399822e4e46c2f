#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Internal/ObjectTable.h"
#include "Engine/Core/Internal/Scheduler.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneId.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/Time.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class CloneMap;

// Points of the frame where modules hook their own per-frame work (see Step).
enum class FramePhase {
    Input,           // first: apply buffered input events
    Tweens,          // after delayed calls and routines, before late callbacks
    AfterLateUpdate, // after late callbacks, before deferred destruction
    EndOfFrame,      // after the end-of-frame waits: the last thing of a frame
};

// Which clock a delayed call or wait counts on.
enum class TimeKind { Scaled, Unscaled };

struct RunOptions {
    int maxFrames = -1;               // stop after this many frames; -1: no limit
    double maxSeconds = -1.0;         // stop after this much real time; -1: no limit
    std::function<bool()> shouldStop; // checked after every frame
};

// The frame driver and owner of one engine instance: clocks, log, random
// source, layers, scenes with their objects, the behaviour lists and the
// scheduler of delayed calls, routines and waits. One thread; tests make their
// own instance and drive it with Step.
class Runtime {
public:
    static constexpr std::string_view kLogSource = "Engine";
    static constexpr std::string_view kDefaultSceneName = "Untitled";
    static constexpr std::string_view kPersistentSceneName = "DontDestroyOnLoad";

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    LayerTable& layers() { return layers_; }
    const LayerTable& layers() const { return layers_; }

    // ---- Frame ----------------------------------------------------------------
    // One frame of `realDelta` seconds, in this order: clocks; Input tickers;
    // Start of newly active behaviours; Update by execution order; due delayed
    // calls, then due routine and task waits; Tweens tickers; LateUpdate by
    // execution order; AfterLateUpdate tickers; deferred destruction;
    // end-of-frame waits; EndOfFrame tickers. Calling Step from inside a
    // frame is refused and logged.
    void Step(float realDelta);
    // Steps with real time until a limit is hit, quit is requested or
    // shouldStop says so, keeping to time().targetFrameRate() when it is > 0.
    // Returns the number of frames run.
    int Run(const RunOptions& options = {});
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool isInFrame() const { return inFrame_; }

    // ---- Scenes ---------------------------------------------------------------
    // A default scene (kDefaultSceneName) exists and is active from the start.
    SceneId CreateScene(std::string name);
    // The first scene of that name, or an invalid id.
    SceneId FindScene(std::string_view name) const;
    bool IsSceneValid(SceneId scene) const;
    // Empty for an unknown scene.
    const std::string& SceneName(SceneId scene) const;
    SceneId activeScene() const { return activeScene_; }
    bool SetActiveScene(SceneId scene);
    // Scenes in creation order (the persistent scene included once made).
    std::vector<SceneId> scenes() const;
    // Top-level objects of the scene, in order.
    const std::vector<GameObject*>& RootObjects(SceneId scene) const;
    // Destroys the scene's objects at once and forgets the scene. When it was
    // the active scene the first remaining ordinary scene becomes active.
    bool DestroyScene(SceneId scene);
    // Moves a top-level object (with everything below it) into a scene.
    bool MoveGameObjectToScene(GameObject& object, SceneId scene);
    // Moves a top-level object into the persistent scene, which no scene
    // switch destroys.
    void DontDestroyOnLoad(GameObject& object);
    SceneId persistentScene();

    // ---- Objects --------------------------------------------------------------
    // A new active object at the origin, top level of `scene` (default: the
    // active scene).
    GameObject& CreateGameObject(std::string name = "GameObject", SceneId scene = {});
    // A deep copy of `original` and everything below it, each component copied
    // through Component::Clone. The copy starts with the original's world pose
    // (its local scale), without parent, in the active scene, active exactly
    // when the original is active itself. Its behaviours wake and are enabled
    // once the whole copy exists.
    GameObject& Instantiate(const GameObject& original);
    // The copy placed under `parent`; by default it keeps the original's local
    // pose relative to the new parent, with instantiateInWorldSpace its world pose.
    GameObject& Instantiate(const GameObject& original, Transform* parent,
                            bool instantiateInWorldSpace = false);
    GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);

    // Destruction at this frame's destroy point (or the next frame's, between
    // frames). Asking again changes nothing.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destruction now: disable callbacks, destroy callbacks (for woken
    // behaviours), then the objects are freed and their handles read as null.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    std::size_t objectCount() const { return objects_.size(); }
    // By instance id, any object (components too); nullptr when gone.
    Object* FindByInstanceId(int instanceId) const;
    // The first object of that name that is active in the hierarchy.
    GameObject* Find(std::string_view name) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (!includeInactive && !object->activeInHierarchy())
                continue;
            if (object->destroyStarted_)
                continue;
            if (T* found = object->template GetComponent<T>())
                return found;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (!includeInactive && !object->activeInHierarchy())
                continue;
            if (object->destroyStarted_)
                continue;
            object->GetComponents(found);
        }
        return found;
    }

    // ---- Per-frame hooks and delayed calls ---------------------------------
    [[nodiscard]] ScopedConnection AddTicker(FramePhase phase, std::function<void()> tick);
    // Bound to `owner`: dropped once the owner is destroyed.
    Connection AddTicker(FramePhase phase, const Object& owner, std::function<void()> tick);

    // Calls `call` once, the first frame at which `seconds` have passed on the
    // chosen clock, at the delayed-call point of the frame.
    [[nodiscard]] ScopedConnection Invoke(float seconds, std::function<void()> call,
                                          TimeKind clock = TimeKind::Scaled);
    Connection Invoke(const Object& owner, float seconds, std::function<void()> call,
                      TimeKind clock = TimeKind::Scaled);
    // Cancels the pending delayed calls bound to `owner`; returns how many.
    int CancelInvokes(const Object& owner);
    bool IsInvoking(const Object& owner) const;

    // ---- Tasks, routines and waits ---------------------------------------------
    // Waits for `co_await` inside a Task. Frame and clock waits resume at the
    // routine point of a later frame (never the frame they began in); the
    // end-of-frame wait resumes at the end of the current frame.
    WaitAwaiter NextFrame() { return WaitAwaiter(scheduler_, WaitKind::NextFrame); }
    WaitAwaiter EndOfFrame() { return WaitAwaiter(scheduler_, WaitKind::EndOfFrame); }
    // Scaled game time: stands still at time scale 0.
    WaitAwaiter WaitForSeconds(float seconds) {
        return WaitAwaiter(scheduler_, WaitKind::ScaledSeconds, seconds);
    }
    // Real time: runs on at time scale 0.
    WaitAwaiter WaitForRealSeconds(float seconds) {
        return WaitAwaiter(scheduler_, WaitKind::RealSeconds, seconds);
    }
    // Checked once per frame at the routine point; a throw fails the task.
    WaitAwaiter WaitUntil(std::function<bool()> condition) {
        return WaitAwaiter(scheduler_, WaitKind::Condition, 0.0, std::move(condition));
    }
    WaitAwaiter WaitWhile(std::function<bool()> condition) {
        return WaitUntil([condition = std::move(condition)] { return !condition(); });
    }

    // A task that is done after `seconds` on the chosen clock (a wait that can
    // be stored and polled, e.g. as a loading task).
    Task<> Delay(float seconds, TimeKind clock = TimeKind::Unscaled);

    // Makes `routine` a routine of `owner` (a scene object or a component of
    // one): it is stopped (canceled) when that object stops being active in
    // the hierarchy, or when the owner is destroyed. Refused, and the task
    // canceled, when the object is not active. A failure is logged with the
    // object's name.
    Routine StartRoutine(Object& owner, Task<> routine);
    // Stops the routines `owner` started (for a scene object: its own, not
    // those of its components).
    void StopRoutines(const Object& owner);
    // Keeps a free-standing task until it finishes and logs its failure. It
    // keeps running when a coroutine awaiting it is stopped.
    void StartTask(Task<> task, std::string source);
    std::size_t waitingCount() const { return scheduler_.waitingCount(); }

    // Runs `callback`, logging a throw as an error from `source`. True when it
    // returned normally.
    template <typename F>
    bool Guarded(std::string_view source, std::string_view what, F&& callback) {
        return Guarded([source] { return source; }, what, std::forward<F>(callback));
    }
    // The same with the source named by `source()`, called only after a throw:
    // the per-frame walk would otherwise read every behaviour's object for its name.
    template <typename Source, typename F>
    requires std::is_invocable_r_v<std::string_view, Source&>
    bool Guarded(Source&& source, std::string_view what, F&& callback) {
        try {
            callback();
            return true;
        } catch (const std::exception& error) {
            ReportException(source(), what, error.what());
        } catch (...) {
            ReportException(source(), what, "unknown exception");
        }
        return false;
    }

    // ---- Module state ---------------------------------------------------------
    // The per-engine state of a module built on Core (the physics world, say),
    // made from this engine on first use and destroyed with it, after its
    // objects, in reverse order of creation.
    template <typename T>
    T& Extension() {
        for (auto& [type, instance] : extensions_) {
            if (type == typeid(T))
                return *static_cast<T*>(instance.get());
        }
        auto made = std::make_shared<T>(*this);
        T& result = *made;
        extensions_.emplace_back(typeid(T), std::move(made));
        return result;
    }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    struct SceneRecord {
        SceneId id;
        std::string name;
        std::vector<GameObject*> roots;
        bool persistent = false;
    };
    struct PendingBehaviour {
        Behaviour* behaviour;
        ObjectHandle handle;
    };
    struct TickerEntry {
        std::function<void()> tick;
        std::shared_ptr<ConnectionLink> link;
        Ref<const Object> owner;
        bool owned = false;
        bool IsLive() const { return link->connected && (!owned || owner); }
    };
    struct DelayedCall {
        double due = 0.0;
        TimeKind clock = TimeKind::Scaled;
        std::uint64_t sequence = 0;
        std::function<void()> call;
        std::shared_ptr<ConnectionLink> link;
        Ref<const Object> owner;
        bool owned = false;
        bool IsLive() const { return link->connected && (!owned || owner); }
    };

    void ReportException(std::string_view source, std::string_view what, std::string_view message);

    // Registration.
    void Register(Object& object);
    void Unregister(Object& object);
    GameObject& NewObject(std::string name);
    void OnComponentAttached(GameObject& object, Component& component);

    // Scenes.
    SceneRecord* FindSceneRecord(SceneId scene);
    const SceneRecord* FindSceneRecord(SceneId scene) const;
    SceneId EnsureActiveScene();
    void AddRoot(GameObject& object, SceneId scene, int index = -1);
    void RemoveRoot(GameObject& object);
    void SetSceneRecursively(GameObject& object, SceneId scene);
    std::vector<GameObject*>* SiblingsOf(GameObject& object);

    // Hierarchy and activation.
    bool Reparent(Transform& child, Transform* parent, bool worldPositionStays);
    void RefreshActivation(GameObject& object);
    void CollectActivationChanges(GameObject& object, bool parentActive, std::vector<GameObject*>& activated,
                                  std::vector<GameObject*>& deactivated);
    void RunActivation(const std::vector<GameObject*>& activated,
                       const std::vector<GameObject*>& deactivated);

    // Behaviour callbacks.
    void DeliverAwake(Behaviour& behaviour);
    void DeliverEnable(Behaviour& behaviour);
    void DeliverDisable(Behaviour& behaviour);
    void OnBehaviourEnabledChanged(Behaviour& behaviour);
    void RemoveFromTickList(Behaviour& behaviour);
    void RunStartPhase();
    void RunUpdatePhase(bool late);
    void CompactTickList();

    // Destruction.
    void ProcessDestroyQueue();
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    void FreeObject(GameObject& object);

    // Cloning.
    GameObject& CloneTree(const GameObject& original, CloneMap& map, std::vector<GameObject*>& created);
    GameObject& FinishInstantiate(GameObject& copy, const std::vector<GameObject*>& created,
                                  const CloneMap& map);

    // Routines.
    void StopAllRoutinesOf(GameObject& object);
    void StopRoutinesOwnedBy(GameObject& object, const Object& owner);

    // Hooks.
    void RunTickers(FramePhase phase);
    void RunDelayedCalls();

    Time time_;
    Scheduler scheduler_{time_};
    Log log_;
    Random random_;
    LayerTable layers_;
    ObjectTablePtr table_;
    int nextInstanceId_ = 1;
    std::uint64_t nextSequence_ = 1;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<SceneRecord> scenes_;
    int nextSceneId_ = 1;
    SceneId activeScene_;
    SceneId persistentScene_;

    std::vector<Behaviour*> tickList_; // sorted by (execution order, sequence); nulls are holes
    std::size_t tickHoles_ = 0;
    int tickWalkDepth_ = 0;
    std::vector<PendingBehaviour> pendingStart_;
    std::vector<PendingBehaviour> pendingJoin_;

    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;

    std::vector<std::shared_ptr<TickerEntry>> tickers_[4];
    std::vector<std::shared_ptr<DelayedCall>> delayedCalls_;
    std::vector<std::shared_ptr<DelayedCall>> dueCalls_; // reused each frame
    std::uint64_t nextCallSequence_ = 1;
    std::vector<Task<>> tasks_;

    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> extensions_;

    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
};

} // namespace engine
