// The game runner: boots the game from the content folder through its
// bootstrapper and runs it, in the desktop window or headless, optionally
// playing an input script.
#include "App/GameStateLogger.h"
#include "App/InputScript.h"
#include "App/RunnerConsole.h"
#include "App/RunnerOptions.h"
#include "App/ScriptPlayer.h"
#include "App/TapLogger.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Input/InputDeviceChain.h"
#include "Engine/Input/PointerEventRelay.h"
#include "Engine/Input/VirtualInputDevice.h"
#include "Engine/Storage/DataFolder.h"
#include "Sources/Core/BootStrapper.h"
#include "Sources/Core/ContentCheck/ContentCheck.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/Ecs/ContextsDigest.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Features/GameState/GameStateNames.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Input/Views/CoreInputDetector.h"
#if OSTREL_HAS_DESKTOP
#include "App/DesktopFrontEnd.h"
#endif

#include <fmt/format.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kLogSource = "ostrel";
constexpr float kFastFrameDelta = 1.0f / 60.0f;

// Counts what was logged as an error, for the exit code.
class ErrorCounter final : public engine::LogSink {
public:
    void Write(const engine::LogRecord& record) override {
        if (record.level >= engine::LogLevel::Error)
            ++errors;
    }
    int errors = 0;
};

// Help is printed for the reader on standard output; the log records that it ran.
void RunCommands(engine::Runtime& runtime, engine::Console& console,
                 const std::vector<std::string>& commands) {
    for (const std::string& line : commands) {
        const ostrel_app::RunnerConsoleAnswer answer = ostrel_app::RunRunnerConsoleLine(console, line);
        const engine::ConsoleResult& result = answer.result;
        if (!result.ok) {
            runtime.log().Error(kLogSource, "console: {}: {}", line, result.error);
        } else if (answer.isHelp) {
            runtime.log().Info(kLogSource, "console: {}", line);
            std::cout << result.output << std::flush;
        } else {
            runtime.log().Info(kLogSource, "console: {}{}{}", line, result.output.empty() ? "" : " -> ",
                               result.output);
        }
    }
}

void PrintCompletions(const engine::Console& console, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        for (const std::string& candidate : ostrel_app::CompleteRunnerConsoleLine(console, line))
            std::cout << candidate << "\n";
    }
    std::cout << std::flush;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options =
        ostrel_app::ParseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "ostrel: " << error << "\n" << ostrel_app::RunnerUsage();
        return 2;
    }
    if (options->help) {
        std::cout << ostrel_app::RunnerUsage();
        return 0;
    }
    if (options->checkContent) {
        const std::string root =
            options->contentRoot.empty() ? std::string(OSTREL_CONTENT_DIR) : options->contentRoot;
        const std::vector<Ostrel::ContentProblem> problems = Ostrel::CheckContent(root);
        for (const Ostrel::ContentProblem& problem : problems)
            std::cout << problem.ToString() << "\n";
        std::cout << "content check of " << root << ": " << problems.size()
                  << (problems.size() == 1 ? " problem" : " problems") << std::endl;
        return problems.empty() ? 0 : 1;
    }

    // A bad script is refused before anything runs.
    std::optional<ostrel_app::InputScript> script;
    if (!options->script.empty()) {
        try {
            script = ostrel_app::LoadInputScript(options->script);
        } catch (const ostrel_app::ScriptError& failure) {
            std::cerr << "ostrel: " << failure.what() << "\n";
            return 2;
        }
    }

    engine::Runtime runtime;
    if (options->seed)
        runtime.random().SetSeed(*options->seed);
    runtime.log().AddSink(std::make_shared<engine::ConsoleLogSink>());
    auto errors = std::make_shared<ErrorCounter>();
    runtime.log().AddSink(errors);
#if OSTREL_HAS_DESKTOP
    std::unique_ptr<ostrel_app::DesktopFrontEnd> desktop;
    if (!options->headless) {
        std::string windowError;
        desktop = ostrel_app::DesktopFrontEnd::Open(runtime, *options, windowError);
        if (!desktop) {
            std::cerr << "ostrel: " << windowError << "; run with --headless to play without a window\n";
            return 1;
        }
    }
#else
    if (!options->headless)
        runtime.log().Warning(kLogSource, "this build has no window; running headless");
#endif

    std::filesystem::path dataFolder;
    try {
        dataFolder = engine::ResolveDataFolder(
            options->dataDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(options->dataDir));
    } catch (const std::exception& failure) {
        runtime.log().Error(kLogSource, "the game could not start: {}", failure.what());
        return 1;
    }
    auto device = std::make_shared<engine::VirtualInputDevice>();
    std::shared_ptr<engine::IInputDevice> gameInput = device;
#if OSTREL_HAS_DESKTOP
    if (desktop)
        gameInput = std::make_shared<engine::InputDeviceChain>(
            std::vector<std::shared_ptr<engine::IInputDevice>>{desktop->inputDevice(), device});
#endif
    const std::filesystem::path contentRoot =
        options->contentRoot.empty() ? std::string(OSTREL_CONTENT_DIR) : options->contentRoot;
    // The device the run reports: the profile asked for, else the content's headless one.
    const engine::DeviceInfo deviceInfo =
        engine::LoadDeviceProfile(options->device.empty() ? contentRoot / "Devices/Headless.json"
                                                          : std::filesystem::path(options->device),
                                  runtime.log());
    Ostrel::GameHost host(runtime, {.contentRoot = contentRoot,
                                    .dataFolder = dataFolder,
                                    .projectInstaller = options->projectInstaller.empty()
                                                            ? std::string("Installers/PreBootInstaller")
                                                            : options->projectInstaller,
                                    .inputDevice = gameInput,
                                    .seed = options->seed,
                                    .deviceInfo = deviceInfo});
    ostrel_app::GameStateLogger stateLogger([&host]() -> MetaContext& { return host.contexts().meta(); },
                                            runtime.log());
    ostrel_app::TapLogger tapLogger([&host]() -> InputContext& { return host.contexts().input(); },
                                    runtime.log());
    // Until a UI event system exists, every pointer that goes down or up goes
    // to the core scene's input detector.
    engine::PointerEventRelay pointerRelay(runtime, host.input());
    pointerRelay.SetTargetFinder(
        [&runtime] { return runtime.FindObjectOfType<Ostrel::CoreInputDetector>(); });
    std::unique_ptr<ostrel_app::ScriptPlayer> player;
    if (script) {
        auto logText = std::make_shared<ostrel_app::LogTextRecorder>();
        runtime.log().AddSink(logText);
        player = std::make_unique<ostrel_app::ScriptPlayer>(std::move(*script), host, *device, logText);
    }
    // What the script has due before and after a frame; false ends the run.
    // The window's events come in before the script's, and the frame is
    // drawn before the script's checks of it.
    auto beforeFrame = [&] {
#if OSTREL_HAS_DESKTOP
        if (desktop)
            desktop->BeforeFrame(host);
#endif
        return !player || player->BeforeFrame(runtime.time().unscaledTime());
    };
    auto afterFrame = [&] {
#if OSTREL_HAS_DESKTOP
        if (desktop && !desktop->AfterFrame(host))
            return false;
#endif
        return !player || player->AfterFrame();
    };
    // The commands run after the frame in which start-up finished, once every
    // handler of BootDone has run.
    bool bootDone = false;
    bool commandsRun = false;
    engine::ScopedConnection onBootDone = Ostrel::BootStrapper::BootDone().Connect([&] { bootDone = true; });
    auto runCommandsOnce = [&] {
        stateLogger.Follow();
        tapLogger.Follow();
        if (bootDone && !commandsRun) {
            commandsRun = true;
            RunCommands(runtime, host.console(), options->commands);
            PrintCompletions(host.console(), options->completions);
        }
    };
    auto step = [&](float delta) {
        runtime.Step(delta);
        runCommandsOnce();
    };

    try {
        host.Start();
    } catch (const std::exception& failure) {
        runtime.log().Error(kLogSource, "the game could not start: {}", failure.what());
        return 1;
    }

    // Completions are a question: once they are answered the run is over.
    auto bounded = [&] {
        if (commandsRun && !options->completions.empty())
            return true;
        if (options->frames && runtime.time().frameCount() >= *options->frames)
            return true;
        // Run time, as scripts count it: a game clock that stands still (a
        // pause, the shop, a tutorial) does not keep a bounded run going.
        return options->seconds && runtime.time().unscaledTime() >= *options->seconds;
    };
    if (options->fast) {
        while (!bounded() && !runtime.quitRequested() && beforeFrame()) {
            step(kFastFrameDelta);
            if (!afterFrame())
                break;
        }
    } else {
        // Real time: the engine's loop paces the frames; the commands are run
        // from its stop check, which follows every frame.
        engine::RunOptions run;
        run.shouldStop = [&] {
            runCommandsOnce();
            return !afterFrame() || bounded() || !beforeFrame();
        };
        if (!bounded() && beforeFrame())
            runtime.Run(run);
    }
    if (!commandsRun && (!options->commands.empty() || !options->completions.empty()))
        runtime.log().Warning(kLogSource, "start-up did not finish; the console commands were not run");

    if (player && player->failed())
        runtime.log().Error(kLogSource, "script failed: {}", player->failure());
    else if (player && !player->quit() && player->pendingLine() != 0)
        runtime.log().Warning(kLogSource, "the run ended before line {} of the script",
                              player->pendingLine());

    // The application quits: its subscribers run (the save group flushes the store).
    host.NotifyApplicationQuit();
    if (options->digest)
        std::cout << fmt::format("digest: {:016x}", Ostrel::DigestContexts(host.contexts())) << std::endl;

    MetaContext& meta = host.contexts().meta();
    const Ostrel::GameState state = meta.hasGameState() ? meta.gameState().current : Ostrel::GameState::None;
    runtime.log().Info(kLogSource, "stopped after {} frames and {:.2f} s of game time in state {}",
                       runtime.time().frameCount(), runtime.time().time(), Ostrel::ToString(state));
    return errors->errors > 0 ? 1 : 0;
}
