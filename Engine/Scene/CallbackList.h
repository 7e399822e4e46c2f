#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/ComponentRegistry.h"

#include <string>
#include <vector>

namespace engine {

class CloneMap;

// A serialized list of calls: each entry names a target component and one of
// its registered methods with fixed arguments. In scene data:
//
//   "onActivate": [{ "target": "door", "component": "MoveInOutAnimation", "method": "MoveIn" },
//                  { "target": "hud", "component": "Counter", "method": "Add", "args": [5] }]
//
// Entries are bound when the scene loads. Invoke calls them in order; an entry
// whose target was destroyed is skipped, and a throwing call is logged without
// stopping the others.
class CallbackList {
public:
    struct Entry {
        Ref<Component> target;
        std::string method;
        BoundCall call;
    };

    void Add(Component& target, std::string method, BoundCall call);
    void Invoke() const;
    void Clear() { entries_.clear(); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }

    // For a component copied from a template: targets inside the template
    // become the matching parts of the copy.
    void RemapReferences(const CloneMap& map);

private:
    std::vector<Entry> entries_;
};

} // namespace engine
