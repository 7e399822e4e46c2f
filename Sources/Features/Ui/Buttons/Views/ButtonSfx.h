#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"

namespace engine {
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

class AudioService;
class ButtonWrapper;
struct AudioConfig;

// A button's sounds: its own click clip or the standard one on submit (and
// on a click of the toolkit button beside it), and the error sound with a
// short shake when it is submitted while not interactable.
class ButtonSfx final : public engine::Cloneable<ButtonSfx, engine::Behaviour>, public engine::IInjectable {
public:
    ButtonSfx() = default;
    ButtonSfx(const ButtonSfx& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , customClip(other.customClip) {}
    ButtonSfx& operator=(const ButtonSfx&) = delete;

    engine::AssetRef<engine::AudioClip> customClip;

    void Inject(engine::InjectContext& context) override;
    void Init(AudioService& audioService, AudioConfig& audioConfig, engine::tween::TweenManager* tweens);

    void Play();
    void PlayError();

    static void DescribeFields(engine::FieldTable<ButtonSfx>& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    AudioService* _audioService = nullptr;
    AudioConfig* _audioConfig = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    engine::Ref<ButtonWrapper> _button;
};

} // namespace Ostrel
