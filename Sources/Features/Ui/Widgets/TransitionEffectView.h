/*
 * Holds the settings of the transition overlay next to the state of its current showing. Init has
 * to run before the fades have a sequence to play. After that FadeIn and FadeOut may come in
 * either order and at any moment, because the timer and the two flags decide when the sequence
 * turns back. The arena hooks merely forward to the two fades.
 */
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"
#include "Sources/Features/GameState/GameStateTypes.h"

#include <memory>
#include <string>
#include <string_view>

// Declared outside Ostrel because both classes live in the global namespace.
class Contexts;
class MetaEntity;

namespace engine {
class CanvasGroup;
class Image;
class Material;
class RectTransform;
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

// A full-screen overlay that shrinks and turns in, fades its art up through
// the material's "_Transition", and plays back out. Once shown it stays at
// least minimumShowTime of game time, so a close asked for sooner waits.
class TransitionEffectView final : public engine::Cloneable<TransitionEffectView, engine::Behaviour>,
                                   public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "TransitionEffectView";
    static constexpr std::string_view kTransitionProperty = "_Transition";

    TransitionEffectView() = default;
    TransitionEffectView(const TransitionEffectView& other);
    TransitionEffectView& operator=(const TransitionEffectView&) = delete;

    engine::Ref<engine::Image> image;
    engine::Ref<engine::RectTransform> globalRectTransform;
    engine::Ref<engine::CanvasGroup> globalCanvas;
    // When true, Build jumps the sequence to its end, so the overlay is up without a FadeIn.
    bool disableResetOnStart = false;
    float fadeInShapeAnimDuration = 0.4f;
    float fadeInFromScale = 8.0f;
    engine::tween::Ease fadeInScaleEase = engine::tween::Ease::OutQuint;
    float fadeInAlphaDuration = 0.1f;
    float fadeInFromRotation = 80.0f;
    engine::tween::Ease fadeInRotationEase = engine::tween::Ease::OutQuint;
    // Delay before the art starts. Offset plus fadeInArtDuration gives 0.45 seconds, longer than
    // the shape's 0.4, so by default these two set the length of the sequence.
    float fadeInArtOffset = 0.2f;
    float fadeInArtDuration = 0.25f;
    engine::tween::Ease fadeInArtEase = engine::tween::Ease::Linear;
    float minimumShowTime = 0.25f;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, engine::tween::TweenManager& tweens);

    void FadeIn();
    void FadeOut();
    // Arena hooks for callers that load arenas; nothing in this game raises them.
    void OnAnyArenaPreLoad(MetaEntity* entity, GameState gameState, const std::string& arenaToLoad);
    void OnAnyArenaLoaded(MetaEntity* entity);

    // True from FadeIn until the close starts. It turns false while the overlay is still playing
    // out, so it does not tell whether the overlay is visible.
    bool isPlaying() const { return _isPlaying; }
    bool closeScheduled() const { return _closeScheduled; }
    engine::tween::Sequence sequence() const { return _sequence; }
    const std::shared_ptr<engine::Material>& material() const { return _material; }

    static void DescribeFields(engine::FieldTable<TransitionEffectView>& fields);

protected:
    void Update() override;

private:
    void Build();
    void SetCatchesInput(bool catches);

    Contexts* _contexts = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    engine::tween::Sequence _sequence;
    // Null until Build succeeds; then shared with the image and with the art tween's lambdas.
    std::shared_ptr<engine::Material> _material;
    float _showTimer = 0.0f;
    float _rotation = 0.0f;
    bool _closeScheduled = false;
    bool _isPlaying = false;
};

} // namespace Ostrel
