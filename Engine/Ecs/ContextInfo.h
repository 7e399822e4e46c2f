// What a context knows about itself: its name and its components by index.
#pragma once

#include <string>
#include <typeindex>
#include <vector>

namespace ecs {

struct ContextInfo {
    std::string name;
    std::vector<std::string> componentNames;     // one per component index
    std::vector<std::type_index> componentTypes; // record type per component index
};

} // namespace ecs
