/*
 * Reads, runs and remaps lists of bound method calls on components. The codec's Read resolves each
 * JSON entry to a live component and a call whose arguments are already decoded, so Invoke later
 * needs no lookup by name. Because targets are looked up while reading, the objects and components
 * an entry names must exist by then. Write gives a JSON view of the entries.
 */
#include "Engine/Scene/CallbackList.h"

#include "Engine/Core/CloneMap.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Scene/SceneFields.h"

#include <fmt/format.h>

namespace engine {

// The return is reached only when the cast succeeded, because Fail throws. Read below calls this
// first, so a call list in other data ends in an error instead of a null context.
SceneReadContext& RequireSceneContext(ReadContext& context) {
    auto* scene = dynamic_cast<SceneReadContext*>(&context);
    if (!scene)
        context.Fail("object references can only be read in scene or template data");
    return *scene;
}

void CallbackList::Add(Component& target, std::string method, BoundCall call) {
    entries_.push_back({Ref<Component>(&target), std::move(method), std::move(call)});
}

void CallbackList::Invoke() const {
    // A call may change this list (or destroy its owner): walk a snapshot.
    std::vector<Entry> snapshot = entries_;
    for (const Entry& entry : snapshot) {
        // Resolved at its turn rather than in advance: an earlier call in the same run may have
        // destroyed this target.
        Component* target = entry.target.Get();
        if (!target)
            continue;
        target->runtime().Guarded(target->name(), entry.method, [&] { entry.call(*target); });
    }
}

void CallbackList::RemapReferences(const CloneMap& map) {
    for (Entry& entry : entries_)
        entry.target = map.Remap(entry.target);
}

void FieldCodec<CallbackList>::Read(CallbackList& out, const nlohmann::json& value, ReadContext& context) {
    SceneReadContext& scene = RequireSceneContext(context);
    if (!value.is_array())
        context.Expected("an array of calls", value);
    CallbackList list;
    for (std::size_t i = 0; i < value.size(); ++i) {
        ReadContext::Scope item(context, i);
        const nlohmann::json& call = value[i];
        if (!call.is_object())
            context.Expected("a call {\"target\", \"component\", \"method\", \"args\"}", call);
        // Checked before anything is read, because a misspelt optional key would otherwise pass
        // unnoticed: "arg" for "args" would bind a call without arguments.
        for (const auto& [key, unused] : call.items()) {
            if (key != "target" && key != "component" && key != "method" && key != "args") {
                ReadContext::Scope at(context, key);
                context.Fail("unknown key \"" + key + "\"; a call has target, component, method and args");
            }
        }
        auto text = [&](const char* key, const std::string& expected) -> std::string {
            ReadContext::Scope at(context, key);
            auto it = call.find(key);
            if (it == call.end())
                context.Fail("expected " + expected + ", the key is missing");
            if (!it->is_string())
                context.Expected(expected, *it);
            return it->get<std::string>();
        };
        const std::string targetId = text("target", "the id of the target object");
        const std::string componentName = text("component", "a component type name");
        const std::string methodName = text("method", "a method name");

        GameObject* target = nullptr;
        {
            ReadContext::Scope at(context, "target");
            target = scene.FindObject(targetId);
            if (!target)
                context.Fail("expected the id of an object, no object has the id \"" + targetId + "\"");
        }
        const ComponentType* type = nullptr;
        Component* component = nullptr;
        {
            ReadContext::Scope at(context, "component");
            type = scene.components().Find(componentName);
            if (!type)
                context.Fail("unknown component type \"" + componentName + "\"");
            // The dynamic type must match exactly, so a component of a derived class is not
            // accepted under its base's name. With several of the same type the first one is
            // taken.
            for (std::size_t c = 0; c < target->componentCount() && !component; ++c) {
                auto& candidate = target->componentAt(c);
                if (std::type_index(typeid(candidate)) == type->type)
                    component = &candidate;
            }
            if (!component)
                context.Fail(fmt::format("object \"{}\" has no {}", targetId, componentName));
        }
        const ComponentMethod* method = nullptr;
        {
            ReadContext::Scope at(context, "method");
            method = type->FindMethod(methodName);
            if (!method)
                context.Fail(fmt::format("unknown method \"{}\" of {}; known methods: {}", methodName,
                                         componentName, type->MethodNames()));
        }
        // A missing "args" counts as an empty array, so it fits only a method without parameters;
        // for one with two, bind refuses it as not being an array of 2 arguments. The arguments
        // are decoded now, which makes a wrong one fail the load instead of a later Invoke.
        static const nlohmann::json kNoArguments = nlohmann::json::array();
        auto args = call.find("args");
        ReadContext::Scope at(context, "args");
        BoundCall bound = method->bind(args == call.end() ? kNoArguments : *args, context);
        list.Add(*component, fmt::format("{}.{}", componentName, methodName), std::move(bound));
    }
    // Assigned last, so a read that fails midway leaves the previous list as it was.
    out = std::move(list);
}

nlohmann::json FieldCodec<CallbackList>::Write(const CallbackList& list) {
    nlohmann::json calls = nlohmann::json::array();
    // The method is written as the "Component.method" label that Read stores, and a target that is
    // gone becomes null.
    for (const auto& entry : list.entries()) {
        Component* target = entry.target.Get();
        calls.push_back(
            {{"target", target ? nlohmann::json(target->gameObject().name()) : nlohmann::json(nullptr)},
             {"method", entry.method}});
    }
    return calls;
}

} // namespace engine
