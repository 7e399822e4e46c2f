// Elements kept highest priority first; equal priorities keep the order they
// were queued in.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Ostrel {

// NOLINTBEGIN(readability-identifier-naming): the priorities' names are the design's
struct PriorityQueueLevels {
    static constexpr int VeryHighPriority = 1000;
    static constexpr int HighPriority = 500;
    static constexpr int MediumPriority = 0;
    static constexpr int LowPriority = -500;
    static constexpr int VeryLowPriority = -1000;
};
// NOLINTEND(readability-identifier-naming)

// TElement has GetPriority() returning an int.
template <class TElement>
class PriorityQueue {
public:
    using Element = std::shared_ptr<TElement>;

    PriorityQueue() = default;
    PriorityQueue(const PriorityQueue&) = delete;
    PriorityQueue& operator=(const PriorityQueue&) = delete;

    void Enqueue(Element element) {
        _elements.push_back(std::move(element));
        std::stable_sort(_elements.begin(), _elements.end(), [](const Element& a, const Element& b) {
            return a->GetPriority() > b->GetPriority();
        });
    }

    // Both need a queued element; an empty queue is a caller's error, reported
    // by name instead of reading past the list.
    Element Dequeue() {
        Element first = Peek();
        _elements.erase(_elements.begin());
        return first;
    }
    const Element& Peek() const {
        if (_elements.empty())
            throw std::out_of_range("PriorityQueue: Dequeue or Peek on an empty queue");
        return _elements.front();
    }

    void Remove(const Element& element) {
        auto found = std::find(_elements.begin(), _elements.end(), element);
        if (found != _elements.end())
            _elements.erase(found);
    }

    std::size_t Count() const { return _elements.size(); }
    void Clear() { _elements.clear(); }
    const std::vector<Element>& GetReadOnlyListOfElements() const { return _elements; }

private:
    std::vector<Element> _elements;
};

} // namespace Ostrel
