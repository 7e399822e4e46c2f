#pragma once

#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/TweenTypes.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::tween {

struct TweenNode;
struct TweenCallbacks;
enum CallbackKind : std::uint8_t;
struct SequenceItem;

template <typename T>
using Getter = std::function<T()>;
template <typename T>
using Setter = std::function<void(T)>;

// What a value tween moves: a number, a 2D or 3D vector, or a colour (red,
// green, blue, alpha) or any other four-component value.
template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
    std::same_as<T, glm::vec4>;

// Creates, stores and advances tweens and sequences. One thread. Tweens
// live in pooled slots that are reused once a tween is gone, so a steady
// number of running tweens allocates nothing per frame.
//
// A tween made at any time is first advanced by the next Update; one made
// inside an Update (by a callback) waits for the following one.
class TweenManager {
public:
    using ErrorReporter = std::function<void(std::string_view message)>;
    using RandomSource = std::function<float()>; // uniform in [0, 1]

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances every playing tween: scaled ones by `scaledDelta`, unscaled
    // ones by `unscaledDelta`, each times its own time scale.
    void Update(float scaledDelta, float unscaledDelta);

    // A value tween on a getter and setter pair, to `end` over `duration`;
    // the value type is the type of `end`.
    template <TweenValue T>
    Tween To(std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter, T end,
             float duration);
    // A rotation to Euler angles in degrees.
    Tween Rotate(Getter<glm::quat> getter, Setter<glm::quat> setter, glm::vec3 endEuler, float duration,
                 RotateMode mode = RotateMode::Fast);
    // Punches the value by `punch` and swings back to it: `vibrato` swings
    // per second, `elasticity` (0 to 1) how far each swings past the start.
    Tween Punch(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 punch, float duration,
                int vibrato = 10, float elasticity = 1.0f);
    // Shakes the value by up to `strength` per axis: `vibrato` shakes per
    // second, `randomness` in degrees (0 to 180); with `fadeOut` the shake
    // dies down towards the end. Offsets come from the random source.
    Tween Shake(Getter<glm::vec3> getter, Setter<glm::vec3> setter, float duration, glm::vec3 strength,
                int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    // Moves to `end` in `jumps` hops of height `power` along `up`.
    Tween Jump(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 end, float power, int jumps,
               float duration, glm::vec3 up = {0.0f, 1.0f, 0.0f});
    // Moves through `waypoints` at constant speed.
    Tween Path(Getter<glm::vec3> getter, Setter<glm::vec3> setter, std::vector<glm::vec3> waypoints,
               float duration, PathType type = PathType::Linear);
    // Calls `callback` once after `delay` seconds; by default real seconds,
    // independent of the time scale.
    Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = true);
    // An empty sequence, playing (pause it to build it for later).
    Sequence CreateSequence();

    // By target: each acts on every tween not inside a sequence whose target
    // is `target`, and returns how many it acted on.
    int Kill(const void* target, bool complete = false);
    int Complete(const void* target, bool withCallbacks = true);
    int Play(const void* target);
    int Pause(const void* target);
    int PlayForward(const void* target);
    int PlayBackwards(const void* target);
    int Restart(const void* target, bool includeDelay = true);
    int Rewind(const void* target, bool includeDelay = true);
    int Goto(const void* target, float time, bool andPlay = false);
    bool IsTweening(const void* target) const;
    int KillAll(bool complete = false);

    // Tweens (and sequences) not inside a sequence that exist now.
    int ActiveCount() const;
    // Makes room for `count` tweens without allocating later.
    void Reserve(std::size_t count);

    // Defaults for tweens made from now on.
    void SetDefaultEase(Ease ease) { defaultEase_ = ease == Ease::Unset ? Ease::OutQuad : ease; }
    Ease defaultEase() const { return defaultEase_; }
    void SetDefaultUpdateType(UpdateType type) { defaultUpdateType_ = type; }
    void SetDefaultAutoKill(bool autoKill) { defaultAutoKill_ = autoKill; }

    // Where misuse and callback failures are reported (standard error when
    // unset), and where shakes draw their randomness (a fixed-seed generator
    // when unset).
    void SetErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }
    void SetRandomSource(RandomSource random) { random_ = std::move(random); }

private:
    friend class Tween;
    friend class Sequence;

    static constexpr std::uint32_t kBlockBits = 8;
    static constexpr std::uint32_t kBlockSize = 1u << kBlockBits;
    struct Block;

    TweenNode& NodeAt(std::uint32_t index) const;
    TweenNode* Resolve(const Tween& handle) const;
    // For calls that change the tween: the quick update path is dropped.
    TweenNode* ResolveForChange(const Tween& handle);
    TweenNode* ResolveRoot(const Tween& handle, std::string_view operation);
    std::uint32_t Allocate();
    void AddBlock();
    Tween HandleOf(std::uint32_t index);
    Tween MakeTween(float duration);
    // A tween moved by `driver`; `ease`, unless unset, replaces the default.
    template <typename D>
    Tween MakeTween(float duration, D driver, Ease ease = Ease::Unset);
    void Report(std::string_view message) const;
    float Random01();

    // Timeline.
    void AdvanceRoot(TweenNode& node, float delta);
    void StartRun(TweenNode& node);
    void Move(TweenNode& node, TweenNode& root, double from, double to, bool forward, bool fire,
              bool includeFrom);
    void MoveSequence(TweenNode& node, TweenNode& root, double from, double to, bool forward, bool fire,
                      bool includeFrom);
    void Walk(TweenNode& sequence, TweenNode& root, double from, double to, bool forward, bool fire,
              bool includeFrom);
    void Render(TweenNode& node, double elapsed, bool forward);
    void AfterRootMove(TweenNode& node, bool fire);
    void RefreshQuickPath(TweenNode& node);
    static bool Interrupted(const TweenNode& root, std::uint32_t stamp);
    void Fire(TweenNode& node, CallbackKind kind);
    void Invoke(const TweenCallback& callback);
    double FullDuration(const TweenNode& node) const;
    double ItemLength(const TweenNode& node) const;
    void Capture(TweenNode& node);
    void ResolveSpeed(TweenNode& node);

    // Control.
    void DoPlay(TweenNode& node);
    void DoPause(TweenNode& node);
    void DoPlayDirection(TweenNode& node, bool backwards);
    // Back to the start without callbacks; false when that killed the tween.
    bool ResetToStart(TweenNode& node, bool includeDelay);
    void DoRestart(TweenNode& node, bool includeDelay);
    void DoRewind(TweenNode& node, bool includeDelay);
    void DoGoto(TweenNode& node, double time, bool andPlay);
    void DoComplete(TweenNode& node, bool withCallbacks);
    void DoKill(TweenNode& node, bool complete, bool fireKill = true);
    void Release(TweenNode& node);
    enum class Placement { Append, Join, Insert, Prepend };
    void AddToSequence(const Sequence& sequence, Placement placement, double time, const Tween* child,
                       TweenCallback callback, double interval);
    void Purge(std::vector<std::uint32_t>& list);
    void ReleaseGraveyard();
    int ForTarget(const void* target, const std::function<void(TweenNode&)>& action);
    template <typename Action>
    void Guarded(TweenNode& node, Action action);

    std::vector<std::unique_ptr<Block>> blocks_;
    std::uint32_t freeList_ = 0xFFFFFFFFu;
    std::uint32_t slotCount_ = 0;
    std::vector<std::uint32_t> active_;
    std::vector<std::uint32_t> pending_;
    std::vector<std::uint32_t> graveyard_;
    bool updating_ = false;
    bool purgeNeeded_ = false; // some listed node was killed or moved into a sequence
    Ease defaultEase_ = Ease::OutQuad;
    UpdateType defaultUpdateType_ = UpdateType::Scaled;
    bool defaultAutoKill_ = true;
    ErrorReporter reporter_;
    RandomSource random_;
    std::uint64_t randomState_ = 0x9E3779B97F4A7C15ull;
};

} // namespace engine::tween
