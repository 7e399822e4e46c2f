#pragma once

#include "Engine/Tween/Tween.h"

namespace engine {

class AudioSource;
namespace tween {
class TweenManager;
}

// Tweens a source's volume to `endValue` over `duration` seconds of scaled
// time (standing still while the time scale is 0). The tween's target is the
// source, and it ends with the source's object.
tween::Tween FadeVolume(tween::TweenManager& tweens, AudioSource& source, float endValue, float duration);

} // namespace engine
