#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class InjectContext;
class IInitializable;

namespace detail {

using ErasedPtr = std::shared_ptr<void>;
// Turns a pointer to the concrete object into a pointer to one contract,
// adjusting for the contract's place in the class.
using Caster = ErasedPtr (*)(const ErasedPtr&);

template <typename Concrete, typename Contract>
ErasedPtr CastToContract(const ErasedPtr& concrete) {
    return std::static_pointer_cast<Contract>(std::static_pointer_cast<Concrete>(concrete));
}

enum class Scope { Transient, Single, Cached, Instance };

// One binding statement: one or more contracts served by one concrete class.
struct Binding {
    std::vector<std::type_index> contracts;
    std::vector<Caster> casters; // parallel to `contracts`, set once the concrete class is known
    std::string id;              // empty: found only by resolves without id
    std::optional<std::type_index> consumer;
    Scope scope = Scope::Transient;
    bool nonLazy = false;
    std::optional<std::type_index> concrete;
    std::function<ErasedPtr(InjectContext&)> create; // makes and injects a new concrete object
    IInitializable* (*asInitializable)(const ErasedPtr&) = nullptr;
    ErasedPtr cached; // the instance, or the object of a cached binding once made
    bool resolving = false;

    std::optional<std::size_t> ContractIndex(std::type_index type) const {
        for (std::size_t i = 0; i < contracts.size(); ++i)
            if (contracts[i] == type)
                return i;
        return std::nullopt;
    }
    bool Matches(std::type_index type, std::string_view wantedId,
                 std::optional<std::type_index> wantedConsumer) const {
        if (!ContractIndex(type) || id != wantedId)
            return false;
        return !consumer || (wantedConsumer && *consumer == *wantedConsumer);
    }
};

} // namespace detail
} // namespace engine
