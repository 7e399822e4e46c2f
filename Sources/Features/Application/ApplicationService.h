#pragma once

#include "Engine/Core/Task.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

#include <string_view>
#include <vector>

class Contexts;

namespace engine {
class Application;
class Runtime;
} // namespace engine

namespace Ostrel {

class IQuitOperation;

// Quits the game in order: raises BeforeQuit, awaits each quit operation in
// turn, then asks the platform to quit. A throwing BeforeQuit callback ends
// that event (the later callbacks do not run) and a failing operation is
// skipped; both are logged and the quit goes on.
class ApplicationService {
public:
    static constexpr std::string_view kLogSource = "ApplicationService";

    ApplicationService(Contexts& contexts, std::vector<IQuitOperation*> quitOperations,
                       engine::Application& application, engine::Runtime& runtime);
    ~ApplicationService();
    ApplicationService(const ApplicationService&) = delete;
    ApplicationService& operator=(const ApplicationService&) = delete;

    Common::BetterEvent<> BeforeQuit{10}; // NOLINT(readability-identifier-naming): named by the game's design

    // Starts the quit sequence and returns at once; each call runs it whole.
    void Quit();

private:
    engine::Task<> QuitSequence();

    Contexts& _contexts;
    std::vector<IQuitOperation*> _quitOperations;
    engine::Application& _application;
    engine::Runtime& _runtime;
    std::vector<engine::Task<>> _running;
};

} // namespace Ostrel
