/*
 * Gives a button its click and error sounds. Inject supplies the audio service, its config and the
 * optional tween manager; Awake hooks Play and PlayError to the ButtonWrapper on the same object
 * and Play to the toolkit button, and OnDestroy unhooks the wrapper. Until the audio parts are
 * set, both play methods do nothing.
 */
#include "Sources/Features/Ui/Buttons/Views/ButtonSfx.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Ui/Button.h"
#include "Sources/Features/Audio/Configs/AudioConfig.h"
#include "Sources/Features/Audio/Services/AudioService.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"

#include <glm/vec3.hpp>

namespace Ostrel {

namespace {
constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeStrength = 3.0f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;
} // namespace

void ButtonSfx::DescribeFields(engine::FieldTable<ButtonSfx>& fields) {
    fields.Add("customClip", &ButtonSfx::customClip, "Played on submit instead of the standard click");
}

void ButtonSfx::Inject(engine::InjectContext& context) {
    auto* service = context.TryResolve<AudioService>();
    auto* config = context.TryResolve<AudioConfig>();
    // Service and config are stored together or not at all, so the play methods test only the
    // service before reading the config. A missing tween manager costs just the shake.
    if (service != nullptr && config != nullptr)
        Init(*service, *config, context.TryResolve<engine::tween::TweenManager>());
}

void ButtonSfx::Init(AudioService& audioService, AudioConfig& audioConfig,
                     engine::tween::TweenManager* tweens) {
    _audioService = &audioService;
    _audioConfig = &audioConfig;
    _tweens = tweens;
}

void ButtonSfx::Awake() {
    if (auto* wrapper = gameObject().GetComponent<ButtonWrapper>()) {
        _button = engine::Ref<ButtonWrapper>(*wrapper);
        wrapper->onSubmit.Add(ActionWrapper::Action(this, &ButtonSfx::Play));
        wrapper->onNonInteractableSubmit.Add(ActionWrapper::Action(this, &ButtonSfx::PlayError));
    }
    // The connection is tied to this component, so OnDestroy has nothing to undo for it.
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick().Connect(*this, [this] { Play(); });
}

void ButtonSfx::OnDestroy() {
    // The wrapper may be gone first, in which case there is nothing to remove. Otherwise the
    // actions are built again from the same object and method to match those added in Awake.
    if (ButtonWrapper* wrapper = _button.Get()) {
        wrapper->onSubmit.Remove(ActionWrapper::Action(this, &ButtonSfx::Play));
        wrapper->onNonInteractableSubmit.Remove(ActionWrapper::Action(this, &ButtonSfx::PlayError));
    }
    _button = nullptr;
}

void ButtonSfx::Play() {
    if (_audioService != nullptr)
        _audioService->PlaySimple(customClip ? customClip.get() : _audioConfig->clips.buttonClick.get());
}

void ButtonSfx::PlayError() {
    if (_audioService == nullptr)
        return;
    _audioService->PlaySimple(_audioConfig->clips.buttonClickError.get());
    if (_tweens == nullptr)
        return;
    // Ends a tween still running on this transform first, so two errors within 0.3 seconds do not
    // shake it twice at once.
    _tweens->Complete(&transform(), false);
    engine::tween::ShakePosition(*_tweens, transform(), kShakeSeconds, glm::vec3(kShakeStrength),
                                 kShakeVibrato, kShakeRandomness, true);
}

} // namespace Ostrel
