/*
 * Puts a window and a renderer around the game's frames. Objects come from Open, which returns one
 * only when both window_ and renderer_ exist, so the frame methods use them without a null test.
 * BeforeFrame must run before the game steps and AfterFrame once it has, since the second draws
 * what the step left behind.
 */
#include "App/DesktopFrontEnd.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Render/Camera.h"
#include "Engine/Ui/UiModule.h"
#include "Sources/Core/GameHost.h"

namespace ostrel_app {

namespace {

// The sea under everything the frame shows.
constexpr glm::vec4 kClearColor{0.05f, 0.16f, 0.28f, 1.0f};

} // namespace

// With no frame count asked for, screenshotFrame_ is 0 and the first frame drawn is the one
// written; with 120 it is frame 120.
DesktopFrontEnd::DesktopFrontEnd(engine::Runtime& runtime, const RunnerOptions& options)
    : runtime_(runtime)
    , followWindow_(!options.fast)
    , screenshot_(options.screenshot)
    , screenshotFrame_(options.frames.value_or(0))
    , input_(std::make_shared<engine::SdlInputDevice>()) {}

std::unique_ptr<DesktopFrontEnd> DesktopFrontEnd::Open(engine::Runtime& runtime, const RunnerOptions& options,
                                                       std::string& error) {
    // The constructor is private and so out of reach of std::make_unique, hence the plain new.
    std::unique_ptr<DesktopFrontEnd> front(new DesktopFrontEnd(runtime, options));
    engine::WindowOptions window;
    window.size = {options.windowWidth, options.windowHeight};
    window.vsync = !options.fast;
    front->window_ = engine::DesktopWindow::Open(window, error);
    if (!front->window_)
        return nullptr;
    front->renderer_ = engine::CanvasRenderer::Create(runtime.log(), OSTREL_DEFAULT_FONT, error);
    if (!front->renderer_)
        return nullptr;
    return front;
}

void DesktopFrontEnd::BeforeFrame(Ostrel::GameHost& host) {
    engine::WindowHandlers handlers;
    handlers.focus = [&host](bool focused) { host.applicationEvents().OnApplicationFocus(focused); };
    handlers.pause = [&host](bool paused) { host.applicationEvents().OnApplicationPause(paused); };
    handlers.quit = [this] { runtime_.RequestQuit(); };
    window_->PumpEvents(*input_, handlers);
    if (followWindow_)
        window_->UpdateScreen(host.screen());
}

bool DesktopFrontEnd::AfterFrame(Ostrel::GameHost& host) {
    engine::UiModule::Of(runtime_).BuildDrawList(drawList_);
    const glm::ivec2 drawable = window_->drawableSize();
    renderer_->DrawFrame(drawList_, host.screen().size(), drawable, kClearColor, &host.debugDraw(),
                         engine::Camera::main(runtime_));
    bool ok = true;
    if (!screenshot_.empty() && !screenshotWritten_ && runtime_.time().frameCount() >= screenshotFrame_) {
        // Set before the write, so a failed write is reported once and not tried again on the next
        // frame.
        screenshotWritten_ = true;
        std::string error;
        ok = engine::WriteFramePng(screenshot_, drawable, error);
        if (ok)
            runtime_.log().Info(kLogSource, "frame {} written to {}", runtime_.time().frameCount(),
                                screenshot_);
        else
            runtime_.log().Error(kLogSource, "the screenshot was not written: {}", error);
    }
    // Swapping comes after the screenshot, because OpenGL leaves the back buffer undefined once it
    // is swapped.
    window_->SwapBuffers();
    return ok;
}

} // namespace ostrel_app
