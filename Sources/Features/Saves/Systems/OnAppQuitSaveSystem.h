#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Systems.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

class Contexts;

namespace Ostrel {

namespace Common {
class IApplicationEventService;
}
class IStorageService;

// Flushes the storage when the application loses focus and when it quits.
class OnAppQuitSaveSystem final : public ecs::IInitializeSystem, public engine::IInjectable {
public:
    explicit OnAppQuitSaveSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(Common::IApplicationEventService& applicationEvents, IStorageService& storage);
    void Initialize() override;

    void OnAppFocus(bool isFocused);
    void OnAppQuit();

private:
    Common::IApplicationEventService* _applicationEvents = nullptr;
    IStorageService* _storage = nullptr;
    // Dropped with the system, so a destroyed system is never called.
    Common::BetterEventSubscription<bool> _focusSubscription;
    Common::BetterEventSubscription<> _quitSubscription;
};

} // namespace Ostrel
