/*
 * Turns request entities of the input context into calls on GameStateService. A shared base
 * collects the entities, applies the last one through the virtual Apply and destroys the whole
 * batch; two small subclasses supply the matcher, a word for the log and the service call. Inject
 * or Init has to run before Execute, because the service and log pointers start as null.
 */
#include "Sources/Features/GameState/Systems/GameStateRequestSystem.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Generated/Input/InputMatcher.h"

namespace Ostrel {

namespace {
constexpr std::string_view kLogSource = "GameStateSystem";
}

// The matcher is kept as a reference and the text as a bare pointer, so both must outlive the
// system.
GameStateServiceRequestSystem::GameStateServiceRequestSystem(Contexts& contexts,
                                                             const ecs::Matcher<InputEntity>& request,
                                                             const char* what)
    : ReactiveSystem(contexts.input())
    , _request(request)
    , _what(what) {}

void GameStateServiceRequestSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<GameStateService>(), context.Resolve<engine::Runtime>().log());
}

void GameStateServiceRequestSystem::Init(GameStateService& gameStateService, engine::Log& log) {
    _gameStateService = &gameStateService;
    _log = &log;
}

std::unique_ptr<ecs::Collector<InputEntity>>
GameStateServiceRequestSystem::GetTrigger(ecs::Context<InputEntity>& context) {
    return context.CreateCollector(_request, ecs::GroupEvent::Added);
}

// Apply reads the request component without a check, so an entity that no longer matches has to be
// dropped here.
bool GameStateServiceRequestSystem::Filter(InputEntity& entity) {
    return _request.Matches(entity);
}

void GameStateServiceRequestSystem::Execute(const std::vector<InputEntity*>& entities) {
    // back() needs a non-empty batch. Apply runs before the destroy loop because it reads its
    // value from the entity. With three requests only the third is applied, the warning counts 3
    // and all three are destroyed.
    const int applied = Apply(*entities.back());
    if (entities.size() > 1) {
        _log->Warning(kLogSource, "{} {} requests in one step; the last one ({}) wins", entities.size(),
                      _what, applied);
    }
    for (InputEntity* entity : entities)
        entity->Destroy();
}

GameStateRequestSystem::GameStateRequestSystem(Contexts& contexts)
    : GameStateServiceRequestSystem(contexts, InputMatcher::GameStateChangeRequest(), "game-state") {}

int GameStateRequestSystem::Apply(InputEntity& request) {
    const GameState state = request.gameStateChangeRequest().value;
    _gameStateService->SetState(state);
    return static_cast<int>(state);
}

GameResultRequestSystem::GameResultRequestSystem(Contexts& contexts)
    : GameStateServiceRequestSystem(contexts, InputMatcher::GameResultChangeRequest(), "game-result") {}

int GameResultRequestSystem::Apply(InputEntity& request) {
    const GameResult result = request.gameResultChangeRequest().newResult;
    _gameStateService->SetGameResult(result);
    return static_cast<int>(result);
}

} // namespace Ostrel
