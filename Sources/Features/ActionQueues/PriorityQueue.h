// A queue ordered by priority; the action queues give it its operations.
#pragma once

namespace Ostrel {

template <class TElement>
class PriorityQueue {
public:
    PriorityQueue() = default;
    PriorityQueue(const PriorityQueue&) = delete;
    PriorityQueue& operator=(const PriorityQueue&) = delete;
};

} // namespace Ostrel
