/*
 * Raises the quit, pause and focus callback lists when the matching entry point is called. Each
 * entry point gives InvokeEach an error handler that names its event, and ReportFailure turns the
 * captured exception into one log line.
 */
#include "_OstrelCommon/Scripts/ApplicationEvents/ApplicationEventManager.h"

#include "Engine/Core/Log.h"

namespace Ostrel::Common {
namespace {

constexpr std::string_view kLogSource = "ApplicationEventManager";

} // namespace

ApplicationEventManager::ApplicationEventManager(engine::Log& log)
    : _log(log) {}

void ApplicationEventManager::OnApplicationQuit() {
    _applicationQuit.InvokeEach(
        [this](const std::exception_ptr& error) { ReportFailure("ApplicationQuit", error); });
}

void ApplicationEventManager::OnApplicationPause(bool paused) {
    _applicationPause.InvokeEach(
        [this](const std::exception_ptr& error) { ReportFailure("ApplicationPause", error); }, paused);
}

void ApplicationEventManager::OnApplicationFocus(bool focused) {
    _applicationFocus.InvokeEach(
        [this](const std::exception_ptr& error) { ReportFailure("ApplicationFocus", error); }, focused);
}

void ApplicationEventManager::ReportFailure(const char* event, const std::exception_ptr& error) {
    try {
        // An exception_ptr gives no direct access to its content, so it is thrown again and sorted
        // by the catch clauses. The second clause covers values not derived from std::exception,
        // such as a thrown int.
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        _log.Error(kLogSource, "a subscriber of {} threw: {}", event, failure.what());
    } catch (...) {
        _log.Error(kLogSource, "a subscriber of {} threw a non-standard exception", event);
    }
}

} // namespace Ostrel::Common
