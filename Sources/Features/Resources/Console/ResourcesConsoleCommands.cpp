/*
 * Lets the console change account currencies: each command passes its parsed type and amount to
 * the persistent service, then answers with the currency's name and its balance.
 */
#include "Sources/Features/Resources/Console/ResourcesConsoleCommands.h"

#include "Engine/Core/EnumNames.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"

namespace Ostrel {

// The console is given this object's address, so the object must stay in place while the
// registrations are held.
ResourcesConsoleCommands::ResourcesConsoleCommands(PersistentResourcesService& service,
                                                   engine::Console& console)
    : _service(service)
    , _add(console.Register("ResourcesAdd", this, &ResourcesConsoleCommands::ResourcesAdd,
                            {"Adds an amount to a currency of the account", {"type", "amount"}}))
    , _set(console.Register("ResourcesSet", this, &ResourcesConsoleCommands::ResourcesSet,
                            {"Sets a currency of the account to an amount", {"type", "amount"}})) {}

std::string ResourcesConsoleCommands::ResourcesAdd(ResourceType type, int amount) {
    _service.Add(type, amount);
    // The amount is read back from the service, so the answer shows what is stored and not what
    // was typed.
    return std::string(engine::EnumName(type)) + " = " + std::to_string(_service.GetAmount(type));
}

std::string ResourcesConsoleCommands::ResourcesSet(ResourceType type, int amount) {
    _service.Set(type, amount);
    return std::string(engine::EnumName(type)) + " = " + std::to_string(_service.GetAmount(type));
}

} // namespace Ostrel
