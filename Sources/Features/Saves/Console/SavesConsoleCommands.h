#pragma once

#include "Engine/Console/Console.h"

#include <string>
#include <vector>

namespace Ostrel {

class IStorageService;

// The developer console's storage commands: `ResetGame` wipes every stored
// value (nothing is flushed; the wipe reaches the disk with the next save).
class SavesConsoleCommands {
public:
    SavesConsoleCommands(IStorageService& storage, engine::Console& console);
    SavesConsoleCommands(const SavesConsoleCommands&) = delete;
    SavesConsoleCommands& operator=(const SavesConsoleCommands&) = delete;
    ~SavesConsoleCommands();

    void ResetGame();

    // The names of the saves of the most recently constructed instance's
    // storage service; empty when there is none.
    static std::vector<std::string> GetSaves();

private:
    static SavesConsoleCommands* _instance;

    IStorageService& _storage;
    engine::Console::Registration _resetGame;
};

} // namespace Ostrel
