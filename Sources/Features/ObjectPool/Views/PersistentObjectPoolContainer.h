#pragma once

#include "Engine/Core/Behaviour.h"

namespace Ostrel {

// Marks the scene object under which the persistent pool keeps its idle objects.
class PersistentObjectPoolContainer final
    : public engine::Cloneable<PersistentObjectPoolContainer, engine::Behaviour> {};

} // namespace Ostrel
