#pragma once

#include "App/RunnerOptions.h"
#include "Engine/Device/DesktopWindow.h"
#include "Engine/Input/SdlInputDevice.h"
#include "Engine/Render/CanvasRenderer.h"

#include <memory>
#include <string>

namespace engine {
class Runtime;
}
namespace Ostrel {
class GameHost;
}

namespace ostrel_app {

// The runner's window: it feeds the game the window's input and its focus,
// minimise and quit, and draws each frame once the game has stepped it. The
// loop and the frame order stay the runner's, the same as headless.
class DesktopFrontEnd {
public:
    static constexpr std::string_view kLogSource = "Desktop";

    // Null with `error` set when no window or GL 3.3 core context can be had.
    static std::unique_ptr<DesktopFrontEnd> Open(engine::Runtime& runtime, const RunnerOptions& options,
                                                 std::string& error);

    std::shared_ptr<engine::SdlInputDevice> inputDevice() const { return input_; }

    // Before each frame: the window's events reach the input device and the
    // application; the screen follows the window unless the run is stepped
    // (a stepped run keeps the headless screen and draws it scaled, so that
    // the window changes no result).
    void BeforeFrame(Ostrel::GameHost& host);
    // After each frame: draws it, writes the screenshot when this is the
    // frame asked for, and shows it. False when the screenshot could not be written.
    bool AfterFrame(Ostrel::GameHost& host);

private:
    DesktopFrontEnd(engine::Runtime& runtime, const RunnerOptions& options);

    engine::Runtime& runtime_;
    bool followWindow_ = true;
    std::string screenshot_;
    long screenshotFrame_ = 0;
    bool screenshotWritten_ = false;
    std::unique_ptr<engine::DesktopWindow> window_;
    std::unique_ptr<engine::CanvasRenderer> renderer_;
    std::shared_ptr<engine::SdlInputDevice> input_;
    engine::DrawList drawList_;
};

} // namespace ostrel_app
