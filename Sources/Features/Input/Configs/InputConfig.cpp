/*
 * Describes the fields of the input settings, pairing each text key with a member and, for some
 * numbers and areas, a check with wording for the accepted values. The nested joystick, swipe and
 * touch areas have tables of their own, which the main table refers to by member. The keys are
 * separate strings, so renaming a member does not rename its key.
 */
#include "Sources/Features/Input/Configs/InputConfig.h"

namespace Ostrel {
namespace {

// Zero passes, while negative numbers and NaN fail, since any comparison with NaN is false.
constexpr auto kNotNegative = [](float value) { return value >= 0.0f; };
// Only the size is checked: an area of zero size passes, and x, y and the upper limits are left
// free, so {-0.1, 0, 1.2, 1} is accepted.
constexpr auto kArea = [](const engine::Rect& rect) { return rect.width >= 0.0f && rect.height >= 0.0f; };

} // namespace

void TouchArea::DescribeFields(engine::FieldTable<TouchArea>& fields) {
    fields.Add("type", &TouchArea::type);
    fields.AddChecked("bounds", &TouchArea::bounds, kArea,
                      "screen fractions {x, y, width, height} with a width and height of 0 or more");
    fields.Add("isUnique", &TouchArea::isUnique);
}

// Each check sees a single value, so how minDistance relates to maxDistance is not compared here.
// Distances are in inches and times in seconds, which keeps gestures independent of screen
// density.
void Swipe::DescribeFields(engine::FieldTable<Swipe>& fields) {
    fields.Add("detectionMode", &Swipe::detectionMode);
    fields.AddChecked("time", &Swipe::time, kNotNegative, "a number of seconds of 0 or more");
    fields.AddChecked("fullSwipeTime", &Swipe::fullSwipeTime, kNotNegative,
                      "a number of seconds of 0 or more");
    fields.AddChecked("minDistance", &Swipe::minDistance, kNotNegative, "a distance in inches of 0 or more");
    fields.AddChecked("maxDistance", &Swipe::maxDistance, kNotNegative, "a distance in inches of 0 or more");
    fields.AddChecked("maxSpeed", &Swipe::maxSpeed, kNotNegative,
                      "a speed in inches per second of 0 or more");
    fields.Add("scalingCurve", &Swipe::scalingCurve);
}

void Joystick::DescribeFields(engine::FieldTable<Joystick>& fields) {
    fields.Add("inputRestriction", &Joystick::inputRestriction);
    fields.Add("inputTouchType", &Joystick::inputTouchType);
    fields.AddChecked("detectionBounds", &Joystick::detectionBounds, kArea,
                      "screen fractions {x, y, width, height} with a width and height of 0 or more");
    fields.Add("visibilityMode", &Joystick::visibilityMode);
    fields.Add("detectionMode", &Joystick::detectionMode);
    fields.AddChecked("size", &Joystick::size, kNotNegative, "a radius in inches of 0 or more");
    fields.AddChecked("dragSize", &Joystick::dragSize, kNotNegative, "a distance in inches of 0 or more");
    fields.Add("joystickSensitivityCurve", &Joystick::joystickSensitivityCurve);
}

void InputConfig::DescribeFields(engine::FieldTable<InputConfig>& fields) {
    fields.Add("printInputs", &InputConfig::printInputs);
    fields.Add("visualizeInput", &InputConfig::visualizeInput);
    fields.AddChecked("tapMaxDuration", &InputConfig::tapMaxDuration, kNotNegative,
                      "a number of seconds of 0 or more");
    // Checked on its own, without regard to tapMaxDuration; the defaults of 0.5 and 0.8 seconds
    // leave a gap between the two.
    fields.AddChecked("slowTapMinDuration", &InputConfig::slowTapMinDuration, kNotNegative,
                      "a number of seconds of 0 or more");
    fields.AddChecked("maxDelayBetweenMultiTaps", &InputConfig::maxDelayBetweenMultiTaps, kNotNegative,
                      "a number of seconds of 0 or more");
    fields.Add("isMultiTouchEnabled", &InputConfig::isMultiTouchEnabled);
    fields.Add("joystick", &InputConfig::joystick);
    fields.Add("swipe", &InputConfig::swipe);
    fields.Add("touchAreas", &InputConfig::touchAreas);
    // Zero is valid and means no position history. Drag detection compares the two newest samples,
    // so a history shorter than 2 yields no drag.
    fields.AddChecked(
        "inputQueueSize", &InputConfig::inputQueueSize, [](int size) { return size >= 0; },
        "a number of position samples of 0 or more");
    fields.Add("useCameraManualOrbitalRotation", &InputConfig::useCameraManualOrbitalRotation);
    // Has no check, so a negative value is accepted as well.
    fields.Add("cameraManualOrbitalRotationSensitivity",
               &InputConfig::cameraManualOrbitalRotationSensitivity);
    fields.Add("alignJoystickWithCameraManualOrbitalRotation",
               &InputConfig::alignJoystickWithCameraManualOrbitalRotation);
}

} // namespace Ostrel
