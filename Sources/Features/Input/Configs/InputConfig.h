#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Rect.h"
#include "Engine/Tween/EaseCurveField.h"
#include "Sources/Features/Input/InputTypes.h"

#include <string_view>
#include <utility>
#include <vector>

namespace Ostrel {

// A screen area that gives its role to a touch that starts inside it. The
// bounds are fractions of the screen's width (x, width) and height (y, height).
struct TouchArea {
    TouchType type = TouchType::Undefined;
    engine::Rect bounds{};
    bool isUnique = false;

    static void DescribeFields(engine::FieldTable<TouchArea>& fields);
};

// When a released stroke counts as a swipe, and how strong it is.
struct Swipe {
    enum class DetectionMode : int {
        PerWholePressReleaseSequence = 0,
        PerRelease = 1,
        PerReleaseSpeedBased = 2
    };

    DetectionMode detectionMode = DetectionMode::PerWholePressReleaseSequence;
    float time = 0.0f;          // seconds: the longest stroke that counts
    float fullSwipeTime = 0.0f; // seconds: the window the speed-based mode measures
    float minDistance = 0.0f;   // inches: the length a stroke must exceed
    float maxDistance = 0.0f;   // inches: the length at which the length factor reaches 1
    float maxSpeed = 0.0f;      // inches per second: the speed at which the speed factor reaches 1
    engine::tween::EaseCurve scalingCurve;

    static void DescribeFields(engine::FieldTable<Swipe>& fields);

    friend const auto& EnumEntries(DetectionMode) {
        static constexpr std::pair<std::string_view, DetectionMode> kEntries[] = {
            {"PerWholePressReleaseSequence", DetectionMode::PerWholePressReleaseSequence},
            {"PerRelease", DetectionMode::PerRelease},
            {"PerReleaseSpeedBased", DetectionMode::PerReleaseSpeedBased},
        };
        return kEntries;
    }
};

// The virtual joystick: which touches may steer it, where it sits, how it
// shows and how its value follows the finger.
struct Joystick {
    // A bit set: 0 means no restriction.
    enum class InputRestriction : int { None = 0, Bounds = 1, TouchType = 2, BoundsAndTouchType = 3 };
    enum class VisibilityMode : int { Hidden = 0, FadedWhenNotInUse = 1, VisibleAllTime = 2 };
    enum class DetectionMode : int { Fixed = 0, FixedToStartPosition = 1, Free = 2 };

    InputRestriction inputRestriction = InputRestriction::None;
    TouchType inputTouchType = TouchType::Unused;
    engine::Rect detectionBounds{};
    VisibilityMode visibilityMode = VisibilityMode::Hidden;
    DetectionMode detectionMode = DetectionMode::Fixed;
    float size = 0.0f;     // inches
    float dragSize = 0.0f; // inches
    engine::tween::EaseCurve joystickSensitivityCurve;

    bool Restricts(InputRestriction flag) const {
        return (static_cast<int>(inputRestriction) & static_cast<int>(flag)) != 0;
    }

    static void DescribeFields(engine::FieldTable<Joystick>& fields);

    friend const auto& EnumEntries(InputRestriction) {
        static constexpr std::pair<std::string_view, InputRestriction> kEntries[] = {
            {"None", InputRestriction::None},
            {"Bounds", InputRestriction::Bounds},
            {"TouchType", InputRestriction::TouchType},
            {"BoundsAndTouchType", InputRestriction::BoundsAndTouchType},
        };
        return kEntries;
    }
    friend const auto& EnumEntries(VisibilityMode) {
        static constexpr std::pair<std::string_view, VisibilityMode> kEntries[] = {
            {"Hidden", VisibilityMode::Hidden},
            {"FadedWhenNotInUse", VisibilityMode::FadedWhenNotInUse},
            {"VisibleAllTime", VisibilityMode::VisibleAllTime},
        };
        return kEntries;
    }
    friend const auto& EnumEntries(DetectionMode) {
        static constexpr std::pair<std::string_view, DetectionMode> kEntries[] = {
            {"Fixed", DetectionMode::Fixed},
            {"FixedToStartPosition", DetectionMode::FixedToStartPosition},
            {"Free", DetectionMode::Free},
        };
        return kEntries;
    }
};

// How touches become input entities and gestures. Defaults are those of a new
// asset; the content gives the real values.
struct InputConfig : engine::Asset {
    bool printInputs = false; // kept for the asset's layout; nothing reads it
    bool visualizeInput = false;
    float tapMaxDuration = 0.5f;
    float slowTapMinDuration = 0.8f;
    float maxDelayBetweenMultiTaps = 0.4f;
    bool isMultiTouchEnabled = false;
    Joystick joystick{};
    Swipe swipe{};
    std::vector<TouchArea> touchAreas;
    int inputQueueSize = 0;
    bool useCameraManualOrbitalRotation = false;
    float cameraManualOrbitalRotationSensitivity = 2.0f;
    bool alignJoystickWithCameraManualOrbitalRotation = false;

    static void DescribeFields(engine::FieldTable<InputConfig>& fields);
};

} // namespace Ostrel
