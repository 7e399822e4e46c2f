/*
 * Turns the input entities made by LevelService into running chains and watches them to their end.
 * Each request system reacts to its own matcher, starts a chain through RunChain and stores the
 * task with its level in a component on the input context. The waiting systems poll that
 * component, remove it once the task is over and log a failure. Loads and restarts share one
 * component: a newer request replaces it, and as its chain ends after the earlier ones, the
 * component lasts until the line is empty.
 */
#include "Sources/Features/Levels/Systems/LevelRequestSystems.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Levels/Services/LevelService.h"
#include "Sources/Features/Levels/Systems/LevelChains.h"
#include "Sources/Features/SagaMap/Services/SagaMapService.h"
#include "Sources/Generated/Input/InputMatcher.h"

#include <functional>
#include <string>

namespace Ostrel {
namespace {

std::shared_ptr<engine::Task<>> Shared(engine::Task<> task) {
    return std::make_shared<engine::Task<>>(std::move(task));
}

std::string SceneOf(const std::shared_ptr<LevelConfig>& level) {
    return level ? "\"" + level->sceneName + "\"" : std::string("(none)");
}

} // namespace

// _request is set only after the ReactiveSystem base is built, so GetTrigger must not be called
// before construction is complete.
LevelRequestSystem::LevelRequestSystem(Contexts& contexts, const ecs::Matcher<InputEntity>& request)
    : ReactiveSystem(contexts.input())
    , _contexts(contexts)
    , _request(request) {}

void LevelRequestSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<LevelService>(), context.Resolve<SagaMapService>(),
         context.Resolve<engine::Runtime>().log());
}

void LevelRequestSystem::Init(LevelService& levelService, SagaMapService& sagaMapService, engine::Log& log) {
    _levelService = &levelService;
    _sagaMapService = &sagaMapService;
    _log = &log;
}

std::unique_ptr<ecs::Collector<InputEntity>>
LevelRequestSystem::GetTrigger(ecs::Context<InputEntity>& context) {
    return context.CreateCollector(_request, ecs::GroupEvent::Added);
}

LevelRestartSystem::LevelRestartSystem(Contexts& contexts)
    : LevelRequestSystem(contexts, InputMatcher::LevelRestartRequest()) {}

void LevelRestartSystem::Execute(const std::vector<InputEntity*>& /*entities*/) {
    MetaContext& meta = _contexts.meta();
    if (!meta.hasLoadedLevel())
        return;
    InputContext& input = _contexts.input();
    input.CreateEntity()->AddGameStateChangeRequest(GameState::GameOver);
    // Restart is not Success, so IncrementMaxUnlockedLevelSystem does not advance the track for
    // it.
    input.CreateEntity()->AddGameResultChangeRequest(GameResult::Restart);
    LevelService& levels = *_levelService;
    // Captures the service rather than this system, because the lambda may run only after earlier
    // chains have finished.
    engine::Task<> chain = levels.RunChain([&levels] { return LevelRestartChain(levels); });
    // A restart is stored as a load, so WaitForLevelLoadSystem tracks it with no case of its own.
    input.ReplaceLevelLoading(meta.loadedLevel().value, Shared(std::move(chain)));
}

LevelLoadSystem::LevelLoadSystem(Contexts& contexts)
    : LevelRequestSystem(contexts, InputMatcher::LevelLoadRequest()) {}

void LevelLoadSystem::Execute(const std::vector<InputEntity*>& entities) {
    // One batch of requests starts one load, for the entity at the front. The descriptor is copied
    // so that it does not depend on that entity.
    const LevelDescriptor descriptor = entities.front()->levelLoadRequest().value;
    if (!descriptor.levelConfig) {
        // Loading nothing would unload the level in play and leave an empty course.
        _log->Error(kLogSource, "refused to load: track {}, zone {}, level {} names no level",
                    ToString(descriptor.zoneListType()), descriptor.zoneIndex, descriptor.levelIndex);
        return;
    }
    MetaContext& meta = _contexts.meta();
    // The zone changes right away, but the loaded level changes only when its scene is in, so the
    // two can disagree while the chain runs.
    if (!descriptor.IsStandaloneLevel())
        meta.ReplaceLoadedZone(descriptor.zoneConfig,
                               descriptor.zoneList->GetZoneIndex(descriptor.zoneConfig), descriptor.zoneList);
    LevelService& levels = *_levelService;
    SagaMapService& sagaMap = *_sagaMapService;
    std::shared_ptr<LevelConfig> level = descriptor.levelConfig;
    const int levelIndex = descriptor.levelIndex;
    // The config and index are captured by value because this function has returned by the time a
    // queued chain starts.
    engine::Task<> chain = levels.RunChain([&levels, &sagaMap, level, levelIndex] {
        return LevelLoadChain(levels, sagaMap, level, levelIndex);
    });
    _contexts.input().ReplaceLevelLoading(level, Shared(std::move(chain)));
}

LevelUnloadSystem::LevelUnloadSystem(Contexts& contexts)
    : LevelRequestSystem(contexts, InputMatcher::LevelUnloadRequest()) {}

void LevelUnloadSystem::Execute(const std::vector<InputEntity*>& /*entities*/) {
    MetaContext& meta = _contexts.meta();
    if (!meta.hasLoadedLevel())
        return;
    LevelService& levels = *_levelService;
    engine::Task<> chain = levels.RunChain([&levels] { return LevelUnloadChain(levels); });
    // Unloads have their own component, so one can be watched while a load is still pending.
    _contexts.input().ReplaceLevelUnloading(meta.loadedLevel().value, Shared(std::move(chain)));
}

void WaitForLevelLoadSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<engine::Runtime>().log());
}

void WaitForLevelLoadSystem::Execute() {
    InputContext& input = _contexts.input();
    if (input.hasLevelLoading())
        DropWhenFinished(input.levelLoading().level, input.levelLoading().task, "load",
                         [&input] { input.RemoveLevelLoading(); });
}

void WaitForLevelLoadSystem::DropWhenFinished(const std::shared_ptr<LevelConfig>& level,
                                              const std::shared_ptr<engine::Task<>>& task,
                                              std::string_view verb, const std::function<void()>& remove) {
    // A missing task counts as finished and failed: the component is removed and the error says
    // there is no task, instead of waiting forever.
    if (task && task->IsPending())
        return;
    // Everything the message needs is gathered before remove(), because level and task refer into
    // the component that remove() takes away.
    const std::string scene = SceneOf(level);
    const std::string error = task ? task->error() : std::string("there is no task");
    const bool failed = !task || task->IsFailed();
    remove();
    if (failed)
        _log->Error(kLogSource, "the level of scene {} did not {}: {}", scene, verb, error);
}

void WaitForLevelUnloadSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<engine::Runtime>().log());
}

void WaitForLevelUnloadSystem::Execute() {
    InputContext& input = _contexts.input();
    if (input.hasLevelUnloading())
        DropWhenFinished(input.levelUnloading().level, input.levelUnloading().task, "unload",
                         [&input] { input.RemoveLevelUnloading(); });
}

} // namespace Ostrel
