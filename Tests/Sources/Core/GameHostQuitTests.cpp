/*
 * Checks who hears about the end of the application, and in which order, when
 * GameHost::NotifyApplicationQuit is called. Components that implement the listener interface come
 * first and callbacks subscribed through the host's application events come after them. Both kinds
 * write to one trace, reached through a global pointer.
 */
#include "Engine/Core/Runtime.h"
#include "Sources/Core/GameHost.h"
#include "_OstrelCommon/Scripts/ApplicationEvents/IApplicationQuitListener.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

// The components are created without arguments, so they find the trace here. It must be set before
// the quit is sent.
std::vector<std::string>* quitTrace = nullptr;

class QuitListener final : public engine::Cloneable<QuitListener>, public Common::IApplicationQuitListener {
public:
    void OnApplicationQuit() override {
        // Recorded before the throw, so the failing listener still appears in the trace.
        quitTrace->push_back(gameObject().name());
        if (gameObject().name() == "Throwing")
            throw std::runtime_error("listener failed");
    }
};

struct QuitCallback {
    void OnQuit() { quitTrace->push_back("ApplicationQuit"); }
};

TEST(GameHostQuit, ListenersAmongTheObjectsHearTheQuitBeforeTheQuitCallbacks) {
    std::vector<std::string> trace;
    quitTrace = &trace;
    engine::Runtime runtime;
    auto sink = std::make_shared<engine::RecordingLogSink>();
    runtime.log().AddSink(sink);
    GameHost host(runtime, {});
    runtime.CreateGameObject("Throwing").AddComponent<QuitListener>();
    engine::GameObject& inactive = runtime.CreateGameObject("Inactive");
    inactive.AddComponent<QuitListener>();
    // An inactive object is still expected to hear the quit.
    inactive.SetActive(false);
    QuitCallback callback;
    auto subscription =
        host.applicationEvents().ApplicationQuit().Subscribe({&callback, &QuitCallback::OnQuit});

    host.NotifyApplicationQuit();

    EXPECT_EQ(trace, (std::vector<std::string>{"Throwing", "Inactive", "ApplicationQuit"}));
    EXPECT_TRUE(sink->Contains("listener failed", engine::LogLevel::Error));
    quitTrace = nullptr;
}

} // namespace
} // namespace Ostrel
