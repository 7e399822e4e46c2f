/*
 * Keeps gesture arithmetic finite when a setting or length is zero, and warns about such settings
 * once.
 */
#include "Sources/Features/Input/GestureMath.h"

#include "Engine/Core/Log.h"

namespace Ostrel {

float GestureMath::Ratio(float numerator, float denominator) {
    if (denominator > 0.0f)
        return numerator / denominator;
    return numerator > 0.0f ? 1.0f : 0.0f;
}

glm::vec2 GestureMath::Direction(glm::vec2 offset, float length) {
    return length > 0.0f ? offset / length : glm::vec2(0.0f);
}

void BadSettingReport::Check(bool bad, engine::Log* log, std::string_view source,
                             std::string_view consequence) {
    if (!bad || _reported)
        return;
    // Set even when there is no log, so a later call that has one stays silent.
    _reported = true;
    if (log != nullptr)
        log->Warning(source, "InputConfig {} is 0: {}", _setting, consequence);
}

} // namespace Ostrel
