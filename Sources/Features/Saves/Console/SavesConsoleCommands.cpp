#include "Sources/Features/Saves/Console/SavesConsoleCommands.h"

#include "Sources/Features/Saves/Services/IStorageService.h"

namespace Ostrel {

SavesConsoleCommands* SavesConsoleCommands::instance_ = nullptr;

SavesConsoleCommands::SavesConsoleCommands(IStorageService& storage, engine::Console& console)
    : storage_(storage)
    , resetGame_(console.Register("ResetGame", this, &SavesConsoleCommands::ResetGame,
                                  {.description = "deletes every stored value; saved with the next flush"})) {
    instance_ = this;
}

SavesConsoleCommands::~SavesConsoleCommands() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void SavesConsoleCommands::ResetGame() {
    storage_.Clear();
}

std::vector<std::string> SavesConsoleCommands::GetSaves() {
    std::vector<std::string> names;
    if (instance_ != nullptr) {
        for (const auto& save : instance_->storage_.GetSaves()) {
            names.push_back(save->Name());
        }
    }
    return names;
}

} // namespace Ostrel
