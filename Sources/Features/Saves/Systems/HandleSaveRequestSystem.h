#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Systems.h"

#include <string_view>

class Contexts;

namespace engine {
class Log;
}

namespace Ostrel {

class IStorageService;

// Handles the meta flag SaveRequest: flushes the storage unless the game is
// in None or TitleScreen, and clears the flag in every case.
//
// The flag is read on every run rather than collected when it is added, so a
// request survives the reactive systems being switched off around a context
// reset; and it is cleared even when the flush throws (the failure is
// logged), so a request can never stay raised and block the ones after it.
class HandleSaveRequestSystem final : public ecs::IExecuteSystem, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "HandleSaveRequestSystem";

    explicit HandleSaveRequestSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(IStorageService& storage, engine::Log& log);
    void Execute() override;

private:
    Contexts& _contexts;
    IStorageService* _storage = nullptr;
    engine::Log* _log = nullptr;
};

} // namespace Ostrel
