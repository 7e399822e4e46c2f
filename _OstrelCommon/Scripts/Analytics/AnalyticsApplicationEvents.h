#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

namespace Ostrel::Common {

class AnalyticsService;
class IApplicationEventService;

// Relays the application's pause and focus changes to the fan-out service.
// A scene that carries it must bind an AnalyticsService.
class AnalyticsApplicationEvents final
    : public engine::Cloneable<AnalyticsApplicationEvents, engine::Behaviour>,
      public engine::IInjectable {
public:
    AnalyticsApplicationEvents() = default;
    AnalyticsApplicationEvents(const AnalyticsApplicationEvents& other)
        : Cloneable(other) {}

    void Inject(engine::InjectContext& context) override;
    void Init(AnalyticsService& analyticsService, IApplicationEventService& applicationEvents);

private:
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool focused);

    AnalyticsService* _analyticsService = nullptr;
    BetterEventSubscription<bool> _pause;
    BetterEventSubscription<bool> _focus;
};

} // namespace Ostrel::Common
