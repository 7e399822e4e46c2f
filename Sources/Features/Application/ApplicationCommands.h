#pragma once

#include "Engine/Console/Console.h"

namespace Ostrel {

class ApplicationService;

// The developer command ApplicationQuit: quits as the quit button does.
class ApplicationCommands {
public:
    ApplicationCommands(ApplicationService& applicationService, engine::Console& console);

    void ApplicationQuit();

private:
    ApplicationService& _applicationService;
    engine::Console::Registration _applicationQuit;
};

} // namespace Ostrel
