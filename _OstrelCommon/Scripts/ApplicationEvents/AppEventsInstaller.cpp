/*
 * Binds the application event interface to the manager the installer was given, so classes
 * resolving the interface share that one object.
 */
#include "_OstrelCommon/Scripts/ApplicationEvents/AppEventsInstaller.h"

#include "Engine/Di/DiContainer.h"
#include "_OstrelCommon/Scripts/ApplicationEvents/ApplicationEventManager.h"

namespace Ostrel::Common {

void AppEventsInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<IApplicationEventService>().FromInstance(appEventManager);
}

} // namespace Ostrel::Common
