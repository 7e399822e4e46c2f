// Values and state objects of touch and pointer input that components carry.
#pragma once

#include <glm/vec2.hpp>

namespace Ostrel {

enum class ActionInputType : int {
    Undefined = 0,
    DefaultAction = 1,
};

struct ActionInput {
    bool pressed{};
    bool released{};

    bool operator==(const ActionInput&) const = default;
};

struct InputPressDetails {
    glm::vec2 startPosition{};
    glm::vec2 currentPosition{};
    float startTime{};
    bool thisFrame{};

    bool operator==(const InputPressDetails&) const = default;
};

struct InputReleaseDetails {
    glm::vec2 startPosition{};
    glm::vec2 endPosition{};
    float pressDuration{};

    bool operator==(const InputReleaseDetails&) const = default;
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

// State objects held by reference; touch detection gives them their members.
class InputInternalData {
public:
    virtual ~InputInternalData() = default;
};

class TouchInternalData {
public:
    virtual ~TouchInternalData() = default;
};

class JoystickInternalData {
public:
    virtual ~JoystickInternalData() = default;
};

} // namespace Ostrel
