#pragma once

#include "Engine/Core/Connection.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Tween/TweenManager.h"

namespace engine::tween {

// The tween manager of one engine instance, ticked by its frame driver at the
// tween point of every frame (after delayed calls and routines, before late
// callbacks) with the frame's scaled and real deltas. Errors go to the
// engine's log under "Tween"; shakes draw from the engine's random source.
class TweenRunner {
public:
    explicit TweenRunner(Runtime& runtime);
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    TweenManager& manager() { return manager_; }

private:
    TweenManager manager_;
    ScopedConnection tick_;
};

} // namespace engine::tween
