/*
 * Gives new ships their range, moves the ship and pays passive income. Inject has to run before
 * Execute, which uses the config and service pointers without null checks. Movement and income
 * depend on the Gameplay state in the meta context, while range setup reacts to the Ship flag
 * being added.
 */
#include "Sources/Features/Ship/Systems/ShipSystems.h"

#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Perks/Services/PerksService.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Ship/Config/ShipConfig.h"
#include "Sources/Features/Ship/Services/ShipService.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace Ostrel {

InitShipSystem::InitShipSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game()) {}

void InitShipSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<ShipConfig>());
}

std::unique_ptr<ecs::Collector<GameEntity>> InitShipSystem::GetTrigger(ecs::Context<GameEntity>& context) {
    return context.CreateCollector(GameMatcher::Ship(), ecs::GroupEvent::Added);
}

void InitShipSystem::Execute(const std::vector<GameEntity*>& entities) {
    for (GameEntity* ship : entities)
        ship->AddRange(_config->range);
}

void MoveShipSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<ShipConfig>(), context.Resolve<ShipService>(), context.Resolve<FrameTimer>());
}

void MoveShipSystem::Execute() {
    MetaContext& meta = _contexts.meta();
    if (!meta.hasGameState() || meta.gameState().current != GameState::Gameplay)
        return;
    if (meta.hasGameSubState() && meta.gameSubState().current == GameSubState::PerkPick)
        return;
    GameEntity* ship = _contexts.game().shipEntity();
    if (ship == nullptr || !ship->hasTransform())
        return;
    // The component holds a reference that can come back null, so having a transform component is
    // not enough to move the ship.
    engine::Transform* transform = ship->transform().instance.Get();
    if (transform == nullptr)
        return;
    // The angle turns from +z towards +x: 0 degrees gives (0, 0, 1) and 90 degrees gives (1, 0,
    // 0).
    const float angle = glm::radians(_config->shipAngle);
    _heading = glm::vec3(std::sin(angle), 0.0f, std::cos(angle));
    // Negative modifiers can stop the ship but not reverse it: speed 5 with modifiers summing to
    // -7 gives 0, not -2.
    const float speed = std::max(0.0f, _config->speed + _service->GetSpeedSumModifiers());
    transform->SetPosition(transform->position() + _heading * _timer->DeltaTime() * speed);
}

void GenerateSoftCurrencySystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<ShipConfig>(), context.Resolve<PerksService>(),
         context.Resolve<RoundResourcesService>(), context.Resolve<FrameTimer>());
}

void GenerateSoftCurrencySystem::Execute() {
    MetaContext& meta = _contexts.meta();
    if (!meta.hasGameState() || meta.gameState().current != GameState::Gameplay) {
        // Dropping the fraction keeps income from one stretch of Gameplay out of the next.
        _accumulator = 0.0f;
        return;
    }
    const float rate = _config->softCurrencyGenerationSpeed;
    const float bonus = _perks->GetPerkBonus(PerkType::PassiveGoldIncrease);
    // The bonus is a share of the base rate: a rate of 2 with a bonus of 0.5 earns 3 per unit of
    // time.
    _accumulator += (rate + rate * bonus) * _timer->DeltaTime();
    if (_accumulator >= 1.0f) {
        // Only the whole part is paid: 2.75 pays 2 and carries 0.75 into later frames.
        const float whole = std::trunc(_accumulator);
        _resources->Add(ResourceType::SoftCurrency, static_cast<int>(whole));
        _accumulator -= whole;
    }
}

} // namespace Ostrel
