#pragma once

#include <string_view>

namespace engine::storage_log {

// Reports of the device store, tagged "Storage".
void Warning(std::string_view message);
void Error(std::string_view message);

} // namespace engine::storage_log
