/*
 * Watches two groups of one input context and writes a log line when an entity joins either of
 * them. Follow chooses the context, and Detach lets go of the groups held until then.
 * OnGroupDestroyed clears the pointer to a group that goes away first, so Detach does not call
 * into it. The constructor follows at once, so currentInput must already be callable by then.
 */
#include "App/TapLogger.h"

#include "Engine/Core/Log.h"
#include "Sources/Generated/Input/InputContext.h"
#include "Sources/Generated/Input/InputEntity.h"
#include "Sources/Generated/Input/InputMatcher.h"

namespace ostrel_app {

TapLogger::TapLogger(std::function<InputContext&()> currentInput, engine::Log& log)
    : currentInput_(std::move(currentInput))
    , log_(log) {
    Follow();
}

TapLogger::~TapLogger() {
    Detach();
}

void TapLogger::Follow() {
    InputContext& input = currentInput_();
    if (&input == input_)
        return;
    // Must come before the pointers change, since Detach unsubscribes from whatever they hold.
    Detach();
    input_ = &input;
    taps_ = &input.GetGroup(InputMatcher::Tap());
    multiTaps_ = &input.GetGroup(InputMatcher::MultiTap());
    taps_->AddObserver(*this);
    multiTaps_->AddObserver(*this);
}

void TapLogger::Detach() {
    if (taps_ != nullptr)
        taps_->RemoveObserver(*this);
    if (multiTaps_ != nullptr)
        multiTaps_->RemoveObserver(*this);
    taps_ = nullptr;
    multiTaps_ = nullptr;
}

void TapLogger::OnGroupDestroyed(ecs::GroupBase& group) {
    if (&group == taps_)
        taps_ = nullptr;
    if (&group == multiTaps_)
        multiTaps_ = nullptr;
}

void TapLogger::OnEntityAdded(ecs::GroupBase& group, ecs::Entity& entity, int, ecs::IComponent* component) {
    auto& touch = static_cast<InputEntity&>(entity);
    if (&group == multiTaps_) {
        if (const auto* multiTap = dynamic_cast<const Ostrel::MultiTapComponent*>(component))
            log_.Info(kLogSource, "MultiTap {}", multiTap->value);
        return;
    }
    // Both components are read below, so a tap entity lacking either is passed over.
    if (!touch.hasTouchId() || !touch.hasTouchInternalData())
        return;
    const glm::vec2 at = touch.touchInternalData().value->inputPosition;
    log_.Info(kLogSource, "Tap by touch {} at ({:.0f}, {:.0f})", touch.touchId().value, at.x, at.y);
}

} // namespace ostrel_app
