/*
 * Turns the configured steps into one tween sequence on a text. Play asks each step for its tween,
 * inserts it at the step's own time and passes the completion callback on to the sequence, which
 * is how the spawner gets the text back.
 */
#include "Sources/Utils/Vfx/TextMeshVfxConfig.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Tween/TweenManager.h"
#include "Sources/Utils/Vfx/TextMeshVfx.h"

namespace Ostrel {

void SimpleTextMeshVfxConfig::DescribeFields(engine::FieldTable<SimpleTextMeshVfxConfig>& fields) {
    fields.Add("billboardMode", &SimpleTextMeshVfxConfig::billboardMode, "How the text turns to the camera");
    fields.Add("globalDelay", &SimpleTextMeshVfxConfig::globalDelay, "Seconds before the whole sequence");
    fields.Add("speedScale", &SimpleTextMeshVfxConfig::speedScale, "Time scale of the sequence");
    fields.Add("steps", &SimpleTextMeshVfxConfig::steps, "The tween steps, each at its insertAt");
}

void SimpleTextMeshVfxConfig::Play(TextMeshVfx& vfx, std::function<void()> onComplete) {
    engine::tween::TweenManager* tweens = vfx.tweens();
    // The callback must run even when nothing can animate, or the text would stay listed as in
    // use.
    if (tweens == nullptr) {
        if (onComplete)
            onComplete();
        return;
    }
    engine::tween::Sequence sequence = tweens->CreateSequence();
    // Steps are placed by insertAt and not by list order, so they may overlap: with durations of
    // 1, starts at 0 and 0.3 run together from 0.3 to 1. A step that makes no tween is skipped.
    for (const TweenSequenceStep& step : steps)
        if (engine::tween::Tween tween = step.Get(*tweens, &vfx.transform(), vfx.textMesh.Get()))
            sequence.Insert(step.insertAt, tween);
    sequence.SetDelay(globalDelay);
    sequence.SetTimeScale(speedScale);
    sequence.SetLink(vfx.gameObject());
    if (onComplete)
        sequence.OnComplete(std::move(onComplete));
}

} // namespace Ostrel
