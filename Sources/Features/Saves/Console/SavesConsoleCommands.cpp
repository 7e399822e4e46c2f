/*
 * Connects a console command to the storage service and exposes the save names through a static
 * pointer to the latest instance, so callers need no reference to it.
 */
#include "Sources/Features/Saves/Console/SavesConsoleCommands.h"

#include "Sources/Features/Saves/Services/IStorageService.h"

namespace Ostrel {

SavesConsoleCommands* SavesConsoleCommands::_instance = nullptr;

SavesConsoleCommands::SavesConsoleCommands(IStorageService& storage, engine::Console& console)
    : _storage(storage)
    , _resetGame(console.Register("ResetGame", this, &SavesConsoleCommands::ResetGame,
                                  {.description = "deletes every stored value; saved with the next flush"})) {
    _instance = this;
}

SavesConsoleCommands::~SavesConsoleCommands() {
    // An older instance may be destroyed after a newer one took over; it must then leave the
    // pointer alone.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void SavesConsoleCommands::ResetGame() {
    _storage.Clear();
}

std::vector<std::string> SavesConsoleCommands::GetSaves() {
    std::vector<std::string> names;
    if (_instance != nullptr) {
        for (const auto& save : _instance->_storage.GetSaves()) {
            names.push_back(save->Name());
        }
    }
    return names;
}

} // namespace Ostrel
