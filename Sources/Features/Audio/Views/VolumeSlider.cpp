/*
 * Carries a channel's volume between the meta context and the slider on the same object. Init
 * reads the stored volume into _value, Start puts it on the slider, and ValueChanged writes the
 * slider's changes back to the context. Inject has to run before Start: without the contexts the
 * slider is set from the default 0 and ValueChanged stores nothing.
 */
#include "Sources/Features/Audio/Views/VolumeSlider.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Ui/Slider.h"
#include "Sources/Core/Ecs/Contexts.h"

namespace Ostrel {

void VolumeSlider::DescribeFields(engine::FieldTable<VolumeSlider>& fields) {
    fields.Add("mixerType", &VolumeSlider::mixerType, "The channel the slider sets");
}

void VolumeSlider::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void VolumeSlider::Init(Contexts& contexts) {
    _contexts = &contexts;
    MetaContext& meta = contexts.meta();
    if (mixerType == MixerType::Music && meta.hasMusicVolume())
        _value = meta.musicVolume().value;
    else if (mixerType == MixerType::Sound && meta.hasSoundEffectsVolume())
        _value = meta.soundEffectsVolume().value;
}

void VolumeSlider::Awake() {
    _slider = gameObject().GetComponent<engine::Slider>();
}

void VolumeSlider::OnEnable() {
    if (_slider != nullptr)
        _connection = _slider->onValueChanged().Connect([this](float value) { ValueChanged(value); });
}

void VolumeSlider::Start() {
    if (_slider == nullptr)
        return;
    // Reported as a change even when the slider already shows the value, so
    // a stored volume at the minimum switches the channel off.
    _slider->SetValueWithoutNotify(_value);
    // Reads the value back from the slider, so the context stores what the slider holds rather
    // than _value.
    ValueChanged(_slider->value());
}

void VolumeSlider::ValueChanged(float newValue) {
    if (_contexts == nullptr || _slider == nullptr)
        return;
    MetaContext& meta = _contexts->meta();
    // With a minimum of 0, a value of 0 stores volume 0 and turns the channel off, while 0.01
    // turns it on.
    const bool enabled = newValue != _slider->minValue();
    if (mixerType == MixerType::Music) {
        meta.isMusicEnabled(enabled);
        meta.ReplaceMusicVolume(newValue);
    } else {
        meta.isSoundEffectsEnabled(enabled);
        meta.ReplaceSoundEffectsVolume(newValue);
    }
}

} // namespace Ostrel
