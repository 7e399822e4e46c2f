/*
 * Polls the meta context on each Execute and turns a raised request into one flush, so several
 * raises between two runs cost a single Save. Inject must come first, as Execute uses the storage
 * and log pointers unchecked.
 */
#include "Sources/Features/Saves/Systems/HandleSaveRequestSystem.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Saves/Services/IStorageService.h"

namespace Ostrel {

HandleSaveRequestSystem::HandleSaveRequestSystem(Contexts& contexts)
    : _contexts(contexts) {}

void HandleSaveRequestSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<IStorageService>(), context.Resolve<engine::Runtime>().log());
}

void HandleSaveRequestSystem::Init(IStorageService& storage, engine::Log& log) {
    _storage = &storage;
    _log = &log;
}

void HandleSaveRequestSystem::Execute() {
    MetaContext& meta = _contexts.meta();
    if (!meta.flagSaveRequest()) {
        return;
    }
    // A missing GameState component counts as None, so a request raised before the first state is
    // dropped without a flush.
    const GameState state = meta.hasGameState() ? meta.gameState().current : GameState::None;
    if (state != GameState::TitleScreen && state != GameState::None) {
        try {
            _storage->Save();
            _log->Info(kLogSource, "saved on request");
        } catch (const std::exception& error) {
            _log->Error(kLogSource, "the requested save failed: {}", error.what());
        } catch (...) {
            _log->Error(kLogSource, "the requested save failed with a non-standard exception");
        }
    }
    // Cleared after the flush, so a request raised while Save runs is dropped too.
    meta.flagSaveRequest(false);
}

} // namespace Ostrel
