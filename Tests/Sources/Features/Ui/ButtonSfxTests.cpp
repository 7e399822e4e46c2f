/*
 * Checks which sound a button click plays and that a locked button shakes. The fixture puts a
 * ButtonSfx beside a button on one element and wires it to an audio rig whose output records the
 * clips, which Played returns as pointers to compare with the fixture's own clips. A ButtonWrapper
 * click needs a fixed step before its sound appears, whereas the toolkit button plays at once.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioOutput.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/Button.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Ui/Buttons/Views/ButtonSfx.h"
#include "Tests/Sources/Features/Audio/AudioRig.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ostrel {
namespace {

using Clip = engine::AssetRef<engine::AudioClip>;

class ButtonSfxTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    ButtonSfxTest() {
        rig_.config.clips.buttonClick = Clip(&click_);
        rig_.config.clips.buttonClickError = Clip(&error_);
    }
    ButtonWrapper& AddButton(const std::string& name, const engine::AudioClip* custom = nullptr) {
        engine::GameObject& object = AddElement(name);
        auto& button = object.AddComponent<ButtonWrapper>();
        auto& sfx = object.AddComponent<ButtonSfx>();
        // The reference takes a mutable pointer, hence the cast; the tests compare clips by
        // address alone.
        sfx.customClip = Clip(const_cast<engine::AudioClip*>(custom));
        sfx.Init(rig_.audio, rig_.config, &tweens.manager());
        // A frame has to pass before the first click, since a ButtonWrapper gets its entity only
        // then.
        runtime.Step(kFrame);
        return button;
    }
    void Click(ButtonWrapper& button) {
        button.OnPointerClick(engine::PointerEventData{});
        // The click is only a request until the fixed step runs the callbacks.
        FixedStep();
    }
    std::vector<const engine::AudioClip*> Played() const {
        std::vector<const engine::AudioClip*> clips;
        for (const auto& played : rig_.output->played())
            clips.push_back(played.clip);
        return clips;
    }

    Testing::AudioRig rig_{runtime, &tweens.manager()};
    engine::AudioClip click_;
    engine::AudioClip error_;
    engine::AudioClip chime_;
};

TEST_F(ButtonSfxTest, ASubmitPlaysTheButtonsOwnClipOrTheStandardClick) {
    struct Case {
        const char* what;
        const engine::AudioClip* custom;
        const engine::AudioClip* expected;
    };
    const Case cases[] = {{"standard", nullptr, &click_}, {"its own", &chime_, &chime_}};
    for (const Case& c : cases) {
        // The output keeps what earlier cases played, so it is emptied before each one.
        rig_.output->Clear();
        ButtonWrapper& button = AddButton(c.what, c.custom);
        Click(button);
        EXPECT_EQ(Played(), std::vector<const engine::AudioClip*>{c.expected}) << c.what;
    }
}

TEST_F(ButtonSfxTest, ANonInteractableSubmitPlaysTheErrorAndShakesTheButtonBackToRest) {
    ButtonWrapper& button = AddButton("Locked");
    button.Interactable(false);
    // Taken before the click, as the shake moves the local position.
    const glm::vec3 rest = button.transform().localPosition();
    Click(button);
    EXPECT_EQ(Played(), std::vector<const engine::AudioClip*>{&error_});
    Frames(3);
    EXPECT_GT(glm::length(button.transform().localPosition() - rest), 0.0f) << "shaking";
    // Together with the 3 frames above this outlasts the 0.3 s shake.
    Frames(20);
    EXPECT_LT(glm::length(button.transform().localPosition() - rest), 1e-3f) << "back at rest after 0.3 s";
}

TEST_F(ButtonSfxTest, AToolkitButtonsClickPlaysTooAndADestroyedViewIsNotCalled) {
    engine::GameObject& object = AddElement("Toolkit");
    auto& toolkit = object.AddComponent<engine::Button>();
    // Works with no tween manager, since a plain click does not shake.
    object.AddComponent<ButtonSfx>().Init(rig_.audio, rig_.config, nullptr);
    runtime.Step(kFrame);
    toolkit.OnPointerClick(engine::PointerEventData{});
    EXPECT_EQ(Played(), std::vector<const engine::AudioClip*>{&click_});

    ButtonWrapper& button = AddButton("Gone");
    // Only the sound view goes; the button stays and can still be clicked.
    runtime.Destroy(*button.gameObject().GetComponent<ButtonSfx>());
    runtime.Step(kFrame);
    rig_.output->Clear();
    Click(button);
    EXPECT_TRUE(Played().empty());
}

} // namespace
} // namespace Ostrel
