/*
 * Declares the slider view together with the enum that picks its channel. The channel is the only
 * setting a clone takes over; its contexts, slider and connection are set up afresh by its own
 * Inject, Awake and OnEnable. The connection lasts only while the view is enabled.
 */
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Connection.h"
#include "Engine/Di/Injectable.h"

#include <string_view>
#include <utility>

class Contexts;

namespace engine {
class Slider;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

// ValueChanged treats whatever is not Music as Sound, so a further channel would need its own
// branch there and in Init.
enum class VolumeSliderMixerType : int { Sound = 0, Music = 1 };

inline constexpr std::pair<std::string_view, VolumeSliderMixerType> kVolumeSliderMixerTypes[] = {
    {"Sound", VolumeSliderMixerType::Sound}, {"Music", VolumeSliderMixerType::Music}};
// The argument's value is unused; its type alone picks this overload.
constexpr const auto& EnumEntries(VolumeSliderMixerType) {
    return kVolumeSliderMixerTypes;
}

// Sets a channel's volume from the slider on its object; the slider's
// minimum switches the channel off, anything above switches it back on.
class VolumeSlider final : public engine::Cloneable<VolumeSlider, engine::Behaviour>,
                           public engine::IInjectable {
public:
    using MixerType = VolumeSliderMixerType;

    VolumeSlider() = default;
    VolumeSlider(const VolumeSlider& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , mixerType(other.mixerType) {}
    VolumeSlider& operator=(const VolumeSlider&) = delete;

    MixerType mixerType = MixerType::Sound;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);
    void ValueChanged(float newValue);

    static void DescribeFields(engine::FieldTable<VolumeSlider>& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    // Assigning an empty connection drops the old one, so enabling again does not leave two
    // handlers on the slider.
    void OnDisable() override { _connection = {}; }
    void Start() override;

private:
    Contexts* _contexts = nullptr;
    engine::Slider* _slider = nullptr;
    engine::ScopedConnection _connection;
    float _value = 0.0f;
};

} // namespace Ostrel
