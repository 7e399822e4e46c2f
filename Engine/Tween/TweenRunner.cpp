/*
 * Connects the tween manager to the runtime. The callbacks capture the runtime by reference and
 * the ticker also captures this, so both must outlive their use.
 */
#include "Engine/Tween/TweenRunner.h"

namespace engine::tween {

TweenRunner::TweenRunner(Runtime& runtime) {
    manager_.SetErrorReporter(
        [&runtime](std::string_view message) { runtime.log().Error("Tween", "{}", message); });
    manager_.SetRandomSource([&runtime] { return runtime.random().Value(); });
    tick_ = runtime.AddTicker(FramePhase::Tweens, [this, &runtime] {
        manager_.Update(runtime.time().deltaTime(), runtime.time().unscaledDeltaTime());
    });
}

} // namespace engine::tween
