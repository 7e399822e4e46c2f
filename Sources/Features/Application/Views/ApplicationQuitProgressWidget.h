#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

namespace Ostrel {

class ApplicationService;

// The overlay shown while the game quits: the canvas group on its object is
// hidden when the view is injected and shown from the moment quitting starts.
class ApplicationQuitProgressWidget final
    : public engine::Cloneable<ApplicationQuitProgressWidget, engine::Behaviour>,
      public engine::IInjectable {
public:
    ApplicationQuitProgressWidget() = default;
    ApplicationQuitProgressWidget(const ApplicationQuitProgressWidget& other)
        : Cloneable(other) {}

    void Inject(engine::InjectContext& context) override;
    void Init(ApplicationService& applicationService);

private:
    void Show();

    Common::BetterEventSubscription<> _beforeQuit;
};

} // namespace Ostrel
