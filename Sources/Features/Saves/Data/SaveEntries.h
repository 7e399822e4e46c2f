#pragma once

#include "Sources/Features/Saves/Data/DateTimeOffset.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Ostrel {

template <typename T>
using SaveEntryMap = std::map<std::string, T, std::less<>>;

// Read views of the seven typed maps of a save, in type order. The views
// refer to the save's own maps and are valid while the save lives.
struct SaveEntries {
    SaveEntries(const SaveEntryMap<bool>& bools, const SaveEntryMap<std::int32_t>& ints,
                const SaveEntryMap<std::int64_t>& longs, const SaveEntryMap<float>& floats,
                const SaveEntryMap<double>& doubles, const SaveEntryMap<std::string>& strings,
                const SaveEntryMap<DateTimeOffset>& dates)
        : BoolEntries(bools)
        , IntEntries(ints)
        , LongEntries(longs)
        , FloatEntries(floats)
        , DoubleEntries(doubles)
        , StringEntries(strings)
        , DateTimeEntries(dates) {}

    // The seven views keep the names the game's design gives them.
    // NOLINTBEGIN(readability-identifier-naming)
    const SaveEntryMap<bool>& BoolEntries;
    const SaveEntryMap<std::int32_t>& IntEntries;
    const SaveEntryMap<std::int64_t>& LongEntries;
    const SaveEntryMap<float>& FloatEntries;
    const SaveEntryMap<double>& DoubleEntries;
    const SaveEntryMap<std::string>& StringEntries;
    const SaveEntryMap<DateTimeOffset>& DateTimeEntries;
    // NOLINTEND(readability-identifier-naming)
};

} // namespace Ostrel
