/*
 * Creates the tutorial target registry in the meta context if there is none, and marks tutorial
 * event entities as destroyed once they have been collected.
 */
#include "Sources/Features/Onboarding/Systems/OnboardingSystems.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialTarget.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <string>
#include <unordered_map>

namespace Ostrel {

void TutorialTargetsRegistryInitSystem::Initialize() {
    MetaContext& meta = _contexts.meta();
    // Replacing an existing map would lose the targets already registered in it.
    if (meta.hasTutorialTargetsRegistry() && meta.tutorialTargetsRegistry().value)
        return;
    meta.ReplaceTutorialTargetsRegistry(
        std::make_shared<std::unordered_map<std::string, engine::Ref<TutorialTarget>>>());
}

TutorialEventDestroySystem::TutorialEventDestroySystem(Contexts& contexts)
    : ReactiveSystem(contexts.game()) {}

std::unique_ptr<ecs::Collector<GameEntity>>
TutorialEventDestroySystem::GetTrigger(ecs::Context<GameEntity>& context) {
    // Any one of the three components being added is enough to collect the entity; their removal
    // is not watched.
    return context.CreateCollector(
        GameMatcher::AnyOf({GameMatcher::TutorialStarted(), GameMatcher::TutorialFailed(),
                            GameMatcher::TutorialCompleted()}),
        ecs::GroupEvent::Added);
}

void TutorialEventDestroySystem::Execute(const std::vector<GameEntity*>& entities) {
    // Sets the destroyed flag and leaves the entity itself in place.
    for (GameEntity* entity : entities)
        entity->isDestroyed(true);
}

} // namespace Ostrel
