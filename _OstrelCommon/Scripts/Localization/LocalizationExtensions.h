#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Ostrel {

// The text elements of UTF-8 text, in order, as views into it: a code point
// with the combining marks (Mn, Mc, Me) that follow it; a control, format,
// unassigned, surrogate or combining code point with nothing before it, and
// any byte that is not well-formed UTF-8, stand alone. So CR LF is two
// elements and a zero-width joiner splits a joined emoji.
std::vector<std::string_view> GraphemeClusters(std::string_view text);

// The text elements in reverse order ("120" gives "021").
std::string ReverseGraphemeClusters(std::string_view text);

} // namespace Ostrel
