// The cached matcher of each component index of a context.
#pragma once

#include "Engine/Ecs/Matcher.h"

#include <array>
#include <cstddef>
#include <memory>

namespace Ostrel {

// The matcher whose all-of set is the one index, named by the lookup's own
// names table. Made on the first read and kept until the process ends; every
// later read returns the same object.
template <class TEntity, class TLookup>
const ecs::Matcher<TEntity>& CachedMatcher(int index) {
    static std::array<std::unique_ptr<ecs::Matcher<TEntity>>, TLookup::TotalComponents> slots;
    auto& slot = slots[static_cast<std::size_t>(index)];
    if (!slot) {
        slot = std::make_unique<ecs::Matcher<TEntity>>(ecs::Matcher<TEntity>::AllOf({index}));
        slot->SetComponentNames(&TLookup::componentNames());
    }
    return *slot;
}

} // namespace Ostrel
