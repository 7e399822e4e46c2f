#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::detail {

// Parses the JSON text of `file`. Throws AssetError naming the file: for bad
// syntax, for a number beyond the range of a double (with its JSON pointer),
// and for arrays and objects nested more than `maxDepth` levels deep (with the
// pointer of the first one too deep), before anything recursive walks them.
nlohmann::json ParseDocument(std::string_view text, const std::string& file, std::size_t maxDepth);

} // namespace engine::detail
