/*
 * Derives enum names and integer values for body part assets, and finds an asset by its kind.
 * Names come from stripping suffixes, values from a random draw, and lookups from a linear search
 * whose answer is cached.
 */
#include "Sources/Features/BodyParts/BodyPartConfigs.h"

#include "Engine/Core/Random.h"

#include <string_view>

namespace Ostrel {

namespace {

// Searches from the start after each cut, so a match formed by joining the two sides goes too. The
// part must not be empty, as an empty one is found forever.
void EraseAll(std::string& text, std::string_view part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part))
        text.erase(at, part.size());
}

} // namespace

std::string BodyPartConfig::EnumNameOf(std::string assetName) {
    // The longer word goes first: "HeadBodyPartConfig" gives "Head", while cutting "Config" first
    // would leave "HeadBodyPart".
    EraseAll(assetName, "BodyPartConfig");
    EraseAll(assetName, "Config");
    return assetName;
}

void BodyPartConfig::RandomizeEnumIntegerValue(engine::Random& random) {
    // Two draws cover the whole range; the top value stays out, as the range's end is open.
    const std::int64_t low = -2147483648LL;
    const std::uint64_t span = 4294967295ULL;
    const std::uint64_t drawn =
        ((static_cast<std::uint64_t>(random.NextUInt()) << 32) | random.NextUInt()) % span;
    // A draw of 0 gives -2147483648 and the largest, 4294967294, gives 2147483646. bodyPart keeps
    // its old value until OnEnumableConfigUpdate runs.
    enumIntegerValue = static_cast<std::int32_t>(low + static_cast<std::int64_t>(drawn));
}

const BodyPartConfig* BodyPartRegistryConfig::operator[](BodyPart bodyPart) const {
    if (auto cached = _cache.find(bodyPart); cached != _cache.end())
        return cached->second;
    const BodyPartConfig* found = nullptr;
    for (const auto& config : availableBodyParts)
        if (config && config->bodyPart == bodyPart) {
            found = config.get();
            break;
        }
    _cache.emplace(bodyPart, found);
    return found;
}

} // namespace Ostrel
