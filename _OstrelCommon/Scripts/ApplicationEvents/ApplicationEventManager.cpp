#include "_OstrelCommon/Scripts/ApplicationEvents/ApplicationEventManager.h"

#include "Engine/Core/Log.h"

namespace Ostrel::Common {
namespace {

constexpr const char* kLogSource = "ApplicationEventManager";

} // namespace

ApplicationEventManager::ApplicationEventManager(engine::Log& log)
    : log_(log) {}

void ApplicationEventManager::OnApplicationQuit() {
    applicationQuit_.InvokeEach(
        [this](std::exception_ptr error) { ReportFailure("ApplicationQuit", error); });
}

void ApplicationEventManager::OnApplicationPause(bool paused) {
    applicationPause_.InvokeEach(
        [this](std::exception_ptr error) { ReportFailure("ApplicationPause", error); }, paused);
}

void ApplicationEventManager::OnApplicationFocus(bool focused) {
    applicationFocus_.InvokeEach(
        [this](std::exception_ptr error) { ReportFailure("ApplicationFocus", error); }, focused);
}

void ApplicationEventManager::ReportFailure(const char* event, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        log_.Error(kLogSource, "a subscriber of {} threw: {}", event, failure.what());
    } catch (...) {
        log_.Error(kLogSource, "a subscriber of {} threw a non-standard exception", event);
    }
}

} // namespace Ostrel::Common
