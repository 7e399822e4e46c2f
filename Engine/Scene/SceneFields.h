#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/CallbackList.h"
#include "Engine/Scene/SceneReadContext.h"

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>

// Field types of scene components besides those of assets: references to
// objects of the same scene and callback lists.

namespace engine {

// A reference to an object of the same document by its "id", or null. For a
// component type T the field names the object and takes its first T.
template <typename T>
struct FieldCodec<Ref<T>> {
    static constexpr FieldKind kKind = FieldKind::Object;
    static void Read(Ref<T>& out, const nlohmann::json& value, ReadContext& context) {
        if (value.is_null()) {
            out = Ref<T>();
            return;
        }
        SceneReadContext& scene = RequireSceneContext(context);
        if (!value.is_string())
            context.Expected("the id of an object or null", value);
        GameObject* object = scene.FindObject(value.get_ref<const std::string&>());
        if (!object)
            context.Fail("expected the id of an object, no object has the id \"" + value.get<std::string>() +
                         "\"");
        if constexpr (std::is_same_v<T, GameObject>) {
            out = Ref<GameObject>(object);
        } else {
            T* component = object->GetComponent<T>();
            if (!component)
                context.Fail("object \"" + value.get<std::string>() + "\" has no " +
                             context.TypeNameOf(typeid(T)));
            out = Ref<T>(component);
        }
    }
    static nlohmann::json Write(const Ref<T>& ref) {
        if constexpr (std::is_same_v<T, GameObject>)
            return ref ? nlohmann::json(ref->name()) : nlohmann::json(nullptr);
        else
            return ref ? nlohmann::json(ref->gameObject().name()) : nlohmann::json(nullptr);
    }
};

template <>
struct FieldCodec<CallbackList> {
    static constexpr FieldKind kKind = FieldKind::List;
    static void Read(CallbackList& out, const nlohmann::json& value, ReadContext& context);
    static nlohmann::json Write(const CallbackList& list);
};

} // namespace engine
