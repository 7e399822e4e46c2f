#pragma once

#include "Engine/Di/Injectable.h"
#include "Sources/Utils/MonoEnabler/MonoEnabler.h"

namespace Ostrel {

// Hides its target when it starts (shows it with disableInstead): debug-only
// parts stay out of the player's way.
class DebugModeEnabler : public engine::Cloneable<DebugModeEnabler, MonoEnabler>, public engine::IInjectable {
public:
    void Inject(engine::InjectContext& context) override { InjectEnabler(context); }
    static void DescribeFields(engine::FieldTable<DebugModeEnabler>& fields);

protected:
    void Start() override { UpdateState(false); }
};

} // namespace Ostrel
