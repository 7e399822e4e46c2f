#include "Engine/Tween/TweenManager.h"

#include "Engine/Tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <string>

namespace engine::tween {

struct TweenManager::Block {
    std::array<TweenNode, kBlockSize> nodes;
};

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kEndTolerance = 1e-5;

float EaseProgress(const TweenNode& node, float t) {
    if (node.ease == Ease::Custom)
        return node.curve ? node.curve->Evaluate(t) : t;
    return EvaluateEase(node.ease, t, node.overshoot, node.period);
}

template <typename D>
constexpr bool kExtrapolates =
    std::is_same_v<D, ValueDriver<float>> || std::is_same_v<D, ValueDriver<glm::vec2>> ||
    std::is_same_v<D, ValueDriver<glm::vec3>> || std::is_same_v<D, ValueDriver<glm::vec4>> ||
    std::is_same_v<D, RotationDriver> || std::is_same_v<D, JumpDriver>;

template <typename D>
Boxed<D> Box(D&& driver) {
    return std::make_unique<D>(std::forward<D>(driver));
}

} // namespace

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    // Nothing is called back while the manager goes away.
    for (auto& block : blocks_) {
        for (TweenNode& node : block->nodes)
            node.alive = false;
    }
}

// ---------------------------------------------------------------- storage

TweenNode& TweenManager::NodeAt(std::uint32_t index) const {
    return blocks_[index >> kBlockBits]->nodes[index & (kBlockSize - 1)];
}

void TweenManager::AddBlock() {
    const auto base = static_cast<std::uint32_t>(blocks_.size() * kBlockSize);
    blocks_.push_back(std::make_unique<Block>());
    for (std::uint32_t i = kBlockSize; i-- > 0;) {
        NodeAt(base + i).nextFree = freeList_;
        freeList_ = base + i;
    }
    slotCount_ = base + kBlockSize;
}

std::uint32_t TweenManager::Allocate() {
    if (freeList_ == kNoNode)
        AddBlock();
    const std::uint32_t index = freeList_;
    TweenNode& node = NodeAt(index);
    freeList_ = node.nextFree;
    const std::uint32_t generation = node.generation;
    node = TweenNode{};
    node.generation = generation;
    node.self = index;
    node.alive = true;
    return index;
}

void TweenManager::Reserve(std::size_t count) {
    while (slotCount_ < count)
        AddBlock();
    active_.reserve(count);
    pending_.reserve(count);
    graveyard_.reserve(count);
}

Tween TweenManager::HandleOf(std::uint32_t index) {
    return Tween(this, index, NodeAt(index).generation);
}

TweenNode* TweenManager::Resolve(const Tween& handle) const {
    if (handle.manager_ != this || handle.index_ >= slotCount_)
        return nullptr;
    TweenNode& node = NodeAt(handle.index_);
    if (!node.alive || node.generation != handle.generation_ || !node.LinkAlive())
        return nullptr;
    return &node;
}

TweenNode* TweenManager::ResolveForChange(const Tween& handle) {
    TweenNode* node = Resolve(handle);
    if (node)
        node->fastValid = false;
    return node;
}

TweenNode* TweenManager::ResolveRoot(const Tween& handle, std::string_view operation) {
    TweenNode* node = ResolveForChange(handle);
    if (node && node->parent != kNoNode) {
        Report(std::string(operation) + " refused: the tween belongs to a sequence, which controls it");
        return nullptr;
    }
    return node;
}

void TweenManager::Report(std::string_view message) const {
    if (reporter_) {
        reporter_(message);
        return;
    }
    std::fprintf(stderr, "[error] Tween: %.*s\n", static_cast<int>(message.size()), message.data());
}

float TweenManager::Random01() {
    if (random_)
        return random_();
    // splitmix64: a fixed default so shakes are reproducible without a source.
    std::uint64_t z = (randomState_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
}

void TweenManager::Purge(std::vector<std::uint32_t>& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](std::uint32_t index) {
                                  const TweenNode& node = NodeAt(index);
                                  return !node.alive || node.parent != kNoNode;
                              }),
               list.end());
}

void TweenManager::ReleaseGraveyard() {
    for (const std::uint32_t index : graveyard_) {
        TweenNode& node = NodeAt(index);
        node.driver = std::monostate{};
        node.callbacks.reset();
        node.curve.reset();
        node.items.clear();
        node.nextFree = freeList_;
        freeList_ = index;
    }
    graveyard_.clear();
}

// ---------------------------------------------------------------- creation

Tween TweenManager::MakeTween(float duration) {
    const std::uint32_t index = Allocate();
    TweenNode& node = NodeAt(index);
    node.SetDuration(std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f);
    node.ease = defaultEase_;
    node.updateType = defaultUpdateType_;
    node.autoKill = defaultAutoKill_;
    pending_.push_back(index);
    return HandleOf(index);
}

Tween TweenManager::To(Getter<float> getter, Setter<float> setter, float end, float duration) {
    Tween tween = MakeTween(duration);
    NodeAt(tween.index_).driver = ValueDriver<float>(std::move(getter), std::move(setter), end);
    return tween;
}

Tween TweenManager::To(Getter<glm::vec2> getter, Setter<glm::vec2> setter, glm::vec2 end, float duration) {
    Tween tween = MakeTween(duration);
    NodeAt(tween.index_).driver =
        std::make_unique<ValueDriver<glm::vec2>>(std::move(getter), std::move(setter), end);
    return tween;
}

Tween TweenManager::To(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 end, float duration) {
    Tween tween = MakeTween(duration);
    NodeAt(tween.index_).driver =
        std::make_unique<ValueDriver<glm::vec3>>(std::move(getter), std::move(setter), end);
    return tween;
}

Tween TweenManager::To(Getter<glm::vec4> getter, Setter<glm::vec4> setter, glm::vec4 end, float duration) {
    Tween tween = MakeTween(duration);
    NodeAt(tween.index_).driver =
        std::make_unique<ValueDriver<glm::vec4>>(std::move(getter), std::move(setter), end);
    return tween;
}

Tween TweenManager::Rotate(Getter<glm::quat> getter, Setter<glm::quat> setter, glm::vec3 endEuler,
                           float duration, RotateMode mode) {
    Tween tween = MakeTween(duration);
    RotationDriver driver;
    driver.get = std::move(getter);
    driver.set = std::move(setter);
    driver.mode = mode;
    driver.param = endEuler;
    NodeAt(tween.index_).driver = Box(std::move(driver));
    return tween;
}

Tween TweenManager::Punch(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 punch, float duration,
                          int vibrato, float elasticity) {
    Tween tween = MakeTween(duration);
    PunchDriver driver;
    driver.get = std::move(getter);
    driver.set = std::move(setter);
    driver.punch = punch;
    driver.oscillations =
        std::max(1.0f, static_cast<float>(std::max(0, vibrato)) * NodeAt(tween.index_).duration);
    driver.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    TweenNode& node = NodeAt(tween.index_);
    node.driver = Box(std::move(driver));
    node.ease = Ease::OutQuad;
    return tween;
}

Tween TweenManager::Shake(Getter<glm::vec3> getter, Setter<glm::vec3> setter, float duration,
                          glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
    Tween tween = MakeTween(duration);
    TweenNode& node = NodeAt(tween.index_);
    ShakeDriver driver;
    driver.get = std::move(getter);
    driver.set = std::move(setter);
    const int count = static_cast<int>(std::lround(static_cast<float>(std::max(0, vibrato)) * node.duration));
    driver.offsets = MakeShakeOffsets(count, strength, randomness, fadeOut, [this] { return Random01(); });
    node.driver = Box(std::move(driver));
    node.ease = Ease::Linear;
    return tween;
}

Tween TweenManager::Jump(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 end, float power,
                         int jumps, float duration, glm::vec3 up) {
    Tween tween = MakeTween(duration);
    JumpDriver driver;
    driver.get = std::move(getter);
    driver.set = std::move(setter);
    driver.param = end;
    driver.power = power;
    driver.jumps = std::max(1, jumps);
    driver.up = up;
    NodeAt(tween.index_).driver = Box(std::move(driver));
    return tween;
}

Tween TweenManager::Path(Getter<glm::vec3> getter, Setter<glm::vec3> setter, std::vector<glm::vec3> waypoints,
                         float duration, PathType type) {
    Tween tween = MakeTween(duration);
    PathDriver driver;
    driver.get = std::move(getter);
    driver.set = std::move(setter);
    driver.waypoints = std::move(waypoints);
    driver.type = type;
    NodeAt(tween.index_).driver = Box(std::move(driver));
    return tween;
}

Tween TweenManager::DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
    Tween tween = MakeTween(delay);
    TweenNode& node = NodeAt(tween.index_);
    node.ease = Ease::Linear;
    node.autoKill = true;
    node.updateType = ignoreTimeScale ? UpdateType::Unscaled : UpdateType::Scaled;
    node.callbacks = std::make_unique<TweenCallbacks>();
    node.callbacks->Set(kOnComplete, std::move(callback));
    return tween;
}

Sequence TweenManager::CreateSequence() {
    const Tween tween = MakeTween(0.0f);
    NodeAt(tween.index_).isSequence = true;
    NodeAt(tween.index_).ease = Ease::Linear;
    return Sequence(this, tween.index_, tween.generation_);
}

// ---------------------------------------------------------------- update

bool TweenManager::Interrupted(const TweenNode& root, std::uint32_t stamp) {
    return !root.alive || root.stamp != stamp;
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    if (updating_) {
        Report("Update refused: the manager is already updating");
        return;
    }
    updating_ = true;
    if (purgeNeeded_)
        Purge(active_);
    for (const std::uint32_t index : pending_) {
        const TweenNode& node = NodeAt(index);
        if (node.alive && node.parent == kNoNode)
            active_.push_back(index);
    }
    pending_.clear();
    ReleaseGraveyard();

    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenNode& node = NodeAt(active_[i]);
        if (!node.alive || node.parent != kNoNode)
            continue;
        if (!node.LinkAlive()) {
            DoKill(node, false, false);
            continue;
        }
        if (!node.playing)
            continue;
        const float delta =
            (node.updateType == UpdateType::Scaled ? scaledDelta : unscaledDelta) * node.timeScale;
        if (node.fastValid && delta > 0.0f) {
            const double to = node.elapsed + static_cast<double>(delta);
            if (to < node.loopEnd) {
                node.elapsed = to;
                float t = static_cast<float>((to - node.loopStart) * node.inverseDuration);
                if (node.loopReversed)
                    t = 1.0f - t;
                const float progress = EaseProgress(node, t) + node.loopOffset;
                ValueDriver<float>& driver = *std::get_if<ValueDriver<float>>(&node.driver);
                Guarded(node, [&] { driver.Apply(progress); });
                if (node.callbacks && node.callbacks->Has(kOnUpdate))
                    Fire(node, kOnUpdate);
                continue;
            }
        }
        Guarded(node, [&] { AdvanceRoot(node, delta); });
        RefreshQuickPath(node);
    }

    updating_ = false;
    if (purgeNeeded_) {
        Purge(active_);
        Purge(pending_);
        purgeNeeded_ = false;
    }
    ReleaseGraveyard();
}

template <typename Action>
void TweenManager::Guarded(TweenNode& node, Action action) {
    try {
        action();
    } catch (const std::exception& error) {
        Report(std::string("a tween's getter or setter threw, the tween is killed: ") + error.what());
        DoKill(node, false, false);
    } catch (...) {
        Report("a tween's getter or setter threw, the tween is killed");
        DoKill(node, false, false);
    }
}

void TweenManager::AdvanceRoot(TweenNode& node, float delta) {
    if (node.playPending) {
        node.playPending = false;
        Fire(node, kOnPlay);
        if (!node.alive || !node.playing)
            return;
    }
    if (!(delta > 0.0f))
        return;
    const std::uint32_t stamp = node.stamp;
    if (!node.backwards) {
        if (node.complete) {
            node.playing = false;
            return;
        }
        if (node.delayElapsed < node.delay) {
            node.delayElapsed += delta;
            if (node.delayElapsed < node.delay)
                return;
            delta = node.delayElapsed - node.delay;
            node.delayElapsed = node.delay;
            if (!(delta > 0.0f) && node.duration > 0.0f)
                return;
        }
        StartRun(node);
        const double full = FullDuration(node);
        double to = std::min(node.elapsed + static_cast<double>(delta), full);
        // Frame deltas carry rounding; a hair short of the end is the end.
        if (full - to < kEndTolerance)
            to = full;
        Move(node, node, node.elapsed, to, true, true, node.departing);
    } else {
        if (node.elapsed <= 0.0) {
            node.playing = false;
            return;
        }
        double to = std::max(0.0, node.elapsed - static_cast<double>(delta));
        if (to < kEndTolerance)
            to = 0.0;
        Move(node, node, node.elapsed, to, false, true, node.departing);
    }
    if (Interrupted(node, stamp))
        return;
    AfterRootMove(node, true);
}

void TweenManager::RefreshQuickPath(TweenNode& node) {
    node.fastValid = false;
    if (!node.alive || node.isSequence || !node.captured || !node.started || node.backwards ||
        node.complete || node.playPending || node.delayElapsed < node.delay || !(node.duration > 0.0f) ||
        !std::holds_alternative<ValueDriver<float>>(node.driver)) {
        return;
    }
    const double full = FullDuration(node);
    const double loop = std::floor(node.elapsed * node.inverseDuration);
    if (node.loops >= 0 && loop >= static_cast<double>(node.loops))
        return;
    node.loopStart = loop * node.duration;
    node.loopEnd = std::min(node.loopStart + node.duration, full) - kEndTolerance;
    node.loopReversed = node.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0;
    node.loopOffset = node.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    node.fastValid = node.elapsed < node.loopEnd;
}

void TweenManager::AfterRootMove(TweenNode& node, bool fire) {
    if (node.complete && !node.backwards) {
        node.playing = false;
        if (node.autoKill)
            DoKill(node, false, fire);
    } else if (node.backwards && node.elapsed <= 0.0) {
        node.playing = false;
    }
}

void TweenManager::StartRun(TweenNode& node) {
    if (node.isSequence) {
        node.locked = true;
        return;
    }
    if (!node.captured)
        Capture(node);
    if (node.speedBased && !node.speedResolved && node.parent == kNoNode)
        ResolveSpeed(node);
}

void TweenManager::Capture(TweenNode& node) {
    const bool relative = node.relative;
    VisitDriver(node.driver, [relative](auto& driver) {
        using D = std::decay_t<decltype(driver)>;
        if constexpr (!std::is_same_v<D, std::monostate>)
            driver.Capture(relative);
    });
    node.captured = true;
}

void TweenManager::ResolveSpeed(TweenNode& node) {
    const float distance = VisitDriver(node.driver, [](const auto& driver) -> float {
        using D = std::decay_t<decltype(driver)>;
        if constexpr (std::is_same_v<D, std::monostate>) {
            return 0.0f;
        } else {
            return driver.Distance();
        }
    });
    node.SetDuration(node.speed > 0.0f ? distance / node.speed : 0.0f);
    node.speedResolved = true;
}

double TweenManager::FullDuration(const TweenNode& node) const {
    if (node.loops < 0)
        return node.duration > 0.0f ? kInfinity : 0.0;
    return static_cast<double>(node.duration) * node.loops;
}

double TweenManager::ItemLength(const TweenNode& node) const {
    const int loops = node.loops < 0 ? 1 : node.loops;
    return static_cast<double>(node.delay) + static_cast<double>(node.duration) * loops;
}

void TweenManager::Render(TweenNode& node, double elapsed, bool forward) {
    int loop = 0;
    float t = forward ? 1.0f : 0.0f;
    if (node.duration > 0.0f) {
        if (node.loops == 1) {
            t = elapsed >= node.duration ? 1.0f : static_cast<float>(elapsed * node.inverseDuration);
        } else if (elapsed >= FullDuration(node)) {
            loop = node.loops - 1;
            t = 1.0f;
        } else {
            const double scaled = elapsed * node.inverseDuration;
            const double whole = std::floor(scaled);
            loop = static_cast<int>(whole);
            t = static_cast<float>(scaled - whole);
        }
    }
    if (node.loopType == LoopType::Yoyo && (loop & 1))
        t = 1.0f - t;
    const float eased = EaseProgress(node, t);
    const float offset = node.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    VisitDriver(node.driver, [eased, offset](auto& driver) {
        using D = std::decay_t<decltype(driver)>;
        if constexpr (kExtrapolates<D>) {
            driver.Apply(eased + offset);
        } else if constexpr (!std::is_same_v<D, std::monostate>) {
            driver.Apply(eased);
        }
    });
}

void TweenManager::Fire(TweenNode& node, CallbackKind kind) {
    TweenCallbacks* callbacks = node.callbacks.get();
    if (!callbacks || !callbacks->slots[kind])
        return;
    const auto bit = static_cast<std::uint8_t>(1u << kind);
    // A kind already running (called again from inside itself) is not
    // re-entered.
    if (callbacks->running & bit)
        return;
    callbacks->running |= bit;
    Invoke(callbacks->slots[kind]);
    callbacks->running &= static_cast<std::uint8_t>(~bit);
    if (callbacks->replaced & bit) {
        callbacks->slots[kind] = std::move(callbacks->replacements[kind]);
        callbacks->replacements[kind] = nullptr;
        callbacks->replaced &= static_cast<std::uint8_t>(~bit);
    }
}

void TweenManager::Invoke(const TweenCallback& callback) {
    try {
        callback();
    } catch (const std::exception& error) {
        Report(std::string("a tween callback threw: ") + error.what());
    } catch (...) {
        Report("a tween callback threw");
    }
}

void TweenManager::Move(TweenNode& node, TweenNode& root, double from, double to, bool forward, bool fire,
                        bool includeFrom) {
    const std::uint32_t stamp = root.stamp;
    if (&node == &root)
        node.departing = false;
    if (!node.captured && !node.isSequence)
        Capture(node);
    const bool wasComplete = node.complete;
    if (forward && !node.started) {
        node.started = true;
        if (fire)
            Fire(node, kOnStart);
        if (Interrupted(root, stamp))
            return;
    }
    if (!forward)
        node.complete = false;

    const double full = FullDuration(node);
    const double d = node.duration;
    if (node.isSequence) {
        MoveSequence(node, root, from, to, forward, fire, includeFrom);
        if (Interrupted(root, stamp))
            return;
    } else {
        node.elapsed = to;
        if (fire && d > 0.0 && node.loops != 1 && node.callbacks && node.callbacks->Has(kOnStepComplete)) {
            const double lastInterior = node.loops < 0 ? kInfinity : static_cast<double>(node.loops - 1);
            double first;
            double last;
            if (forward) {
                first = std::floor(from / d) + 1.0;
                last = std::min(std::floor(to / d), lastInterior);
            } else {
                first = std::max(std::ceil(to / d), 1.0);
                last = std::min(std::ceil(from / d) - 1.0, lastInterior);
            }
            for (double k = first; k <= last; k += 1.0) {
                Fire(node, kOnStepComplete);
                if (Interrupted(root, stamp))
                    return;
            }
        }
        Render(node, to, forward);
        if (fire)
            Fire(node, kOnUpdate);
        if (Interrupted(root, stamp))
            return;
    }

    if (forward && to >= full && !wasComplete) {
        node.complete = true;
        if (&node == &root)
            node.departing = true;
        if (fire) {
            Fire(node, kOnStepComplete);
            if (Interrupted(root, stamp))
                return;
            Fire(node, kOnComplete);
            if (Interrupted(root, stamp))
                return;
        }
    } else if (!forward && to <= 0.0 && (from > 0.0 || (full <= 0.0 && wasComplete))) {
        node.started = false;
        if (&node == &root)
            node.departing = true;
        if (fire)
            Fire(node, kOnRewind);
    }
}

void TweenManager::MoveSequence(TweenNode& node, TweenNode& root, double from, double to, bool forward,
                                bool fire, bool includeFrom) {
    const std::uint32_t stamp = root.stamp;
    node.elapsed = to;
    const double d = node.duration;
    if (d <= 0.0) {
        // Everything sits at time 0: forwards it all completes, backwards it
        // all goes back to the start.
        Walk(node, root, 0.0, 0.0, forward, fire, true);
        return;
    }
    const bool yoyo = node.loopType == LoopType::Yoyo;
    const double lastLoop = node.loops < 0 ? kInfinity : static_cast<double>(node.loops - 1);
    // The loop under way is counted here rather than worked out again from
    // the time, so that rounding at a loop boundary cannot stall the walk.
    double loop = std::clamp(forward ? std::floor(from / d) : std::ceil(from / d) - 1.0, 0.0, lastLoop);
    // A time right on a boundary belongs to the loop the move enters; the
    // tests use the same products as the walk below.
    if (forward) {
        if (loop > 0.0 && from < loop * d)
            loop -= 1.0;
        if (loop < lastLoop && from >= loop * d + d)
            loop += 1.0;
    } else {
        if (loop < lastLoop && from > loop * d + d)
            loop += 1.0;
        if (loop > 0.0 && from <= loop * d)
            loop -= 1.0;
    }
    bool include = includeFrom;
    double cursor = from;
    while (forward ? cursor < to : cursor > to) {
        const double loopStart = loop * d;
        const double segmentEnd = forward ? std::min(to, loopStart + d) : std::max(to, loopStart);
        const bool reversed = yoyo && std::fmod(loop, 2.0) == 1.0;
        double localFrom = std::clamp(cursor - loopStart, 0.0, d);
        double localTo = std::clamp(segmentEnd - loopStart, 0.0, d);
        if (reversed) {
            localFrom = d - localFrom;
            localTo = d - localTo;
        }
        if (std::abs(node.sequenceLocal - localFrom) > kEndTolerance) {
            // A restart loop begins: the children go back without callbacks.
            Walk(node, root, node.sequenceLocal, localFrom, localFrom > node.sequenceLocal, false, true);
            if (Interrupted(root, stamp))
                return;
            include = true;
        }
        Walk(node, root, localFrom, localTo, forward != reversed, fire, include);
        if (Interrupted(root, stamp))
            return;
        cursor = segmentEnd;
        const bool atBoundary =
            forward ? segmentEnd >= loopStart + d && loop < lastLoop : segmentEnd <= loopStart && loop > 0.0;
        if (!atBoundary)
            break;
        if (fire)
            Fire(node, kOnStepComplete);
        if (Interrupted(root, stamp))
            return;
        include = false;
        loop += forward ? 1.0 : -1.0;
    }
}

void TweenManager::Walk(TweenNode& sequence, TweenNode& root, double from, double to, bool forward, bool fire,
                        bool includeFrom) {
    const std::uint32_t stamp = root.stamp;
    const std::size_t count = sequence.items.size();
    for (std::size_t n = 0; n < count; ++n) {
        SequenceItem& item = sequence.items[forward ? n : count - 1 - n];
        if (item.child == kNoNode) {
            const double at = item.start;
            const bool inside = forward ? ((at > from || (includeFrom && at == from)) && at <= to)
                                        : ((at < from || (includeFrom && at == from)) && at >= to);
            if (inside && fire && item.callback) {
                TweenCallback running = std::move(item.callback);
                item.callback = nullptr;
                Invoke(running);
                if (!item.callback)
                    item.callback = std::move(running);
                if (Interrupted(root, stamp))
                    return;
            }
            continue;
        }
        TweenNode& child = NodeAt(item.child);
        if (!child.LinkAlive())
            continue;
        if (!child.LinkAlive())
            continue;
        const double childStart = item.start + child.delay;
        const double childLength = item.length - child.delay;
        const double oldLocal = std::clamp(from - childStart, 0.0, childLength);
        const double newLocal = std::clamp(to - childStart, 0.0, childLength);
        bool touched = oldLocal != newLocal;
        bool childInclude;
        if (forward) {
            childInclude = from < childStart || (includeFrom && from == childStart);
            if (childLength <= 0.0)
                touched = childInclude && childStart <= to;
        } else {
            const double childEnd = childStart + childLength;
            childInclude = from > childEnd || (includeFrom && from == childEnd);
            if (childLength <= 0.0)
                touched = childInclude && childEnd >= to;
        }
        if (!touched)
            continue;
        Move(child, root, oldLocal, newLocal, forward, fire, childInclude);
        if (Interrupted(root, stamp))
            return;
    }
    sequence.sequenceLocal = to;
}

// ---------------------------------------------------------------- control

void TweenManager::DoPlay(TweenNode& node) {
    node.fastValid = false;
    if (node.backwards ? node.elapsed <= 0.0 : node.complete)
        return;
    if (!node.playing) {
        node.playing = true;
        node.playPending = true;
    }
}

void TweenManager::DoPause(TweenNode& node) {
    node.fastValid = false;
    node.playing = false;
    node.playPending = false;
}

void TweenManager::DoPlayDirection(TweenNode& node, bool backwards) {
    node.fastValid = false;
    if (node.backwards != backwards) {
        node.backwards = backwards;
        const bool atBoundary = backwards ? node.complete : node.elapsed <= 0.0;
        node.departing = atBoundary;
    }
    DoPlay(node);
}

bool TweenManager::ResetToStart(TweenNode& node, bool includeDelay) {
    node.fastValid = false;
    ++node.stamp;
    if (node.elapsed > 0.0 && (node.captured || node.isSequence)) {
        Guarded(node, [&] { Move(node, node, node.elapsed, 0.0, false, false, true); });
        if (!node.alive)
            return false;
    }
    node.elapsed = 0.0;
    node.complete = false;
    node.started = false;
    node.backwards = false;
    node.departing = true;
    node.delayElapsed = includeDelay ? 0.0f : node.delay;
    return true;
}

void TweenManager::DoRestart(TweenNode& node, bool includeDelay) {
    if (!ResetToStart(node, includeDelay))
        return;
    node.playing = true;
    node.playPending = true;
}

void TweenManager::DoRewind(TweenNode& node, bool includeDelay) {
    const bool moved = node.elapsed > 0.0 || node.complete;
    if (!ResetToStart(node, includeDelay))
        return;
    node.playing = false;
    node.playPending = false;
    if (moved)
        Fire(node, kOnRewind);
}

void TweenManager::DoGoto(TweenNode& node, double time, bool andPlay) {
    node.fastValid = false;
    ++node.stamp;
    const std::uint32_t stamp = node.stamp;
    Guarded(node, [&] {
        StartRun(node);
        const double full = FullDuration(node);
        const double to = std::clamp(time, 0.0, full);
        node.delayElapsed = node.delay;
        if (to != node.elapsed || (full <= 0.0 && !node.complete)) {
            const bool forward = to >= node.elapsed;
            Move(node, node, node.elapsed, to, forward, true, node.departing);
            if (Interrupted(node, stamp))
                return;
            AfterRootMove(node, true);
        }
    });
    if (!node.alive || node.stamp != stamp)
        return;
    if (andPlay) {
        DoPlay(node);
    } else {
        DoPause(node);
    }
}

void TweenManager::DoComplete(TweenNode& node, bool withCallbacks) {
    node.fastValid = false;
    if (node.complete && !node.backwards)
        return;
    ++node.stamp;
    const std::uint32_t stamp = node.stamp;
    Guarded(node, [&] {
        StartRun(node);
        node.backwards = false;
        node.delayElapsed = node.delay;
        double full = FullDuration(node);
        if (!std::isfinite(full)) {
            // Endless loops: finish the loop under way.
            const double d = node.duration;
            full = (std::floor(node.elapsed / d) + 1.0) * d;
            Move(node, node, node.elapsed, full, true, withCallbacks, node.departing);
            if (Interrupted(node, stamp))
                return;
            node.complete = true;
            if (withCallbacks)
                Fire(node, kOnComplete);
            if (Interrupted(node, stamp))
                return;
        } else {
            Move(node, node, node.elapsed, full, true, withCallbacks, node.departing);
            if (Interrupted(node, stamp))
                return;
        }
        AfterRootMove(node, withCallbacks);
    });
}

void TweenManager::DoKill(TweenNode& node, bool complete, bool fireKill) {
    node.fastValid = false;
    if (!node.alive)
        return;
    if (complete) {
        DoComplete(node, true);
        if (!node.alive)
            return;
    }
    node.alive = false;
    ++node.generation;
    ++node.stamp;
    // The children go with their sequence, without callbacks.
    for (const SequenceItem& item : node.items) {
        if (item.child == kNoNode)
            continue;
        TweenNode& child = NodeAt(item.child);
        if (child.alive)
            DoKill(child, false, false);
    }
    graveyard_.push_back(node.self);
    purgeNeeded_ = true;
    if (fireKill)
        Fire(node, kOnKill);
}

int TweenManager::ForTarget(const void* target, const std::function<void(TweenNode&)>& action) {
    int count = 0;
    for (std::vector<std::uint32_t>* list : {&active_, &pending_}) {
        const std::size_t size = list->size();
        for (std::size_t i = 0; i < size; ++i) {
            TweenNode& node = NodeAt((*list)[i]);
            if (!node.alive || node.parent != kNoNode || node.target != target)
                continue;
            if (!node.LinkAlive()) {
                DoKill(node, false, false);
                continue;
            }
            action(node);
            ++count;
        }
    }
    return count;
}

int TweenManager::Kill(const void* target, bool complete) {
    return ForTarget(target, [&](TweenNode& node) { DoKill(node, complete); });
}
int TweenManager::Complete(const void* target, bool withCallbacks) {
    return ForTarget(target, [&](TweenNode& node) { DoComplete(node, withCallbacks); });
}
int TweenManager::Play(const void* target) {
    return ForTarget(target, [&](TweenNode& node) { DoPlay(node); });
}
int TweenManager::Pause(const void* target) {
    return ForTarget(target, [&](TweenNode& node) { DoPause(node); });
}
int TweenManager::PlayForward(const void* target) {
    return ForTarget(target, [&](TweenNode& node) { DoPlayDirection(node, false); });
}
int TweenManager::PlayBackwards(const void* target) {
    return ForTarget(target, [&](TweenNode& node) { DoPlayDirection(node, true); });
}
int TweenManager::Restart(const void* target, bool includeDelay) {
    return ForTarget(target, [&](TweenNode& node) { DoRestart(node, includeDelay); });
}
int TweenManager::Rewind(const void* target, bool includeDelay) {
    return ForTarget(target, [&](TweenNode& node) { DoRewind(node, includeDelay); });
}
int TweenManager::Goto(const void* target, float time, bool andPlay) {
    return ForTarget(target, [&](TweenNode& node) { DoGoto(node, time, andPlay); });
}
int TweenManager::KillAll(bool complete) {
    int count = 0;
    for (std::vector<std::uint32_t>* list : {&active_, &pending_}) {
        const std::size_t size = list->size();
        for (std::size_t i = 0; i < size; ++i) {
            TweenNode& node = NodeAt((*list)[i]);
            if (!node.alive || node.parent != kNoNode)
                continue;
            DoKill(node, complete && node.LinkAlive(), node.LinkAlive());
            ++count;
        }
    }
    return count;
}

bool TweenManager::IsTweening(const void* target) const {
    for (const std::vector<std::uint32_t>* list : {&active_, &pending_}) {
        for (const std::uint32_t index : *list) {
            const TweenNode& node = NodeAt(index);
            if (node.alive && node.parent == kNoNode && node.target == target && node.LinkAlive())
                return true;
        }
    }
    return false;
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (const std::vector<std::uint32_t>* list : {&active_, &pending_}) {
        for (const std::uint32_t index : *list) {
            const TweenNode& node = NodeAt(index);
            if (node.alive && node.parent == kNoNode && node.LinkAlive())
                ++count;
        }
    }
    return count;
}

// ---------------------------------------------------------------- sequences

void TweenManager::AddToSequence(const Sequence& sequence, Placement placement, double time,
                                 const Tween* child, TweenCallback callback, double interval) {
    TweenNode* owner = Resolve(sequence);
    if (!owner || !owner->isSequence) {
        Report("adding to a sequence refused: the sequence is gone");
        return;
    }
    for (const TweenNode* up = owner;; up = &NodeAt(up->parent)) {
        if (up->locked || up->started) {
            Report("adding to a sequence refused: the sequence has already started");
            return;
        }
        if (up->parent == kNoNode)
            break;
    }
    SequenceItem item;
    item.callback = std::move(callback);
    item.length = std::max(0.0, interval);
    if (child) {
        TweenNode* node = Resolve(*child);
        if (!node) {
            Report("adding to a sequence refused: the tween is gone");
            return;
        }
        if (node == owner || node->parent != kNoNode || node->started || node->elapsed > 0.0) {
            Report("adding to a sequence refused: the tween is the sequence itself, already in a sequence or "
                   "started");
            return;
        }
        for (std::uint32_t up = owner->parent; up != kNoNode; up = NodeAt(up).parent) {
            if (up == node->self) {
                Report("adding to a sequence refused: a sequence cannot hold its own parent");
                return;
            }
        }
        if (node->loops < 0) {
            Report("endless loops inside a sequence play once");
            node->loops = 1;
        }
        if (node->speedBased) {
            Report("a speed-based tween inside a sequence takes its speed as its duration");
            node->speedBased = false;
        }
        node->parent = owner->self;
        purgeNeeded_ = true;
        node->playing = true;
        node->playPending = false;
        item.child = node->self;
        item.length = ItemLength(*node);
    }
    const double length = item.length;
    switch (placement) {
    case Placement::Append:
        item.start = owner->duration;
        break;
    case Placement::Join:
        item.start = owner->lastAppendStart;
        break;
    case Placement::Insert:
        item.start = std::isfinite(time) ? std::max(0.0, time) : 0.0;
        break;
    case Placement::Prepend:
        for (SequenceItem& existing : owner->items)
            existing.start += length;
        owner->SetDuration(owner->duration + static_cast<float>(length));
        item.start = 0.0;
        break;
    }
    owner->lastAppendStart = item.start;
    owner->SetDuration(std::max(owner->duration, static_cast<float>(item.start + length)));
    // An interval only moves the end; it needs no entry.
    if (item.child == kNoNode && !item.callback)
        return;
    if (item.child == kNoNode)
        item.length = 0.0;
    const auto at =
        std::upper_bound(owner->items.begin(), owner->items.end(), item.start,
                         [](double start, const SequenceItem& entry) { return start < entry.start; });
    owner->items.insert(at, std::move(item));
}

} // namespace engine::tween
