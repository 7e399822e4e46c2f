#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// The folder the game keeps its user data in, following the desktop
// conventions for user data: "$XDG_DATA_HOME/ostrel" when that variable holds
// an absolute path, otherwise "$HOME/.local/share/ostrel". Throws StorageError
// when neither variable gives a usable folder.
std::filesystem::path DataFolderFromEnvironment(const char* xdgDataHome, const char* home);

// The data folder to use: the override (the runner's --data-dir) when given,
// otherwise the conventional folder read from this process's environment.
std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& overrideFolder);

} // namespace engine
