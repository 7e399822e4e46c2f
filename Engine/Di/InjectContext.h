#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class DiContainer;

template <typename T>
class Lazy;

// What an injection method or a factory sees: the container that injects it
// and the class being injected (the consumer, which bindings made "for one
// consumer" are matched against).
class InjectContext {
public:
    InjectContext(DiContainer& container, std::type_index consumer)
        : container_(&container)
        , consumer_(consumer) {}

    // The one matching object; a missing or ambiguous binding throws DiError.
    template <typename T>
    T& Resolve(std::string_view id = {}) const;
    // The matching object, or null when nothing is bound.
    template <typename T>
    T* TryResolve(std::string_view id = {}) const;
    template <typename T>
    std::shared_ptr<T> ResolveShared(std::string_view id = {}) const;
    // Every matching object: the outermost container's bindings first, each
    // container's in binding order.
    template <typename T>
    std::vector<T*> ResolveAll(std::string_view id = {}) const;
    // A handle that resolves on first use.
    template <typename T>
    Lazy<T> ResolveLazy(std::string_view id = {}) const;

    DiContainer& container() const { return *container_; }
    std::type_index consumer() const { return consumer_; }

private:
    DiContainer* container_;
    std::type_index consumer_;
};

// A dependency resolved on first use, for objects that need something that
// is bound later than they are made, or that is expensive and rarely used.
// Using it after its container is gone throws DiError.
template <typename T>
class Lazy {
public:
    Lazy() = default;
    Lazy(std::weak_ptr<DiContainer> container, std::string id, std::type_index consumer)
        : container_(std::move(container))
        , id_(std::move(id))
        , consumer_(consumer) {}

    T& Get();
    T* operator->() { return &Get(); }
    T& operator*() { return Get(); }
    bool IsResolved() const { return value_ != nullptr; }

private:
    std::weak_ptr<DiContainer> container_;
    std::string id_;
    std::type_index consumer_ = typeid(void);
    std::shared_ptr<T> value_;
};

} // namespace engine
