/*
 * Finds bindings along a chain of containers, makes the objects behind them and owns the results.
 * A resolve gets a match from FindOne or FindAll, GetConcrete then picks or creates the object by
 * scope, and Get converts the pointer to the requested contract. Creating an object may resolve
 * its dependencies, so these calls nest. Build ends installation and starts the non-lazy objects.
 * The bindings, singles_, made_ and kept_ share ownership, and the destructor empties them in a
 * fixed order.
 */
#include "Engine/Di/DiContainer.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>

namespace engine {

std::string TypeName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

std::shared_ptr<DiContainer> DiContainer::Create(std::string name, std::shared_ptr<DiContainer> parent) {
    // The constructor is private, out of reach for make_shared; lazy handles need the container to
    // be shared.
    return std::shared_ptr<DiContainer>(new DiContainer(std::move(name), std::move(parent)));
}

DiContainer::DiContainer(std::string name, std::shared_ptr<DiContainer> parent)
    : name_(std::move(name))
    , parent_(std::move(parent)) {}

DiContainer::~DiContainer() {
    // Later objects may use earlier ones while they go away: release in reverse.
    while (!kept_.empty())
        kept_.pop_back();
    // What the container made goes in reverse order of making, so nothing
    // outlives a dependency it was given; the map's order is not that.
    singles_.clear();
    // made_ still shares these objects, so dropping the map's and the bindings' pointers destroys
    // nothing yet; the loop after this one does.
    for (const auto& binding : bindings_)
        if (binding->scope == detail::Scope::Cached)
            binding->cached.reset();
    while (!made_.empty())
        made_.pop_back();
    // By now just the Instance bindings still hold a pointer; they go last because made objects
    // may refer to them.
    for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it)
        (*it)->cached.reset();
}

detail::Binding& DiContainer::AddBinding(std::vector<std::type_index> contracts) {
    auto binding = std::make_unique<detail::Binding>();
    binding->contracts = std::move(contracts);
    // The vector holds pointers, so the returned reference stays valid when later bindings make it
    // grow.
    bindings_.push_back(std::move(binding));
    return *bindings_.back();
}

std::optional<DiContainer::Match> DiContainer::FindOne(std::type_index type, std::string_view id,
                                                       std::optional<std::type_index> consumer) {
    // The nearest container with a match decides: an ambiguity there throws instead of falling
    // back to the parent.
    for (DiContainer* c = this; c; c = c->parent_.get()) {
        std::vector<Match> matches;
        for (const auto& binding : c->bindings_)
            if (binding->Matches(type, id, consumer))
                matches.push_back({c, binding.get(), *binding->ContractIndex(type)});
        if (matches.empty())
            continue;
        if (matches.size() == 1)
            return matches.front();
        // A binding made for this very consumer wins over general ones.
        std::vector<Match> targeted;
        // Matches has already dropped bindings meant for other consumers. One general and one
        // targeted binding give the targeted one; two general ones leave this list empty and
        // throw.
        for (const Match& m : matches)
            if (m.binding->consumer)
                targeted.push_back(m);
        if (targeted.size() == 1)
            return targeted.front();
        throw DiError("Ambiguous binding: " + std::to_string(matches.size()) + " bindings of " +
                      TypeName(type) + (id.empty() ? std::string() : " with id \"" + std::string(id) + "\"") +
                      " in container '" + c->name_ + "'; resolve all of them or give them ids");
    }
    return std::nullopt;
}

std::vector<DiContainer::Match> DiContainer::FindAll(std::type_index type, std::string_view id,
                                                     std::optional<std::type_index> consumer) {
    std::vector<DiContainer*> chain;
    for (DiContainer* c = this; c; c = c->parent_.get())
        chain.push_back(c);
    std::vector<Match> matches;
    // The chain was gathered from the inside out, so it is read backwards to list the outermost
    // container first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& binding : (*it)->bindings_)
            if (binding->Matches(type, id, consumer))
                matches.push_back({*it, binding.get(), *binding->ContractIndex(type)});
    return matches;
}

detail::ErasedPtr DiContainer::Instantiate(detail::Binding& binding) {
    if (!binding.create) {
        std::string names;
        for (const auto& contract : binding.contracts)
            names += (names.empty() ? "" : ", ") + TypeName(contract);
        throw DiError("Binding of " + names + " in container '" + name_ +
                      "' names no concrete class (use To<C>())");
    }
    // If A needs B and B needs A, the second entry for A finds the flag set and stops the
    // recursion.
    if (binding.resolving)
        throw DiError("Circular dependency: " + TypeName(*binding.concrete) +
                      " is required while it is being made");
    binding.resolving = true;
    // Clears the flag on a throw as well, so a failed creation can be tried again.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{binding.resolving};
    // Dependencies are looked up from the binding's owner upwards, even when a child container
    // asked for the object.
    InjectContext context(*this, *binding.concrete);
    return binding.create(context);
}

detail::ErasedPtr DiContainer::Get(const Match& match, Keep keep) {
    // Callers cast the void pointer straight to the contract type, which is right only once the
    // caster has adjusted the address.
    return match.binding->casters[match.contract](GetConcrete(match, keep));
}

detail::ErasedPtr DiContainer::GetConcrete(const Match& match, Keep keep) {
    detail::Binding& binding = *match.binding;
    DiContainer& owner = *match.owner;
    detail::ErasedPtr concrete;
    switch (binding.scope) {
    case detail::Scope::Instance:
        concrete = binding.cached;
        break;
    case detail::Scope::Cached:
        if (!binding.cached) {
            // made_ is filled after Instantiate returns, so dependencies made on the way come
            // first. A throw leaves cached null for another try.
            binding.cached = owner.Instantiate(binding);
            owner.made_.push_back(binding.cached);
        }
        concrete = binding.cached;
        break;
    case detail::Scope::Single: {
        // Keyed by concrete class, so two Single bindings of one class in this container share an
        // object. A null entry left by a failed creation counts as not made.
        auto& single = owner.singles_[*binding.concrete];
        if (!single) {
            auto made = owner.Instantiate(binding);
            owner.singles_[*binding.concrete] = made; // the map may have grown meanwhile
            owner.made_.push_back(made);
            concrete = made;
        } else {
            concrete = single;
        }
        break;
    }
    case detail::Scope::Transient:
        concrete = owner.Instantiate(binding);
        // Callers given a plain reference or pointer own nothing, so the container keeps the
        // object alive; with Keep::No the returned shared pointer is the owner.
        if (keep == Keep::Yes)
            owner.kept_.push_back(concrete);
        break;
    }
    return concrete;
}

void DiContainer::Build() {
    if (!installing_)
        throw DiError("Container '" + name_ + "' is already built");
    installing_ = false;
    // From here on QueueForInject injects at once; the queue no longer grows.
    std::vector<std::function<void()>> queue = std::move(injectQueue_);
    injectQueue_.clear();
    for (auto& inject : queue)
        inject();
    std::vector<std::pair<detail::Binding*, detail::ErasedPtr>> made;
    // Making an object may add bindings, so the size is read again each time. All these objects
    // are made before the first Initialize runs.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        detail::Binding* binding = bindings_[i].get();
        if (!binding->nonLazy)
            continue;
        made.emplace_back(binding, GetConcrete({this, binding, 0}, Keep::Yes));
    }
    std::vector<const void*> initialized; // a single shared by two bindings starts once
    for (auto& [binding, concrete] : made) {
        if (!binding->asInitializable ||
            std::find(initialized.begin(), initialized.end(), concrete.get()) != initialized.end())
            continue;
        initialized.push_back(concrete.get());
        binding->asInitializable(concrete)->Initialize();
    }
    built_ = true;
}

void DiContainer::ThrowMissing(std::type_index type, std::string_view id,
                               std::optional<std::type_index> consumer) const {
    std::string message = "No binding of " + TypeName(type);
    if (!id.empty())
        message += " with id \"" + std::string(id) + "\"";
    message += " visible from container " + ChainDescription();
    if (consumer)
        message += ", required by " + TypeName(*consumer);
    throw DiError(message);
}

std::string DiContainer::ChainDescription() const {
    std::string chain;
    for (const DiContainer* c = this; c; c = c->parent_.get())
        chain += (chain.empty() ? "'" : " -> '") + c->name_ + "'";
    return chain;
}

} // namespace engine
