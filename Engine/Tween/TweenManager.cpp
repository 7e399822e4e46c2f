/*
 * Hands out node slots by index and takes them back through a free list threaded through the nodes
 * themselves. A handle holds an index and a generation, and Resolve accepts it only while its
 * generation matches the node's. A killed node waits in the graveyard and rejoins the free list
 * only when that is released. Its index must have left the active and pending lists before the
 * slot is reused, or the new tween would be listed twice.
 */
#include "Engine/Tween/Internal/TweenManagerInternal.h"

#include <algorithm>
#include <cstdio>

// The manager's slot storage: pooled nodes, handles, the lists of live
// tweens and the error and random sources.

namespace engine::tween {

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    // Nothing is called back while the manager goes away.
    for (auto& block : blocks_) {
        for (TweenNode& node : block->nodes)
            node.alive = false;
    }
}

void TweenManager::AddBlock() {
    const auto base = static_cast<std::uint32_t>(blocks_.size() * kBlockSize);
    blocks_.push_back(std::make_unique<Block>());
    // Counting down leaves the lowest index on top, so the first block hands out 0, then 1, and so
    // on up to 255.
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
    // The reset below wipes the whole node, so the generation is carried over; otherwise an old
    // handle could match the slot's next tween.
    const std::uint32_t generation = node.generation;
    node = TweenNode{};
    node.generation = generation;
    node.self = index;
    node.alive = true;
    return index;
}

void TweenManager::Reserve(std::size_t count) {
    // Slots come in whole blocks of 256, so a count of 300 gives 512.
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
    // The shift keeps the top 24 bits, which a float holds exactly, so the result runs from 0 up
    // to but not including 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
}

void TweenManager::Purge(std::vector<std::uint32_t>& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](std::uint32_t index) {
                                  const TweenNode& node = NodeAt(index);
                                  // A node with a parent is moved by its sequence, so it no longer
                                  // belongs among the roots.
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

} // namespace engine::tween
