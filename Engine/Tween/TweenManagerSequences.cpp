/*
 * Turns each addition into an entry with a start and a length, kept sorted by start, and stretches
 * the sequence to cover it. Refusals come before anything is changed, so a refused call leaves
 * both the sequence and the tween as they were. Once accepted, a tween belongs to its sequence and
 * is moved only through it. Its length is fixed at that moment.
 */
#include "Engine/Tween/Internal/TweenManagerInternal.h"

#include <algorithm>
#include <cmath>

// Placing tweens, intervals and callbacks on a sequence's timeline.

namespace engine::tween {

void TweenManager::AddToSequence(const Sequence& sequence, Placement placement, double time,
                                 const Tween* child, TweenCallback callback, double interval) {
    TweenNode* owner = Resolve(sequence);
    if (!owner || !owner->isSequence) {
        Report("adding to a sequence refused: the sequence is gone");
        return;
    }
    // The parents are checked too, since a nested sequence is already running once an outer one
    // has started.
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
        // Putting an ancestor inside its own descendant would make a cycle, and walks up or down
        // the tree would never end.
        for (std::uint32_t up = owner->parent; up != kNoNode; up = NodeAt(up).parent) {
            if (up == node->self) {
                Report("adding to a sequence refused: a sequence cannot hold its own parent");
                return;
            }
        }
        // An entry needs a finite length, or everything appended after it would have no start.
        if (node->loops < 0) {
            Report("endless loops inside a sequence play once");
            node->loops = 1;
        }
        if (node->speedBased) {
            Report("a speed-based tween inside a sequence takes its speed as its duration");
            node->speedBased = false;
        }
        node->parent = owner->self;
        // The tween is still listed as a root, so the lists need purging.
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
        // After appending 2 seconds and then 1 second, the mark is at 2. Joining 4 seconds starts
        // there too and extends the sequence from 3 to 6.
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
    // Every placement moves the mark, so a join after an insert starts together with the inserted
    // entry.
    owner->lastAppendStart = item.start;
    owner->SetDuration(std::max(owner->duration, static_cast<float>(item.start + length)));
    // An interval only moves the end; it needs no entry.
    if (item.child == kNoNode && !item.callback)
        return;
    if (item.child == kNoNode)
        item.length = 0.0;
    // Searching for the first later start puts an entry behind those with the same start, so equal
    // times run in the order added.
    const auto at =
        std::upper_bound(owner->items.begin(), owner->items.end(), item.start,
                         [](double start, const SequenceItem& entry) { return start < entry.start; });
    owner->items.insert(at, std::move(item));
}

} // namespace engine::tween
