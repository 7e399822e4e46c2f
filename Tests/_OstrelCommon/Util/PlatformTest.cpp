/*
 * Checks two small helpers: a component that switches its game object on or off by platform name,
 * and functions that hand links to an opener. The platform is passed in as a string and a
 * recording opener keeps the links, so the tests need neither a certain platform nor a browser.
 */
#include "Engine/Core/Runtime.h"
#include "_OstrelCommon/Scripts/Util/OpenURL.h"
#include "_OstrelCommon/Scripts/Util/PlatformEnable.h"

#include <gtest/gtest.h>

namespace Ostrel::Common {
namespace {

TEST(PlatformEnable, AListedPlatformTakesEnableAndAnyOtherTheOpposite) {
    struct Case {
        bool enable;
        const char* platform;
        bool active;
    };
    // A listed platform takes `enable`, another takes its negation: Android is not in the list, so
    // enable = false leaves the object active there.
    const Case cases[] = {
        {false, "Linux", false}, {false, "Android", true}, {true, "Linux", true}, {true, "Android", false}};
    engine::Runtime runtime;
    for (const Case& c : cases) {
        engine::GameObject& object = runtime.CreateGameObject("Switched");
        PlatformEnable& switcher = object.AddComponent<PlatformEnable>();
        switcher.platforms = {"Linux", "Windows"};
        switcher.enable = c.enable;
        switcher.Apply(c.platform);
        EXPECT_EQ(object.activeSelf(), c.active) << c.enable << " on " << c.platform;
    }
}

TEST(OpenURL, LinksGoThroughTheOpenersPolicy) {
    engine::Log log;
    engine::RecordingUrlOpener opener(log);
    EXPECT_EQ(OpenURL::Open(opener, "javascript:alert(1)"), engine::UrlOpenResult::Refused);
    EXPECT_EQ(OpenURL::Open(opener, "https://example.com/help"), engine::UrlOpenResult::Recorded);
    // The id is percent-encoded before it joins the market link: & becomes %26 and = becomes %3D,
    // so it cannot add a query parameter of its own.
    EXPECT_EQ(OpenURL::RateUs(opener, "com.example.ostrel&ref=1"), engine::UrlOpenResult::Recorded);
    EXPECT_EQ(opener.opened(),
              (std::vector<std::string>{"https://example.com/help",
                                        "market://details?id=com.example.ostrel%26ref%3D1"}));
}

} // namespace
} // namespace Ostrel::Common
