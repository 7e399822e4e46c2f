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
        : thunk_(function != nullptr ? &CallFunction : nullptr) {
        std::memcpy(storage_, &function, sizeof function);
    }

    template <typename Target>
    Delegate(Target* target, void (Target::*method)(Args...))
        : target_(target)
        , thunk_(target != nullptr && method != nullptr ? &CallMethod<Target, decltype(method)> : nullptr) {
        static_assert(sizeof method <= kStorageSize, "method pointer does not fit");
        std::memcpy(storage_, &method, sizeof method);
    }

    template <typename Target>
    Delegate(const Target* target, void (Target::*method)(Args...) const)
        : target_(const_cast<Target*>(target))
        , thunk_(target != nullptr && method != nullptr ? &CallConstMethod<Target, decltype(method)>
                                                        : nullptr) {
        static_assert(sizeof method <= kStorageSize, "method pointer does not fit");
        std::memcpy(storage_, &method, sizeof method);
    }

    // Calling an empty delegate throws std::bad_function_call.
    void operator()(Args... args) const {
        if (thunk_ == nullptr) {
            throw std::bad_function_call();
        }
        thunk_(*this, std::forward<Args>(args)...);
    }

    explicit operator bool() const { return thunk_ != nullptr; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.target_ == b.target_ && a.thunk_ == b.thunk_ &&
               std::memcmp(a.storage_, b.storage_, kStorageSize) == 0;
    }

private:
    static constexpr std::size_t kStorageSize = 2 * sizeof(void*);
    using Thunk = void (*)(const Delegate&, Args...);

    static void CallFunction(const Delegate& self, Args... args) {
        void (*function)(Args...) = nullptr;
        std::memcpy(&function, self.storage_, sizeof function);
        function(std::forward<Args>(args)...);
    }

    template <typename Target, typename Method>
    static void CallMethod(const Delegate& self, Args... args) {
        Method method;
        std::memcpy(&method, self.storage_, sizeof method);
        (static_cast<Target*>(self.target_)->*method)(std::forward<Args>(args)...);
    }

    template <typename Target, typename Method>
    static void CallConstMethod(const Delegate& self, Args... args) {
        Method method;
        std::memcpy(&method, self.storage_, sizeof method);
        (static_cast<const Target*>(self.target_)->*method)(std::forward<Args>(args)...);
    }

    void* target_ = nullptr;
    Thunk thunk_ = nullptr;
    alignas(void*) unsigned char storage_[kStorageSize] = {};
};

} // namespace Ostrel::Common
