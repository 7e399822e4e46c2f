#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::detail {

// A document file larger than this is refused before it is read: the largest
// content file is far below it, and a stray huge file must not be read whole
// into memory.
inline constexpr std::uint64_t kMaxDocumentBytes = 16ull * 1024 * 1024;

// Parses the JSON text of `file`. Throws AssetError naming the file: for bad
// syntax, for a number beyond the range of a double (with its JSON pointer),
// and for arrays and objects nested more than `maxDepth` levels deep (with the
// pointer of the first one too deep), before anything recursive walks them.
nlohmann::json ParseDocument(std::string_view text, const std::string& file, std::size_t maxDepth);

} // namespace engine::detail
