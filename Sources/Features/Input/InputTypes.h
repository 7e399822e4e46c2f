// Values and state objects of touch and pointer input that components carry.
#pragma once

#include "Engine/Core/EnumNames.h"
#include "Engine/Input/InputTypes.h"

#include <glm/vec2.hpp>

#include <string_view>
#include <utility>
#include <vector>

class InputEntity;

namespace ecs {
class DigestWriter;
}

namespace Ostrel {

enum class ActionInputType : int {
    Undefined = 0,
    DefaultAction = 1,
};

inline constexpr std::pair<std::string_view, ActionInputType> kActionInputTypes[] = {
    {"Undefined", ActionInputType::Undefined},
    {"DefaultAction", ActionInputType::DefaultAction},
};
constexpr const auto& EnumEntries(ActionInputType) {
    return kActionInputTypes;
}

struct ActionInput {
    bool pressed{};
    bool released{};

    bool operator==(const ActionInput&) const = default;
    void Digest(ecs::DigestWriter& writer) const;
};

struct InputPressDetails {
    glm::vec2 startPosition{};
    glm::vec2 currentPosition{};
    float startTime{};
    bool thisFrame{};

    bool operator==(const InputPressDetails&) const = default;
    void Digest(ecs::DigestWriter& writer) const;
};

struct InputReleaseDetails {
    glm::vec2 startPosition{};
    glm::vec2 endPosition{};
    float pressDuration{};

    bool operator==(const InputReleaseDetails&) const = default;
    void Digest(ecs::DigestWriter& writer) const;
};

enum class SwipeDirection : int {
    Undefined = 0,
    Left = 1,
    Right = 2,
    Up = 3,
    Down = 4,
};

enum class TouchType : int {
    Unused = 0,
    Undefined = 1,
    Default = 2,
    Secondary = 3,
};

inline constexpr std::pair<std::string_view, TouchType> kTouchTypes[] = {
    {"Unused", TouchType::Unused},
    {"Undefined", TouchType::Undefined},
    {"Default", TouchType::Default},
    {"Secondary", TouchType::Secondary},
};
constexpr const auto& EnumEntries(TouchType) {
    return kTouchTypes;
}

// The input context's own state: the screen's dots per inch (at least 72) and
// the running count of quick successive taps.
struct InputInternalData {
    float dpi = 0.0f;
    int currentTapsCounter = 0;

    void Digest(ecs::DigestWriter& writer) const;
};

// The state of one finger or mouse button, mutated in place by the detector
// and the detection systems, never replaced.
struct TouchInternalData {
    struct InputSnapshot {
        float time = 0.0f;
        glm::vec2 position{};
    };

    TouchInternalData() = default;
    // The position history keeps at most `queueSize` samples; room for them
    // is made here, so sampling never allocates.
    explicit TouchInternalData(int queueSize);

    bool isMouse = false;
    engine::Touch rawTouch{};
    float dpi = 0.0f;
    int pressStartFrame = 0;
    int pressEndFrame = 0;
    float pressStartTime = 0.0f;
    float pressEndTime = 0.0f;
    float pressDuration = 0.0f;
    bool wasPressedThisFrame = false;
    bool isPressed = false;
    bool awaitsInputConsume = false;
    bool wasReleasedThisFrame = false;
    // The press has not yet been seen by a fixed step: until one runs, the
    // touch shows Pressed with thisFrame true, also once released.
    bool pressAwaitsFixedStep = false;
    glm::vec2 pressStartPosition{};
    glm::vec2 pressEndPosition{};
    glm::vec2 inputPosition{};
    // Newest first.
    std::vector<InputSnapshot> inputQueue;
    int inputQueueSize = 0;

    // Puts a sample in front and drops the oldest beyond the queue's size.
    void PushSnapshot(float time, glm::vec2 position);

    void Digest(ecs::DigestWriter& writer) const;
};

// The virtual joystick's state, mutated in place by its detection system.
struct JoystickInternalData {
    bool inUse = false;
    glm::vec2 referencePosition{};
    glm::vec2 currentPosition{};
    glm::vec2 defaultPosition{};
    // Touch entities live as long as the input context; none when idle.
    InputEntity* controllingTouch = nullptr;

    void Digest(ecs::DigestWriter& writer) const;
};

} // namespace Ostrel
