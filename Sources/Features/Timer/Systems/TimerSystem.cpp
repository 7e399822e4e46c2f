/*
 * Runs the due timers of one pass from a snapshot, so callbacks may set or cancel timers while the
 * pass goes on. Each entry is checked again just before its turn, and a timer set by a callback
 * waits for a later pass. Nothing runs until Init has supplied the clock.
 */
#include "Sources/Features/Timer/Systems/TimerSystem.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Timer/Services/TimerService.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <exception>
#include <functional>

namespace Ostrel {

TimerSystem::TimerSystem(Contexts& contexts)
    : _group(contexts.game().GetGroup(GameMatcher::Timer())) {}

void TimerSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<FrameTimer>(), context.Resolve<engine::Runtime>().log());
}

void TimerSystem::Init(FrameTimer& frameTimer, engine::Log& log) {
    _frameTimer = &frameTimer;
    _log = &log;
}

void TimerSystem::Execute() {
    if (_frameTimer == nullptr)
        return;
    _members.clear();
    _group.GetEntities(_members);
    _buffer.clear();
    // The index tells a timer from a later one in the same entity object: 7 recorded and 9 found
    // means the object was reused.
    for (GameEntity* entity : _members)
        _buffer.push_back({entity, entity->creationIndex()});

    for (const Pending& pending : _buffer) {
        GameEntity& entity = *pending.entity;
        // Cancelled earlier in this pass, or its object already serves a timer made during it.
        if (!entity.isEnabled() || entity.creationIndex() != pending.creationIndex || !entity.hasTimer())
            continue;
        const auto& timer = entity.timer();
        // A clock equal to the due time still waits, and so does a NaN on either side.
        if (!(TimerService::ClockValue(*_frameTimer, timer.timeMode) > timer.dueTime))
            continue;
        // The callback may destroy this very entity; keep what is needed first.
        std::function<void()> callback = timer.callback;
        try {
            if (callback)
                callback();
        } catch (const std::exception& error) {
            if (_log != nullptr)
                _log->Error("TimerSystem", "a timer callback failed: {}", error.what());
        } catch (...) {
            if (_log != nullptr)
                _log->Error("TimerSystem", "a timer callback failed with an unknown error");
        }
        // The callback may have destroyed this entity and set a new timer that took over its
        // object; without the index check that new timer would be destroyed here.
        if (entity.isEnabled() && entity.creationIndex() == pending.creationIndex)
            entity.Destroy();
    }
    _buffer.clear();
    _members.clear();
}

} // namespace Ostrel
