#pragma once

#include "Engine/Console/Console.h"
#include "Sources/Features/Resources/ResourceTypes.h"

#include <string>

namespace Ostrel {

class PersistentResourcesService;

// Developer commands on the account's currencies, registered on construction:
// "ResourcesAdd type amount" and "ResourcesSet type amount".
class ResourcesConsoleCommands {
public:
    ResourcesConsoleCommands(PersistentResourcesService& service, engine::Console& console);

    std::string ResourcesAdd(ResourceType type, int amount);
    std::string ResourcesSet(ResourceType type, int amount);

private:
    PersistentResourcesService& _service;
    engine::Console::Registration _add;
    engine::Console::Registration _set;
};

} // namespace Ostrel
