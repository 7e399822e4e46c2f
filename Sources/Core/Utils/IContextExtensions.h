#pragma once

#include "Engine/Ecs/Context.h"

#include <algorithm>
#include <initializer_list>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Ostrel {

struct IContextExtensions {
    // The position of the component record TComponent in the context's list
    // of component types; -1 when the context has no such component.
    template <typename TEntity, typename TComponent>
    static int IndexOfComponentType(const ecs::Context<TEntity>& context) {
        return IndexOf(context.contextInfo().componentTypes, typeid(TComponent));
    }

    // That position for each given record type, in the given order.
    template <typename TEntity>
    static std::vector<int> IndicesOfComponentTypes(const ecs::Context<TEntity>& context,
                                                    std::initializer_list<std::type_index> types) {
        std::vector<int> indices;
        indices.reserve(types.size());
        for (const std::type_index& type : types)
            indices.push_back(IndexOf(context.contextInfo().componentTypes, type));
        return indices;
    }

private:
    static int IndexOf(const std::vector<std::type_index>& types, std::type_index type) {
        const auto found = std::find(types.begin(), types.end(), type);
        return found == types.end() ? -1 : static_cast<int>(found - types.begin());
    }
};

} // namespace Ostrel
