#pragma once

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Assets/ReadContext.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A call of a named method with its arguments, bound to one component.
using BoundCall = std::function<void(Component&)>;

// A method of a component type that serialized callback lists may name.
struct ComponentMethod {
    std::string name;
    std::size_t argumentCount = 0;
    // Reads the JSON array of arguments (throws AssetError) and returns the call.
    std::function<BoundCall(const nlohmann::json&, ReadContext&)> bind;
};

// One component type that scene data may name.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component&(GameObject&)> add;
    // Reads the component's "fields" object (throws AssetError).
    std::function<void(Component&, const nlohmann::json&, ReadContext&)> bind;
    std::vector<ComponentMethod> methods;

    const ComponentMethod* FindMethod(std::string_view method) const {
        for (const auto& m : methods)
            if (m.name == method)
                return &m;
        return nullptr;
    }
    std::string MethodNames() const {
        std::string names;
        for (const auto& m : methods)
            names += (names.empty() ? "" : ", ") + m.name;
        return names.empty() ? "(none)" : names;
    }
};

// Component types by the names scene data uses. Each type is registered once,
// with the methods callback lists may call:
//
//   components.Register<SignalEvent>("SignalEvent").Method("Signal", &SignalEvent::Signal);
//
// Fields come from the type's DescribeFields; method arguments are read with
// the same codecs as fields.
class ComponentRegistry {
public:
    template <typename T>
    class Builder {
    public:
        explicit Builder(ComponentType& type)
            : type_(&type) {}

        // A method of T or of one of its bases.
        template <typename C, typename R, typename... A>
        requires std::derived_from<T, C> Builder& Method(std::string name, R (C::*method)(A...)) {
            ComponentMethod entry;
            entry.name = std::move(name);
            entry.argumentCount = sizeof...(A);
            entry.bind = [method, count = sizeof...(A)](const nlohmann::json& arguments,
                                                        ReadContext& context) -> BoundCall {
                if (!arguments.is_array() || arguments.size() != count)
                    context.Expected("an array of " + std::to_string(count) + " arguments", arguments);
                auto values =
                    ReadArguments<std::decay_t<A>...>(arguments, context, std::index_sequence_for<A...>{});
                return [method, values](Component& component) {
                    std::apply([&](const auto&... args) { (static_cast<T&>(component).*method)(args...); },
                               values);
                };
            };
            type_->methods.push_back(std::move(entry));
            return *this;
        }

    private:
        template <typename... V, std::size_t... I>
        static std::tuple<V...> ReadArguments(const nlohmann::json& arguments, ReadContext& context,
                                              std::index_sequence<I...>) {
            std::tuple<V...> values;
            (ReadArgument(std::get<I>(values), arguments[I], I, context), ...);
            return values;
        }
        template <typename V>
        static void ReadArgument(V& out, const nlohmann::json& value, std::size_t index,
                                 ReadContext& context) {
            ReadContext::Scope scope(context, index);
            FieldCodec<V>::Read(out, value, context);
        }

        ComponentType* type_;
    };

    template <typename T>
    requires(std::derived_from<T, Component>&& std::default_initializable<T>) Builder<T> Register(
        const std::string& name) {
        auto entry = std::make_unique<ComponentType>();
        entry->name = name;
        entry->type = typeid(T);
        entry->add = [](GameObject& object) -> Component& { return object.AddComponent<T>(); };
        entry->bind = [name](Component& component, const nlohmann::json& fields, ReadContext& context) {
            if constexpr (HasFields<T>) {
                FieldTable<T>::Of().Read(static_cast<T&>(component), fields, context);
            } else {
                if (!fields.is_object() || !fields.empty())
                    context.Expected("no fields (" + name + " has none)", fields);
            }
        };
        return Builder<T>(Add(std::move(entry)));
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;

private:
    ComponentType& Add(std::unique_ptr<ComponentType> entry);

    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

} // namespace engine
