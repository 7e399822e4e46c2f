#pragma once

#include <glm/vec2.hpp>

#include <string_view>

namespace engine {
class Log;
}

namespace Ostrel {

// Divisions of the gesture detection that stay finite: over a zero (or
// negative) denominator, a positive numerator gives 1 and any other 0.
struct GestureMath {
    static float Ratio(float numerator, float denominator);
    // The unit vector of `offset` given its length; zero for a zero length.
    static glm::vec2 Direction(glm::vec2 offset, float length);
};

// Reports a setting that makes a gesture degenerate, once per owner: the
// first call with `bad` true logs a warning naming the setting.
class BadSettingReport {
public:
    explicit BadSettingReport(std::string_view setting)
        : _setting(setting) {}

    void Check(bool bad, engine::Log* log, std::string_view source, std::string_view consequence);

private:
    std::string_view _setting;
    bool _reported = false;
};

} // namespace Ostrel
