#pragma once

#include <cstring>
#include <functional>
#include <utility>

namespace Ostrel::Common {

template <typename Signature>
class Delegate;

// A bound function: a method on a target object, or a free function. Two
// delegates are equal when they name the same function on the same target,
// which is what lets a callback list remove the entry a subscriber added.
// Trivially copyable; calling one never allocates.
template <typename... Args>
class Delegate<void(Args...)> {
public:
    Delegate() = default;

    Delegate(void (*function)(Args...)) // NOLINT: implicit, like a function pointer
        : _thunk(function != nullptr ? &CallFunction : nullptr) {
        std::memcpy(_storage, &function, sizeof function);
    }

    template <typename Target>
    Delegate(Target* target, void (Target::*method)(Args...))
        : _target(target)
        , _thunk(target != nullptr && method != nullptr ? &CallMethod<Target, decltype(method)> : nullptr) {
        static_assert(sizeof method <= kStorageSize, "method pointer does not fit");
        std::memcpy(_storage, &method, sizeof method);
    }

    template <typename Target>
    Delegate(const Target* target, void (Target::*method)(Args...) const)
        : _target(const_cast<Target*>(target))
        , _thunk(target != nullptr && method != nullptr ? &CallConstMethod<Target, decltype(method)>
                                                        : nullptr) {
        static_assert(sizeof method <= kStorageSize, "method pointer does not fit");
        std::memcpy(_storage, &method, sizeof method);
    }

    // Calling an empty delegate throws std::bad_function_call.
    void operator()(Args... args) const {
        if (_thunk == nullptr) {
            throw std::bad_function_call();
        }
        _thunk(*this, std::forward<Args>(args)...);
    }

    explicit operator bool() const { return _thunk != nullptr; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a._target == b._target && a._thunk == b._thunk &&
               std::memcmp(a._storage, b._storage, kStorageSize) == 0;
    }

private:
    static constexpr std::size_t kStorageSize = 2 * sizeof(void*);
    using Thunk = void (*)(const Delegate&, Args...);

    static void CallFunction(const Delegate& self, Args... args) {
        void (*function)(Args...) = nullptr;
        std::memcpy(&function, self._storage, sizeof function);
        function(std::forward<Args>(args)...);
    }

    template <typename Target, typename Method>
    static void CallMethod(const Delegate& self, Args... args) {
        Method method;
        std::memcpy(&method, self._storage, sizeof method);
        (static_cast<Target*>(self._target)->*method)(std::forward<Args>(args)...);
    }

    template <typename Target, typename Method>
    static void CallConstMethod(const Delegate& self, Args... args) {
        Method method;
        std::memcpy(&method, self._storage, sizeof method);
        (static_cast<const Target*>(self._target)->*method)(std::forward<Args>(args)...);
    }

    void* _target = nullptr;
    Thunk _thunk = nullptr;
    alignas(void*) unsigned char _storage[kStorageSize] = {};
};

} // namespace Ostrel::Common
