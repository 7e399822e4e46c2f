/*
 * Collects touches whose type was just written, keeps those that are still Undefined and gives
 * each the type of a configured area. The new type is itself a write, but Filter then drops the
 * touch unless it reads Undefined again. A touch that matched no area is looked at again only
 * after another write of its type.
 */
#include "Sources/Features/Input/Systems/TouchTypeSystem.h"

#include "Engine/Device/Screen.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Input/Configs/InputConfig.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Sources/Generated/Input/InputMatcher.h"

namespace Ostrel {

TouchTypeSystem::TouchTypeSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input())
    , _contexts(contexts) {}

void TouchTypeSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<InputConfig>(), context.Resolve<engine::Screen>());
}

void TouchTypeSystem::Init(InputConfig& inputConfig, const engine::Screen& screen) {
    _inputConfig = &inputConfig;
    _screen = &screen;
}

std::unique_ptr<ecs::Collector<InputEntity>> TouchTypeSystem::GetTrigger(ecs::Context<InputEntity>& context) {
    // A replace reads as an add to the collector.
    return context.CreateCollector(InputMatcher::TouchType(), ecs::GroupEvent::Added);
}

bool TouchTypeSystem::Filter(InputEntity& entity) {
    return entity.hasTouchType() && entity.touchType().value == TouchType::Undefined &&
           entity.hasTouchInternalData();
}

void TouchTypeSystem::Execute(const std::vector<InputEntity*>& entities) {
    // Init sets both pointers together, so this test also covers the screen used below.
    if (_inputConfig == nullptr)
        return;
    const glm::vec2 screenSize = _screen->size();
    InputContext& input = _contexts.input();
    for (InputEntity* entity : entities) {
        const glm::vec2 start = entity->touchInternalData().value->pressStartPosition;
        for (const TouchArea& area : _inputConfig->touchAreas) {
            // The holders are asked for anew for each touch, so a type given earlier in this batch
            // counts for the touches after it.
            if (area.isUnique && !ContextsExtensions::GetEntitiesWithTouchType(input, area.type).empty())
                continue;
            // Bounds are fractions of the screen: x from 0 to 0.5 on a 1920 wide screen covers 0
            // to 960.
            if (area.bounds.Scaled(screenSize).Contains(start)) {
                entity->ReplaceTouchType(area.type);
                break;
            }
        }
    }
}

} // namespace Ostrel
