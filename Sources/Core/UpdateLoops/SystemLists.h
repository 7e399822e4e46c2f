#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// The three root lists that GameController runs. Each is built once with the
// root of the entity world; every entry is constructed with it.

// Once per frame, before the fixed steps: touch input detection.
class InputStepSystems final : public InjectableFeature {
public:
    explicit InputStepSystems(Contexts& contexts);
};

// Once per fixed step: the simulation, then the input cleanup, the pool
// despawn and the sweeps of destroyed meta, game and ui entities.
class FixedStepSystems final : public InjectableFeature {
public:
    explicit FixedStepSystems(Contexts& contexts);
};

// Once per frame, after the fixed steps: the event groups deliver what changed,
// then presentation; its cleanup pass runs the cleanup groups and the sweep of
// destroyed input entities.
class VariableStepSystems final : public InjectableFeature {
public:
    explicit VariableStepSystems(Contexts& contexts);
};

} // namespace Ostrel
