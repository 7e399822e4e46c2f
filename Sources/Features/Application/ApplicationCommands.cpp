/*
 * Registers a console command that forwards to ApplicationService::Quit, so a quit typed there
 * goes through the same sequence as any other caller's. The registration is kept as a member
 * beside the service reference.
 */
#include "Sources/Features/Application/ApplicationCommands.h"

#include "Sources/Features/Application/ApplicationService.h"

namespace Ostrel {

ApplicationCommands::ApplicationCommands(ApplicationService& applicationService, engine::Console& console)
    : _applicationService(applicationService)
    , _applicationQuit(console.Register("ApplicationQuit", this, &ApplicationCommands::ApplicationQuit,
                                        {.description = "quits the game in order"})) {}

void ApplicationCommands::ApplicationQuit() {
    _applicationService.Quit();
}

} // namespace Ostrel
