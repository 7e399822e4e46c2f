// A content pack read whole before anything plays it: every asset, template
// and scene loaded or walked, every reference resolved, and the rules the
// game relies on that no single load enforces.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Ostrel {

struct ContentProblem {
    std::string file;    // as the asset database names it
    std::string pointer; // JSON pointer of the offending value; empty for the whole document
    std::string problem;

    // "FILE: POINTER: PROBLEM", as asset errors read.
    std::string ToString() const;
};

// Reports every problem of the pack under `contentRoot`, in file order;
// none when the pack is sound. Never throws for bad data.
std::vector<ContentProblem> CheckContent(const std::filesystem::path& contentRoot);

} // namespace Ostrel
