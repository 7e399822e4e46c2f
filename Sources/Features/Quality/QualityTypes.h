#pragma once

namespace Ostrel {

// Stored as an int.
enum class QualityLevel : int {
    Unknown = 0,
    Low = 1,
    Medium = 2,
    High = 3,
};

// Configuration asset of one graphics-quality profile, held by reference.
class QualityProfile {
public:
    virtual ~QualityProfile() = default;
};

} // namespace Ostrel
