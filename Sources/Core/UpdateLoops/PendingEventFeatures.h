#pragma once

#include "Sources/Core/Ecs/Feature.h"

class Contexts;

// The event and cleanup groups of the four contexts. They are generated from
// the component table together with their systems; until the generator writes
// them they stand here as empty plain groups and keep their places in the lists.
#define OSTREL_PENDING_FEATURE(Name)                                                                         \
    class Name final : public Feature {                                                                      \
    public:                                                                                                  \
        explicit Name(Contexts& /*contexts*/)                                                                \
            : Feature(#Name) {}                                                                              \
    };

OSTREL_PENDING_FEATURE(GameEventSystems)
OSTREL_PENDING_FEATURE(MetaEventSystems)
OSTREL_PENDING_FEATURE(UiEventSystems)
OSTREL_PENDING_FEATURE(InputEventSystems)
OSTREL_PENDING_FEATURE(InputCleanupSystems)
OSTREL_PENDING_FEATURE(MetaCleanupSystems)
OSTREL_PENDING_FEATURE(UiCleanupSystems)
OSTREL_PENDING_FEATURE(GameCleanupSystems)

#undef OSTREL_PENDING_FEATURE
