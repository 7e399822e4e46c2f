/*
 * Prints the device store's reports to stderr; the precision in %.*s bounds each message, as a
 * string_view need not end in a null.
 */
#include "Engine/Storage/StorageLog.h"

#include <cstdio>

namespace engine::storage_log {

void Warning(std::string_view message) {
    std::fprintf(stderr, "[Storage] warning: %.*s\n", static_cast<int>(message.size()), message.data());
}

void Error(std::string_view message) {
    std::fprintf(stderr, "[Storage] error: %.*s\n", static_cast<int>(message.size()), message.data());
}

} // namespace engine::storage_log
