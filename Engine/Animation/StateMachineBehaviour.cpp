/*
 * Builds a behaviour from its JSON by looking up the factory registered under its "type" and
 * handing it the "fields" value.
 */
#include "Engine/Animation/StateMachineBehaviour.h"

namespace engine {

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviourRegistry::Read(const nlohmann::json& data,
                                                                           ReadContext& context) const {
    if (!data.is_object()) {
        context.Expected("a behaviour object {\"type\": ..., \"fields\": {...}}", data);
    }
    const auto type = data.find("type");
    if (type == data.end() || !type->is_string()) {
        context.Fail("a behaviour needs a \"type\" naming its class");
    }
    const auto factory = factories_.find(type->get<std::string>());
    if (factory == factories_.end()) {
        std::string known;
        // Lists the registered names for the message; their order is that of an unordered_map and
        // so not fixed.
        for (const auto& [name, make] : factories_) {
            known += (known.empty() ? "" : ", ") + name;
        }
        ReadContext::Scope scope(context, "type");
        context.Fail("unknown behaviour type \"" + type->get<std::string>() +
                     "\"; known types: " + (known.empty() ? "(none)" : known));
    }
    const auto fields = data.find("fields");
    ReadContext::Scope scope(context, "fields");
    // Missing "fields" become an empty object, so {"type": "X"} is enough for a behaviour that
    // needs none.
    return factory->second(fields != data.end() ? *fields : nlohmann::json::object(), context);
}

} // namespace engine
