/*
 * Steps an image through a list of sprites at a fixed rate. Update feeds the frame time to
 * Advance, which does the whole work and can also be called directly with a chosen time step.
 */
#include "Sources/Features/Ui/Widgets/UISpriteAnimator.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Sprite.h"

namespace Ostrel {

void UISpriteAnimator::DescribeFields(engine::FieldTable<UISpriteAnimator>& fields) {
    fields.Add("sprites", &UISpriteAnimator::sprites, "The sprites shown in turn");
    fields.Add("framesPerSecond", &UISpriteAnimator::framesPerSecond, "Sprites a second");
}

void UISpriteAnimator::Awake() {
    _image = gameObject().GetComponent<engine::Image>();
}

void UISpriteAnimator::Update() {
    Advance(runtime().time().deltaTime());
}

void UISpriteAnimator::Advance(float deltaTime) {
    // Written as a negated comparison so that a NaN rate is turned away too, before it is used as
    // a divisor.
    if (sprites.empty() || !(framesPerSecond > 0.0f)) {
        if (!_warned)
            runtime().log().Warning(kLogSource, "'{}' has {}; it does not animate", gameObject().name(),
                                    sprites.empty() ? "no sprites" : "no positive frame rate");
        _warned = true;
        return;
    }
    _timer += deltaTime;
    if (_timer < 1.0f / framesPerSecond)
        return;
    // Time beyond the interval is dropped and a call moves one sprite at most. At 10 sprites a
    // second, two steps of 0.06 reach 0.12, show the next sprite and start again from 0.
    _timer = 0.0f;
    // Wraps to the start: with 4 sprites, index 3 is followed by 0. Counting begins at 0, so the
    // first step shows sprite 1.
    _index = (_index + 1) % static_cast<int>(sprites.size());
    if (_image != nullptr)
        _image->SetSprite(sprites[static_cast<std::size_t>(_index)].get());
}

} // namespace Ostrel
