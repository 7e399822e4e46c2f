#pragma once

#include "Engine/Di/BindingBuilder.h"
#include "Engine/Di/DiError.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Di/Installer.h"
#include "Engine/Di/Internal/Binding.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A dependency-injection container. Containers are chained: a scene container
// sees its own bindings first, then its parent's (boot), then the root's
// (project). A container is installing from its creation until `Build()`
// starts; objects queued for injection meanwhile are injected by `Build()`,
// which then makes the non-lazy bindings and runs their start-up hooks. An
// object queued while `Build()` runs (by an injection method) is injected at
// once, since installation is over.
class DiContainer : public std::enable_shared_from_this<DiContainer> {
public:
    static std::shared_ptr<DiContainer> Create(std::string name,
                                               std::shared_ptr<DiContainer> parent = nullptr);
    ~DiContainer();
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    const std::string& name() const { return name_; }
    const std::shared_ptr<DiContainer>& parent() const { return parent_; }
    bool isInstalling() const { return installing_; }
    // True once Build() has finished.
    bool isBuilt() const { return built_; }

    // Starts a binding statement; bindings keep the order in which they were made.
    template <typename... Contracts>
    BindingBuilder<Contracts...> Bind();

    // Runs an installer's bindings in this container now.
    void Install(Installer& installer) { installer.InstallBindings(*this); }
    // Creates an installer (kept for the container's life) and runs it now.
    template <typename I, typename... Args>
    I& Install(Args&&... args);

    template <typename T>
    T& Resolve(std::string_view id = {}) {
        return *ResolveShared<T>(id, std::nullopt, Keep::Yes);
    }
    template <typename T>
    T* TryResolve(std::string_view id = {}) {
        return TryResolveFor<T>(id, std::nullopt);
    }
    template <typename T>
    std::shared_ptr<T> ResolveShared(std::string_view id = {}) {
        return ResolveShared<T>(id, std::nullopt, Keep::No);
    }
    template <typename T>
    std::vector<T*> ResolveAll(std::string_view id = {}) {
        return ResolveAllFor<T>(id, std::nullopt);
    }
    template <typename T>
    bool HasBinding(std::string_view id = {}) const;

    // Injects an object now: calls its injection method, if it has one.
    template <typename T>
    void Inject(T& object);
    // Injects now when the container is built; while it is installing, keeps
    // the object and injects it in `Build()` (the object must outlive that).
    template <typename T>
    void QueueForInject(T& object);

    // Ends installation: injects the queued objects in queue order, makes the
    // non-lazy bindings in binding order, then runs the start-up hooks of those
    // that are IInitializable. Building twice is an error.
    void Build();

    // Used by InjectContext and Lazy: resolution on behalf of a consumer.
    enum class Keep { No, Yes };
    template <typename T>
    std::shared_ptr<T> ResolveShared(std::string_view id, std::optional<std::type_index> consumer, Keep keep);
    template <typename T>
    T* TryResolveFor(std::string_view id, std::optional<std::type_index> consumer);
    template <typename T>
    std::vector<T*> ResolveAllFor(std::string_view id, std::optional<std::type_index> consumer);

private:
    DiContainer(std::string name, std::shared_ptr<DiContainer> parent);

    struct Match {
        DiContainer* owner;
        detail::Binding* binding;
        std::size_t contract;
    };

    detail::Binding& AddBinding(std::vector<std::type_index> contracts);
    std::optional<Match> FindOne(std::type_index type, std::string_view id,
                                 std::optional<std::type_index> consumer);
    std::vector<Match> FindAll(std::type_index type, std::string_view id,
                               std::optional<std::type_index> consumer);
    detail::ErasedPtr Instantiate(detail::Binding& binding);
    detail::ErasedPtr Get(const Match& match, Keep keep);
    detail::ErasedPtr GetConcrete(const Match& match, Keep keep);
    [[noreturn]] void ThrowMissing(std::type_index type, std::string_view id,
                                   std::optional<std::type_index> consumer) const;
    std::string ChainDescription() const;

    std::string name_;
    std::shared_ptr<DiContainer> parent_;
    std::vector<std::unique_ptr<detail::Binding>> bindings_;
    std::unordered_map<std::type_index, detail::ErasedPtr> singles_;
    std::vector<detail::ErasedPtr> kept_; // transient objects handed out by reference
    // Cached and single objects in the order their construction finished (an
    // object's dependencies come before it), released in reverse.
    std::vector<detail::ErasedPtr> made_;
    std::vector<std::unique_ptr<Installer>> installers_;
    std::vector<std::function<void()>> injectQueue_;
    bool installing_ = true;
    bool built_ = false;
};

// ---- template definitions ----

template <typename... Contracts>
BindingBuilder<Contracts...> DiContainer::Bind() {
    static_assert(sizeof...(Contracts) > 0, "Bind needs at least one contract");
    return BindingBuilder<Contracts...>(*this, AddBinding({std::type_index(typeid(Contracts))...}));
}

template <typename I, typename... Args>
I& DiContainer::Install(Args&&... args) {
    static_assert(std::derived_from<I, Installer>, "Install<I> needs an Installer");
    auto installer = std::make_unique<I>(std::forward<Args>(args)...);
    I& ref = *installer;
    installers_.push_back(std::move(installer));
    ref.InstallBindings(*this);
    return ref;
}

template <typename T>
std::shared_ptr<T> DiContainer::ResolveShared(std::string_view id, std::optional<std::type_index> consumer,
                                              Keep keep) {
    auto match = FindOne(typeid(T), id, consumer);
    if (!match)
        ThrowMissing(typeid(T), id, consumer);
    return std::static_pointer_cast<T>(Get(*match, keep));
}

template <typename T>
T* DiContainer::TryResolveFor(std::string_view id, std::optional<std::type_index> consumer) {
    auto match = FindOne(typeid(T), id, consumer);
    if (!match)
        return nullptr;
    return static_cast<T*>(Get(*match, Keep::Yes).get());
}

template <typename T>
std::vector<T*> DiContainer::ResolveAllFor(std::string_view id, std::optional<std::type_index> consumer) {
    std::vector<T*> result;
    for (const Match& match : FindAll(typeid(T), id, consumer))
        result.push_back(static_cast<T*>(Get(match, Keep::Yes).get()));
    return result;
}

template <typename T>
bool DiContainer::HasBinding(std::string_view id) const {
    for (const DiContainer* c = this; c; c = c->parent_.get())
        for (const auto& binding : c->bindings_)
            if (binding->Matches(typeid(T), id, std::nullopt))
                return true;
    return false;
}

template <typename T>
void DiContainer::Inject(T& object) {
    InjectContext context(*this, typeid(object));
    if constexpr (HasInjectMethod<T>) {
        object.Inject(context);
    } else if constexpr (std::is_polymorphic_v<T>) {
        if (auto* injectable = dynamic_cast<IInjectable*>(&object))
            injectable->Inject(context);
    }
}

template <typename T>
void DiContainer::QueueForInject(T& object) {
    if (!installing_)
        Inject(object);
    else
        injectQueue_.push_back([this, &object] { Inject(object); });
}

template <typename T>
T& InjectContext::Resolve(std::string_view id) const {
    return *container_->ResolveShared<T>(id, consumer_, DiContainer::Keep::Yes);
}

template <typename T>
T* InjectContext::TryResolve(std::string_view id) const {
    return container_->TryResolveFor<T>(id, consumer_);
}

template <typename T>
std::shared_ptr<T> InjectContext::ResolveShared(std::string_view id) const {
    return container_->ResolveShared<T>(id, consumer_, DiContainer::Keep::No);
}

template <typename T>
std::vector<T*> InjectContext::ResolveAll(std::string_view id) const {
    return container_->ResolveAllFor<T>(id, consumer_);
}

template <typename T>
Lazy<T> InjectContext::ResolveLazy(std::string_view id) const {
    return Lazy<T>(container_->weak_from_this(), std::string(id), consumer_);
}

template <typename T>
T& Lazy<T>::Get() {
    if (!value_) {
        auto container = container_.lock();
        if (!container)
            throw DiError("Lazy " + TypeName(typeid(T)) + " used after its container was destroyed");
        value_ = container->ResolveShared<T>(id_, consumer_, DiContainer::Keep::No);
    }
    return *value_;
}

template <typename... Contracts>
template <typename C>
detail::ErasedPtr BindingBuilder<Contracts...>::MakeInjected(InjectContext& context) {
    if constexpr (std::is_constructible_v<C, InjectContext&>) {
        return std::make_shared<C>(context);
    } else {
        static_assert(
            std::is_default_constructible_v<C>,
            "a class made by the container needs a default constructor or one taking InjectContext&");
        auto object = std::make_shared<C>();
        context.container().Inject(*object);
        return object;
    }
}

} // namespace engine
