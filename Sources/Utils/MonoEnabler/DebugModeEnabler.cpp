/*
 * Registers the fields of MonoEnabler for this class, which adds none of its own.
 */
#include "Sources/Utils/MonoEnabler/DebugModeEnabler.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Scene/SceneFields.h"

namespace Ostrel {

void DebugModeEnabler::DescribeFields(engine::FieldTable<DebugModeEnabler>& fields) {
    fields.Inherit<MonoEnabler>();
}

} // namespace Ostrel
