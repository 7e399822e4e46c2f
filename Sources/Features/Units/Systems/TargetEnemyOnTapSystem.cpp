/*
 * Turns a press this frame into a change of the crew's focus. The reactive system collects pressed
 * input entities, filters them to presses of the current frame, and casts one ray from the pointer
 * against the enemies' layer. A living enemy under it goes to Tapped, which sets, moves or
 * releases the single focused flag. UnitCombat::GetTargetEnemy reads that flag first, so the
 * choice made here overrides each unit's own target.
 */
#include "Sources/Features/Units/Systems/TargetEnemyOnTapSystem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/GameStateUtils.h"
#include "Sources/Features/Physics/PointerRaycast.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Sources/Generated/Input/InputMatcher.h"

namespace Ostrel {

TargetEnemyOnTapSystem::TargetEnemyOnTapSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input())
    , _contexts(contexts) {}

void TargetEnemyOnTapSystem::Inject(engine::InjectContext& context) {
    engine::Runtime& runtime = context.Resolve<engine::Runtime>();
    const engine::Input* input = &context.Resolve<engine::Input>();
    Init(context.Resolve<UnitsConfig>(), engine::PhysicsWorld::Of(runtime),
         PointerRaycast::MaskOf(runtime.layers(), context.Resolve<LayersConfig>().enemiesLayer),
         [input] { return input->primaryPointerPosition(); });
    _log = &runtime.log();
}

std::unique_ptr<ecs::Collector<InputEntity>>
TargetEnemyOnTapSystem::GetTrigger(ecs::Context<InputEntity>& context) {
    return context.CreateCollector(InputMatcher::Pressed(), ecs::GroupEvent::Added);
}

bool TargetEnemyOnTapSystem::Filter(InputEntity& entity) {
    // The component is tested before it is read, since collecting and filtering are separate
    // steps.
    return entity.hasPressed() && entity.pressed().value.thisFrame;
}

void TargetEnemyOnTapSystem::Execute(const std::vector<InputEntity*>& /*entities*/) {
    if (!_config->tapToFocus || !GameStateUtils::IsInGameplay(_contexts.meta()))
        return;
    // The pointer position is read here, at execution, and not taken from the input entity.
    GameEntity* hit = PointerRaycast::EntityUnderPointer(_contexts, *_world, _pointer(), _enemiesMask);
    if (hit == nullptr || !hit->isEnabled() || !hit->hasEnemy() || hit->isDead())
        return;
    Tapped(*hit);
}

namespace {

std::string_view NameOf(const GameEntity& enemy) {
    const engine::GameObject* object = enemy.hasSceneObject() ? enemy.sceneObject().instance.Get() : nullptr;
    return object != nullptr ? std::string_view(object->name()) : std::string_view("an enemy");
}

} // namespace

void TargetEnemyOnTapSystem::Tapped(GameEntity& enemy) {
    GameContext& game = _contexts.game();
    if (enemy.isFocusedCombatTarget()) {
        // GetTargetEnemy prefers a remembered target to the nearest one, so dropping the flag
        // alone would send units back to the enemies they had before the focus.
        auto& units = game.GetGroup(GameMatcher::AllOf({GameMatcher::Unit(), GameMatcher::CombatTarget()})
                                        .NoneOf({GameMatcher::Dead()}));
        // Removing the component takes the unit out of this very group, so the loop walks the copy
        // in _buffer.
        for (GameEntity* unit : units.GetEntities(_buffer))
            unit->RemoveCombatTarget();
        enemy.isFocusedCombatTarget(false);
        if (_log != nullptr)
            _log->Info(kLogSource, "focus on {} released", NameOf(enemy));
        return;
    }
    // The old flag is cleared before the new one is set, so at most one enemy carries it at a
    // time.
    if (GameEntity* previous = game.focusedCombatTargetEntity())
        previous->isFocusedCombatTarget(false);
    enemy.isFocusedCombatTarget(true);
    if (_log != nullptr)
        _log->Info(kLogSource, "focus on {}", NameOf(enemy));
}

} // namespace Ostrel
