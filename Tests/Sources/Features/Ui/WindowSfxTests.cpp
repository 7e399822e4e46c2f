/*
 * Checks which clip a window plays when it opens and closes. The fixture supplies a configuration
 * with standard clips and an audio service whose output records what is played, so a test compares
 * clip pointers in order. A clip set on the window's own view replaces the standard one for that
 * event alone. A view without a clip or a service stays silent, and a removed view no longer
 * reacts.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioOutput.h"
#include "Sources/Features/Audio/Configs/AudioConfig.h"
#include "Sources/Features/Audio/Services/AudioService.h"
#include "Sources/Features/Ui/Windows/Presentation/WindowSfx.h"
#include "Tests/Sources/Features/Audio/AudioRig.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace Ostrel {
namespace {

using Clip = engine::AssetRef<engine::AudioClip>;

class WindowSfxTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    WindowSfxTest() {
        config_.clips.windowOpened = Clip(&opened_);
        config_.clips.windowClosed = Clip(&closed_);
    }
    // Reduces the records to their clips in playing order, so one comparison covers which clips
    // played, how many and in what sequence.
    std::vector<const engine::AudioClip*> Played() const {
        std::vector<const engine::AudioClip*> clips;
        clips.reserve(output_.played().size());
        for (const auto& played : output_.played())
            clips.push_back(played.clip);
        return clips;
    }

    // Declared before the references that bind to its parts, as members are initialised in
    // declaration order.
    Testing::AudioRig rig_{runtime, &tweens.manager()};
    engine::RecordingAudioOutput& output_ = *rig_.output;
    AudioService& audio_ = rig_.audio;
    AudioConfig config_;
    engine::AudioClip opened_;
    engine::AudioClip closed_;
    engine::AudioClip fanfare_;
};

TEST_F(WindowSfxTest, OpeningAndClosingPlayTheWindowsOwnClipsOrTheStandardOnes) {
    struct Case {
        const char* what;
        const engine::AudioClip* openOverride;
        const engine::AudioClip* closeOverride;
        std::vector<const engine::AudioClip*> expected;
    };
    const Case cases[] = {
        {"standard sounds", nullptr, nullptr, {&opened_, &closed_}},
        {"its own opening sound", &fanfare_, nullptr, {&fanfare_, &closed_}},
        {"its own closing sound", nullptr, &fanfare_, {&opened_, &fanfare_}},
    };
    for (const Case& c : cases) {
        output_.Clear();
        Window& window = AddWindow(c.what);
        auto& sfx = window.gameObject().AddComponent<WindowSfx>();
        // The cast only removes const for the reference type; the clips themselves are non-const
        // members. A null pointer gives an unset reference, which makes the view use the standard
        // clip.
        sfx.customOpenOverride = Clip(const_cast<engine::AudioClip*>(c.openOverride));
        sfx.customCloseOverride = Clip(const_cast<engine::AudioClip*>(c.closeOverride));
        sfx.Init(config_, audio_);
        Frame();
        EXPECT_TRUE(output_.played().empty()) << c.what << ": silent until opened";
        window.Open();
        Frame();
        window.Close();
        Frame();
        EXPECT_EQ(Played(), c.expected) << c.what;
        // Ends each case with its window gone, so that the next case has only one window that
        // could play.
        runtime.Destroy(window.gameObject());
        Frame();
    }
}

TEST_F(WindowSfxTest, AnUnsetStandardClipOrAMissingServicePlaysNothingAndARemovedViewIsNotCalled) {
    config_.clips.windowClosed = Clip();
    Window& window = AddWindow("Settings");
    auto& sfx = window.gameObject().AddComponent<WindowSfx>();
    sfx.Init(config_, audio_);
    Window& silent = AddWindow("Silent");
    // Deliberately gets no Init, so it has neither clips nor a service when its window opens and
    // closes.
    silent.gameObject().AddComponent<WindowSfx>();
    Frame();
    window.Open();
    silent.Open();
    Frame();
    window.Close();
    silent.Close();
    Frame();
    // One clip from two windows opened and closed: the unset closing clip and the uninitialised
    // view add nothing.
    EXPECT_EQ(Played(), (std::vector<const engine::AudioClip*>{&opened_}));

    // Removes the view but keeps the window, which still opens below; the count stays at the 1
    // recorded earlier.
    runtime.Destroy(sfx);
    Frame();
    window.Open();
    Frame();
    EXPECT_EQ(output_.played().size(), 1U);
}

} // namespace
} // namespace Ostrel
