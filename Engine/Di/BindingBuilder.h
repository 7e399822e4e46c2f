#pragma once

#include "Engine/Di/DiError.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Di/Internal/Binding.h"

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

namespace engine {

class DiContainer;

// Fluent description of one binding statement, returned by
// `DiContainer::Bind<Contracts...>()`:
//
//   c.Bind<IStorageService, IDeviceStorageService>().To<DevicePrefsStorage>().AsSingle().NonLazy();
//   c.Bind<IStorageProvider>().WithId("LocalStorageProvider").To<FileStorageProvider>().AsCached();
//   c.Bind<Contexts>().FromInstance(contexts);
//   c.Bind<Drawers>().FromInstance(list).WhenInjectedInto<ConfigEditor>();
//
// Without `To` or `From...` a single contract is its own concrete class.
// The default scope is transient.
template <typename... Contracts>
class BindingBuilder {
public:
    BindingBuilder(DiContainer& container, detail::Binding& binding)
        : container_(&container)
        , binding_(&binding) {
        if constexpr (sizeof...(Contracts) == 1) {
            using Only = std::tuple_element_t<0, std::tuple<Contracts...>>;
            if constexpr (std::is_class_v<Only> && !std::is_abstract_v<Only> &&
                          (std::is_default_constructible_v<Only> ||
                           std::is_constructible_v<Only, InjectContext&>))
                To<Only>();
        }
    }

    // Serve the contracts with a new object of C, made by the container: C is
    // constructed from the InjectContext when it can be, else default-constructed
    // and then injected through its injection method.
    template <typename C>
    BindingBuilder& To() {
        SetConcrete<C>();
        binding_->create = [](InjectContext& context) -> detail::ErasedPtr {
            return MakeInjected<C>(context);
        };
        return *this;
    }

    // Serve the contracts with an object made by `factory(InjectContext&)`,
    // which returns a std::shared_ptr to a concrete class.
    template <typename F>
    BindingBuilder& FromMethod(F factory) {
        using Result = std::invoke_result_t<F&, InjectContext&>;
        using C = typename Result::element_type;
        SetConcrete<C>();
        binding_->create = [factory =
                                std::move(factory)](InjectContext& context) mutable -> detail::ErasedPtr {
            return std::shared_ptr<C>(factory(context));
        };
        return *this;
    }

    // The given object is the binding; the container shares its ownership.
    template <typename C>
    BindingBuilder& FromInstance(std::shared_ptr<C> instance) {
        if (!instance)
            throw DiError("FromInstance given a null object for " + ContractNames());
        SetConcrete<C>();
        binding_->scope = detail::Scope::Instance;
        binding_->cached = std::move(instance);
        binding_->create = nullptr;
        return *this;
    }

    // The given object is the binding; it is not owned, and its owner keeps it
    // alive for as long as the container can hand it out.
    template <typename C>
    BindingBuilder& FromInstance(C& instance) {
        return FromInstance(std::shared_ptr<C>(std::shared_ptr<void>(), &instance));
    }

    // One object per container for the concrete class, shared by every
    // binding of that class in the container; made at the first request.
    BindingBuilder& AsSingle() { return SetScope(detail::Scope::Single); }
    // One object for this binding statement, shared by its contracts.
    BindingBuilder& AsCached() { return SetScope(detail::Scope::Cached); }
    // A new object at every request.
    BindingBuilder& AsTransient() { return SetScope(detail::Scope::Transient); }
    // Made when the container is built instead of at the first request.
    BindingBuilder& NonLazy() {
        binding_->nonLazy = true;
        return *this;
    }
    // Found only by resolves that ask for this id.
    BindingBuilder& WithId(std::string id) {
        binding_->id = std::move(id);
        return *this;
    }
    // Visible only when the object being injected is a Consumer.
    template <typename Consumer>
    BindingBuilder& WhenInjectedInto() {
        binding_->consumer = std::type_index(typeid(Consumer));
        return *this;
    }

private:
    template <typename C>
    static detail::ErasedPtr MakeInjected(InjectContext& context);

    template <typename C>
    void SetConcrete() {
        static_assert((std::derived_from<C, Contracts> && ...),
                      "the concrete class must derive from every contract");
        binding_->concrete = std::type_index(typeid(C));
        binding_->casters = {&detail::CastToContract<C, Contracts>...};
        if constexpr (std::derived_from<C, IInitializable>)
            binding_->asInitializable = [](const detail::ErasedPtr& p) -> IInitializable* {
                return static_cast<C*>(p.get());
            };
        else
            binding_->asInitializable = nullptr;
    }

    BindingBuilder& SetScope(detail::Scope scope) {
        if (binding_->scope != detail::Scope::Instance)
            binding_->scope = scope;
        return *this;
    }

    std::string ContractNames() const {
        std::string names;
        ((names += (names.empty() ? "" : ", ") + TypeName(typeid(Contracts))), ...);
        return names;
    }

    DiContainer* container_;
    detail::Binding* binding_;
};

} // namespace engine
