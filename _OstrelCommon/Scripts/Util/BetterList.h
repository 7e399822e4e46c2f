#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Ostrel::Common {

// A growable array with direct access to its buffer. The buffer is made at
// the first addition (32 elements) and doubles when full; `size` elements of
// it are in use. `ToArray` trims the buffer to the size and hands out that
// very buffer: the caller shares it with the list, and it stays valid after
// the list grows into a new one.
template <typename T>
class BetterList {
public:
    using Buffer = std::shared_ptr<std::vector<T>>;
    // Above 0: `left` sorts after `right`.
    using CompareFunc = std::function<int(const T& left, const T& right)>;

    static constexpr int kFirstCapacity = 32;

    // Walks the elements in use, reading `size` again at every step.
    class Iterator {
    public:
        Iterator(const BetterList* list, int index)
            : _list(list)
            , _index(index) {}
        const T& operator*() const { return (*_list->buffer)[static_cast<std::size_t>(_index)]; }
        Iterator& operator++() {
            ++_index;
            return *this;
        }
        bool operator!=(const Iterator&) const { return _list->buffer && _index < _list->size; }

    private:
        const BetterList* _list;
        int _index;
    };

    Buffer buffer;
    int size = 0;

    int capacity() const { return buffer ? static_cast<int>(buffer->size()) : 0; }

    // Any index inside the buffer, in use or not; beyond it (or without a
    // buffer) std::out_of_range.
    T& operator[](int index) { return (*Checked(index))[static_cast<std::size_t>(index)]; }
    const T& operator[](int index) const { return (*Checked(index))[static_cast<std::size_t>(index)]; }

    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, size); }

    void Add(const T& item) {
        if (!buffer || size == capacity()) {
            AllocateMore();
        }
        (*buffer)[static_cast<std::size_t>(size++)] = item;
    }

    // Inside the list: shifts the rest up. Anywhere else: appends.
    void Insert(int index, const T& item) {
        if (!buffer || size == capacity()) {
            AllocateMore();
        }
        if (index < 0 || index >= size) {
            Add(item);
            return;
        }
        auto& elements = *buffer;
        for (int i = size; i > index; --i) {
            elements[static_cast<std::size_t>(i)] = std::move(elements[static_cast<std::size_t>(i - 1)]);
        }
        elements[static_cast<std::size_t>(index)] = item;
        ++size;
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    int IndexOf(const T& item) const {
        if (!buffer) {
            return -1;
        }
        for (int i = 0; i < size; ++i) {
            if ((*buffer)[static_cast<std::size_t>(i)] == item) {
                return i;
            }
        }
        return -1;
    }

    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index < 0) {
            return false;
        }
        RemoveAt(index);
        return true;
    }

    // Nothing for an index outside the list.
    void RemoveAt(int index) {
        if (index < 0 || !buffer || index >= size) {
            return;
        }
        auto& elements = *buffer;
        --size;
        for (int i = index; i < size; ++i) {
            elements[static_cast<std::size_t>(i)] = std::move(elements[static_cast<std::size_t>(i) + 1]);
        }
        elements[static_cast<std::size_t>(size)] = T{};
    }

    // The last element, taken out; T's default value for an empty list.
    T Pop() {
        if (!buffer || size == 0) {
            return T{};
        }
        T& slot = (*buffer)[static_cast<std::size_t>(--size)];
        T item = std::move(slot);
        slot = T{};
        return item;
    }

    // Empties the list; the buffer and its contents stay.
    void Clear() { size = 0; }
    // Empties the list and drops the buffer.
    void Release() {
        size = 0;
        buffer.reset();
    }

    void Trim() {
        if (size <= 0) {
            buffer.reset();
        } else if (size < capacity()) {
            auto trimmed = std::make_shared<std::vector<T>>(buffer->begin(), buffer->begin() + size);
            buffer = std::move(trimmed);
        }
    }

    // The trimmed buffer itself (null for an empty list).
    Buffer ToArray() {
        Trim();
        return buffer;
    }

    // A stable bubble sort that resumes near the first change of each pass.
    void Sort(const CompareFunc& comparer) {
        if (!buffer) {
            return;
        }
        auto& elements = *buffer;
        int start = 0;
        const int max = size - 1;
        bool changed = true;
        while (changed) {
            changed = false;
            for (int i = start; i < max; ++i) {
                auto& left = elements[static_cast<std::size_t>(i)];
                auto& right = elements[static_cast<std::size_t>(i) + 1];
                if (comparer(left, right) > 0) {
                    std::swap(left, right);
                    changed = true;
                } else if (!changed) {
                    start = i == 0 ? 0 : i - 1;
                }
            }
        }
    }

private:
    const Buffer& Checked(int index) const {
        if (!buffer || index < 0 || index >= capacity()) {
            throw std::out_of_range("BetterList index " + std::to_string(index) +
                                    " is outside its buffer of " + std::to_string(capacity()));
        }
        return buffer;
    }

    void AllocateMore() {
        const int newCapacity = buffer ? std::max(kFirstCapacity, capacity() * 2) : kFirstCapacity;
        auto grown = std::make_shared<std::vector<T>>(static_cast<std::size_t>(newCapacity));
        if (buffer && size > 0) {
            std::copy(buffer->begin(), buffer->end(), grown->begin());
        }
        buffer = std::move(grown);
    }
};

} // namespace Ostrel::Common
