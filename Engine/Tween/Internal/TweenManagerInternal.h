#pragma once

// What the manager's source files share: slot storage, the timeline
// constants and the small members every part of the update calls. Kept
// inline so that splitting the manager into files costs the hot loop no
// calls. Internal to the tweening module.

#include "Engine/Tween/Internal/TweenNode.h"
#include "Engine/Tween/TweenManager.h"

#include <exception>
#include <limits>
#include <string>

namespace engine::tween {

namespace detail {

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Frame deltas carry rounding; a time this close to a boundary is on it.
inline constexpr double kEndTolerance = 1e-5;

inline float EaseProgress(const TweenNode& node, float t) {
    if (node.ease == Ease::Custom)
        return node.curve ? node.curve->Evaluate(t) : t;
    return EvaluateEase(node.ease, t, node.overshoot, node.period);
}

} // namespace detail

struct TweenManager::Block {
    std::array<TweenNode, kBlockSize> nodes;
};

inline TweenNode& TweenManager::NodeAt(std::uint32_t index) const {
    return blocks_[index >> kBlockBits]->nodes[index & (kBlockSize - 1)];
}

inline bool TweenManager::Interrupted(const TweenNode& root, std::uint32_t stamp) {
    return !root.alive || root.stamp != stamp;
}

inline double TweenManager::FullDuration(const TweenNode& node) const {
    if (node.loops < 0)
        return node.duration > 0.0f ? detail::kInfinity : 0.0;
    return static_cast<double>(node.duration) * node.loops;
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

inline void TweenManager::Fire(TweenNode& node, CallbackKind kind) {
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

} // namespace engine::tween
