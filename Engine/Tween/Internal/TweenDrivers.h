#pragma once

// The value side of a tween: how it reads its start, computes its end and
// writes the value for a given eased progress. Internal to the manager.

#include "Engine/Tween/TweenTypes.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine::tween {

// Where a "from" tween takes its start: none (a normal tween), the given end
// value (the tween runs from it back to the current value), or an explicit
// start value (the tween runs from it to its end value).
enum class FromMode { None, FromEnd, FromValue };

// The engine's Euler convention (degrees, Z then X then Y; read back in
// [0, 360)).
glm::quat QuaternionFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuaternion(const glm::quat& rotation);

template <typename T>
struct ValueDriver {
    // What every update reads comes first.
    std::function<void(T)> set;
    T start{};
    T end{};
    std::function<T()> get;
    T param{};     // the end value, or the offset from the start when relative
    T fromParam{}; // the start value of a FromValue tween
    T current{};   // the value when From was applied
    FromMode fromMode = FromMode::None;

    ValueDriver() = default;
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T endValue)
        : set(std::move(setter))
        , get(std::move(getter))
        , param(endValue) {}

    void Capture(bool relative) {
        start = get();
        end = relative ? start + param : param;
    }
    // Applies "from": the target is put at the start value at once. Called
    // again when the relative flag changes, reusing the value read first.
    void ApplyFrom(bool relative, bool readCurrent = true) {
        if (readCurrent)
            current = get();
        if (fromMode == FromMode::FromEnd) {
            start = relative ? current + param : param;
            end = current;
        } else {
            start = relative ? current + fromParam : fromParam;
            end = param;
        }
        set(start);
    }
    void Apply(float progress) { set(start + (end - start) * progress); }
    float Distance() const;
};

template <>
inline float ValueDriver<float>::Distance() const {
    return end > start ? end - start : start - end;
}
template <typename T>
float ValueDriver<T>::Distance() const {
    const T d = end - start;
    return std::sqrt(glm::dot(d, d));
}

struct RotationDriver {
    std::function<glm::quat()> get;
    std::function<void(glm::quat)> set;
    RotateMode mode = RotateMode::Fast;
    glm::vec3 param{0.0f}; // Euler degrees
    glm::quat start{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 startEuler{0.0f};
    glm::vec3 endEuler{0.0f};
    glm::vec3 addEuler{0.0f}; // the angles the Add modes turn by
    glm::vec3 axis{0.0f, 0.0f, 1.0f};
    float angle = 0.0f; // radians from start to end in Fast mode
    FromMode fromMode = FromMode::None;

    glm::quat current{1.0f, 0.0f, 0.0f, 0.0f}; // the rotation when From was applied

    void Capture(bool relative);
    void ApplyFrom(bool relative, bool readCurrent = true);
    void Apply(float progress);
    float Distance() const;

private:
    void SetEnds(const glm::quat& from, const glm::vec3& fromEuler, const glm::vec3& toEuler, bool relative);
};

// A decaying oscillation around the start value, ending exactly on it.
struct PunchDriver {
    std::function<glm::vec3()> get;
    std::function<void(glm::vec3)> set;
    glm::vec3 punch{0.0f};
    float oscillations = 1.0f;
    float elasticity = 1.0f;
    glm::vec3 start{0.0f};

    void Capture(bool) { start = get(); }
    void Apply(float progress);
    float Distance() const { return std::sqrt(glm::dot(punch, punch)); }
};

// Random offsets around the start value, drawn when the tween is made and
// joined by straight segments; the first and the last offset are zero.
struct ShakeDriver {
    std::function<glm::vec3()> get;
    std::function<void(glm::vec3)> set;
    std::vector<glm::vec3> offsets;
    glm::vec3 start{0.0f};

    void Capture(bool) { start = get(); }
    void Apply(float progress);
    float Distance() const { return 0.0f; }
};

// A straight move to `end` with `jumps` parabolic hops of height `power` on
// top, along `up`.
struct JumpDriver {
    std::function<glm::vec3()> get;
    std::function<void(glm::vec3)> set;
    glm::vec3 param{0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    float power = 1.0f;
    int jumps = 1;
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};

    void Capture(bool relative) {
        start = get();
        end = relative ? start + param : param;
    }
    void Apply(float progress);
    float Distance() const { return glm::length(end - start); }
};

// A move from the start value through the waypoints at constant speed. When
// relative, the waypoints are offsets from the start value.
struct PathDriver {
    std::function<glm::vec3()> get;
    std::function<void(glm::vec3)> set;
    std::vector<glm::vec3> waypoints;
    PathType type = PathType::Linear;
    std::vector<glm::vec3> points{}; // the sampled polyline, start included
    std::vector<float> lengths{};    // distance along the polyline at each point

    void Capture(bool relative);
    void Apply(float progress);
    float Distance() const { return lengths.empty() ? 0.0f : lengths.back(); }
};

// Float tweens, by far the most common, are kept inline; the larger kinds
// are boxed so that a node stays small and its hot fields close together.
template <typename T>
using Boxed = std::unique_ptr<T>;
using Driver =
    std::variant<std::monostate, ValueDriver<float>, Boxed<ValueDriver<glm::vec2>>,
                 Boxed<ValueDriver<glm::vec3>>, Boxed<ValueDriver<glm::vec4>>, Boxed<RotationDriver>,
                 Boxed<PunchDriver>, Boxed<ShakeDriver>, Boxed<JumpDriver>, Boxed<PathDriver>>;

template <typename T>
struct IsBoxed : std::false_type {};
template <typename T>
struct IsBoxed<std::unique_ptr<T>> : std::true_type {};

// Calls `visitor` with the driver itself (unboxed), or with std::monostate.
template <typename Visitor>
decltype(auto) VisitDriver(Driver& driver, Visitor&& visitor) {
    return std::visit(
        [&visitor](auto& alternative) -> decltype(auto) {
            if constexpr (IsBoxed<std::decay_t<decltype(alternative)>>::value) {
                return visitor(*alternative);
            } else {
                return visitor(alternative);
            }
        },
        driver);
}

// Whether the variant holds a D in place rather than boxed.
template <typename D>
inline constexpr bool kInlineDriver = std::is_same_v<D, ValueDriver<float>>;

// Stores `value` as the driver, boxed where its kind is boxed: the one way
// a driver is put in place.
template <typename D>
void SetDriver(Driver& driver, D value) {
    if constexpr (kInlineDriver<D>) {
        driver = std::move(value);
    } else {
        driver = std::make_unique<D>(std::move(value));
    }
}

// The driver when it is a D, else null.
template <typename D>
D* DriverIf(Driver& driver) {
    if constexpr (kInlineDriver<D>) {
        return std::get_if<D>(&driver);
    } else {
        Boxed<D>* boxed = std::get_if<Boxed<D>>(&driver);
        return boxed ? boxed->get() : nullptr;
    }
}

// Draws `count` shake offsets: each one turns away from the previous
// direction by up to `randomness` degrees (0: it just flips, 180: any
// direction), scaled per axis by `strength` and, with `fadeOut`, shrinking
// linearly to zero. `random01` returns uniform values in [0, 1].
std::vector<glm::vec3> MakeShakeOffsets(int count, const glm::vec3& strength, float randomness, bool fadeOut,
                                        const std::function<float()>& random01);

} // namespace engine::tween
