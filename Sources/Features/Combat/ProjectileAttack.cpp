/*
 * Looks up a combat template, turning an empty id, a null scene manager or a thrown std::exception
 * into an empty reference.
 */
#include "Sources/Features/Combat/ProjectileAttack.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Scene/SceneManager.h"

#include <exception>

namespace Ostrel {

engine::Ref<engine::GameObject> CombatTemplate(engine::SceneManager* templates, const std::string& id) {
    if (id.empty() || templates == nullptr)
        return {};
    try {
        return engine::Ref<engine::GameObject>(templates->Template(id));
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace Ostrel
