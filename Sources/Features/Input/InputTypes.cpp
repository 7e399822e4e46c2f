/*
 * Feeds the input state objects into digests and keeps each touch's short position history. Every
 * Digest writes its fields in a fixed order, so reordering, adding or dropping one changes the
 * result for the same state. The history is filled by PushSnapshot and read newest first.
 */
#include "Sources/Features/Input/InputTypes.h"

#include "Engine/Ecs/Digest.h"
#include "Sources/Generated/Input/InputEntity.h"

#include <algorithm>

namespace Ostrel {

void ActionInput::Digest(ecs::DigestWriter& writer) const {
    ecs::DigestField(writer, pressed);
    ecs::DigestField(writer, released);
}

void InputPressDetails::Digest(ecs::DigestWriter& writer) const {
    ecs::DigestField(writer, startPosition);
    ecs::DigestField(writer, currentPosition);
    ecs::DigestField(writer, startTime);
    ecs::DigestField(writer, thisFrame);
}

void InputReleaseDetails::Digest(ecs::DigestWriter& writer) const {
    ecs::DigestField(writer, startPosition);
    ecs::DigestField(writer, endPosition);
    ecs::DigestField(writer, pressDuration);
}

void InputInternalData::Digest(ecs::DigestWriter& writer) const {
    ecs::DigestField(writer, dpi);
    ecs::DigestField(writer, currentTapsCounter);
}

// A negative size counts as 0, which also keeps the conversion for the reservation from becoming a
// huge number.
TouchInternalData::TouchInternalData(int queueSize)
    : inputQueueSize(std::max(queueSize, 0)) {
    inputQueue.reserve(static_cast<std::size_t>(inputQueueSize));
}

void TouchInternalData::PushSnapshot(float time, glm::vec2 position) {
    // Clamped again because the size is a public field and the default constructor bypasses the
    // other one.
    const auto limit = static_cast<std::size_t>(std::max(inputQueueSize, 0));
    if (limit == 0) {
        inputQueue.clear();
        return;
    }
    // Trimmed first, so the insert stays within the room made at construction.
    while (inputQueue.size() >= limit)
        inputQueue.pop_back();
    // With a limit of 3 and samples c, b, a, pushing d first drops a and leaves d, c, b. Inserting
    // in front shifts the rest, which is cheap only for short histories.
    inputQueue.insert(inputQueue.begin(), InputSnapshot{time, position});
}

// The size limit is not written, so states that differ only in it digest alike.
void TouchInternalData::Digest(ecs::DigestWriter& writer) const {
    ecs::DigestField(writer, isMouse);
    ecs::DigestField(writer, rawTouch.fingerId);
    ecs::DigestField(writer, rawTouch.position);
    ecs::DigestField(writer, dpi);
    ecs::DigestField(writer, pressStartFrame);
    ecs::DigestField(writer, pressEndFrame);
    ecs::DigestField(writer, pressStartTime);
    ecs::DigestField(writer, pressEndTime);
    ecs::DigestField(writer, pressDuration);
    ecs::DigestField(writer, wasPressedThisFrame);
    ecs::DigestField(writer, isPressed);
    ecs::DigestField(writer, awaitsInputConsume);
    ecs::DigestField(writer, wasReleasedThisFrame);
    ecs::DigestField(writer, pressAwaitsFixedStep);
    ecs::DigestField(writer, pressStartPosition);
    ecs::DigestField(writer, pressEndPosition);
    ecs::DigestField(writer, inputPosition);
    // The count goes first, marking how many samples follow in a history of varying length.
    writer.Write(static_cast<std::uint64_t>(inputQueue.size()));
    for (const InputSnapshot& snapshot : inputQueue) {
        ecs::DigestField(writer, snapshot.time);
        ecs::DigestField(writer, snapshot.position);
    }
}

void JoystickInternalData::Digest(ecs::DigestWriter& writer) const {
    ecs::DigestField(writer, inUse);
    ecs::DigestField(writer, referencePosition);
    ecs::DigestField(writer, currentPosition);
    ecs::DigestField(writer, defaultPosition);
    ecs::DigestField(writer, controllingTouch);
}

} // namespace Ostrel
