#pragma once

#include <cstdint>

class Contexts;

namespace Ostrel {

// A hash of every component of every alive entity of the four contexts, in
// the order game, input, meta, ui. The same content, data, seed and input
// give the same value.
std::uint64_t DigestContexts(const Contexts& contexts);

} // namespace Ostrel
