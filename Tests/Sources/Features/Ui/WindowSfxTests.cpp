#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioOutput.h"
#include "Sources/Features/Audio/Configs/AudioConfig.h"
#include "Sources/Features/Audio/Services/AudioService.h"
#include "Sources/Features/Ui/Windows/Presentation/WindowSfx.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace Ostrel {
namespace {

using Clip = engine::AssetRef<engine::AudioClip>;

class WindowSfxTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    WindowSfxTest() {
        config.clips.windowOpened = Clip(&opened);
        config.clips.windowClosed = Clip(&closed);
    }
    std::vector<const engine::AudioClip*> Played() const {
        std::vector<const engine::AudioClip*> clips;
        for (const auto& played : output.played())
            clips.push_back(played.clip);
        return clips;
    }

    engine::RecordingAudioOutput output;
    AudioService audio{output};
    AudioConfig config;
    engine::AudioClip opened;
    engine::AudioClip closed;
    engine::AudioClip fanfare;
};

TEST_F(WindowSfxTest, OpeningAndClosingPlayTheWindowsOwnClipsOrTheStandardOnes) {
    struct Case {
        const char* what;
        const engine::AudioClip* openOverride;
        const engine::AudioClip* closeOverride;
        std::vector<const engine::AudioClip*> expected;
    };
    const Case cases[] = {
        {"standard sounds", nullptr, nullptr, {&opened, &closed}},
        {"its own opening sound", &fanfare, nullptr, {&fanfare, &closed}},
        {"its own closing sound", nullptr, &fanfare, {&opened, &fanfare}},
    };
    for (const Case& c : cases) {
        output.Clear();
        Window& window = AddWindow(c.what);
        auto& sfx = window.gameObject().AddComponent<WindowSfx>();
        sfx.customOpenOverride = Clip(const_cast<engine::AudioClip*>(c.openOverride));
        sfx.customCloseOverride = Clip(const_cast<engine::AudioClip*>(c.closeOverride));
        sfx.Init(config, audio);
        Frame();
        EXPECT_TRUE(output.played().empty()) << c.what << ": silent until opened";
        window.Open();
        Frame();
        window.Close();
        Frame();
        EXPECT_EQ(Played(), c.expected) << c.what;
        runtime.Destroy(window.gameObject());
        Frame();
    }
}

TEST_F(WindowSfxTest, AnUnsetStandardClipOrAMissingServicePlaysNothingAndARemovedViewIsNotCalled) {
    config.clips.windowClosed = Clip();
    Window& window = AddWindow("Settings");
    auto& sfx = window.gameObject().AddComponent<WindowSfx>();
    sfx.Init(config, audio);
    Window& silent = AddWindow("Silent");
    silent.gameObject().AddComponent<WindowSfx>();
    Frame();
    window.Open();
    silent.Open();
    Frame();
    window.Close();
    silent.Close();
    Frame();
    EXPECT_EQ(Played(), (std::vector<const engine::AudioClip*>{&opened}));

    runtime.Destroy(sfx);
    Frame();
    window.Open();
    Frame();
    EXPECT_EQ(output.played().size(), 1U);
}

} // namespace
} // namespace Ostrel
