/*
 * Forwards component calls to the owning GameObject and its Runtime. The accessors and routine
 * calls dereference gameObject_ unchecked, so they need an attached component.
 */
#include "Engine/Core/Component.h"

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}
Runtime& Component::runtime() const {
    return gameObject_->runtime();
}
const std::string& Component::name() const {
    return gameObject_->name();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value)
        return;
    enabled_ = value;
    // A detached behaviour, such as a fresh clone, just keeps the flag.
    if (gameObject_ != nullptr)
        runtime().OnBehaviourEnabledChanged(*this);
}

Routine Behaviour::StartRoutine(Task<> routine) {
    return runtime().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopAllRoutines() {
    runtime().StopRoutines(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

} // namespace engine
