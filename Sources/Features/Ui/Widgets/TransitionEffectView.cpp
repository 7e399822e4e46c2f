/*
 * Drives an overlay between hidden and shown with one tween sequence that is built once and then
 * replayed. Init stores the services, builds the sequence and asks for a close; FadeIn restarts
 * the sequence, and a close plays the same sequence backwards. Whether a close starts at once or
 * waits depends on the show timer, which Update advances while the overlay counts as playing.
 * Callbacks on the sequence switch input catching, so the overlay stops blocking the screen once
 * it is rewound.
 */
#include "Sources/Features/Ui/Widgets/TransitionEffectView.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Rotation.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Render/Material.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Tween/CanvasGroupTweens.h"
#include "Engine/Tween/EaseNames.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Core/Ecs/Contexts.h"

namespace Ostrel {

namespace {
constexpr glm::vec3 kViewAxis{0.0f, 0.0f, 1.0f};
}

// Copies the settings alone. Services, sequence, material, timer and flags start at their
// defaults, so a copy needs its own Init and shares neither sequence nor material with the
// original.
TransitionEffectView::TransitionEffectView(const TransitionEffectView& other)
    : Cloneable(other)
    , engine::IInjectable(other)
    , image(other.image)
    , globalRectTransform(other.globalRectTransform)
    , globalCanvas(other.globalCanvas)
    , disableResetOnStart(other.disableResetOnStart)
    , fadeInShapeAnimDuration(other.fadeInShapeAnimDuration)
    , fadeInFromScale(other.fadeInFromScale)
    , fadeInScaleEase(other.fadeInScaleEase)
    , fadeInAlphaDuration(other.fadeInAlphaDuration)
    , fadeInFromRotation(other.fadeInFromRotation)
    , fadeInRotationEase(other.fadeInRotationEase)
    , fadeInArtOffset(other.fadeInArtOffset)
    , fadeInArtDuration(other.fadeInArtDuration)
    , fadeInArtEase(other.fadeInArtEase)
    , minimumShowTime(other.minimumShowTime) {}

// Lists the same fields as the copy constructor. A new setting has to go into both, or clones fall
// back to its default.
void TransitionEffectView::DescribeFields(engine::FieldTable<TransitionEffectView>& fields) {
    fields.Add("image", &TransitionEffectView::image, "The overlay's art; its material is copied");
    fields.Add("globalRectTransform", &TransitionEffectView::globalRectTransform, "Scaled and turned in");
    fields.Add("globalCanvas", &TransitionEffectView::globalCanvas, "Faded in; catches input while shown");
    fields.Add("disableResetOnStart", &TransitionEffectView::disableResetOnStart, "Starts shown");
    fields.Add("fadeInShapeAnimDuration", &TransitionEffectView::fadeInShapeAnimDuration);
    fields.Add("fadeInFromScale", &TransitionEffectView::fadeInFromScale);
    fields.Add("fadeInScaleEase", &TransitionEffectView::fadeInScaleEase);
    fields.Add("fadeInAlphaDuration", &TransitionEffectView::fadeInAlphaDuration);
    fields.Add("fadeInFromRotation", &TransitionEffectView::fadeInFromRotation,
               "Degrees about the view axis");
    fields.Add("fadeInRotationEase", &TransitionEffectView::fadeInRotationEase);
    fields.Add("fadeInArtOffset", &TransitionEffectView::fadeInArtOffset);
    fields.Add("fadeInArtDuration", &TransitionEffectView::fadeInArtDuration);
    fields.Add("fadeInArtEase", &TransitionEffectView::fadeInArtEase);
    fields.Add("minimumShowTime", &TransitionEffectView::minimumShowTime,
               "Seconds of game time shown at least");
}

void TransitionEffectView::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<engine::tween::TweenManager>());
}

// The tween manager is stored first because Build creates the sequence from it. With a positive
// minimumShowTime the FadeOut here finds the timer at 0 and just sets the pending flag, which the
// next FadeIn clears.
void TransitionEffectView::Init(Contexts& contexts, engine::tween::TweenManager& tweens) {
    _contexts = &contexts;
    _tweens = &tweens;
    Build();
    FadeOut();
}

void TransitionEffectView::Build() {
    engine::RectTransform* rect = globalRectTransform.Get();
    engine::CanvasGroup* group = globalCanvas.Get();
    engine::Image* art = image.Get();
    if (rect == nullptr || group == nullptr || art == nullptr) {
        runtime().log().Error(kLogSource, "'{}' needs an image, a rect transform and a canvas group",
                              gameObject().name());
        // Leaves _sequence empty and _material null. The fades then still keep the timer and flags
        // but have nothing to play.
        return;
    }
    // The image gets a copy, so the shared material is never changed.
    _material = art->material() ? std::make_shared<engine::Material>(*art->material())
                                : std::make_shared<engine::Material>();
    art->SetMaterial(_material);

    engine::Transform* shape = &rect->transform();
    // The tweens below name just their end values, so this pose is where they start from: with the
    // defaults, scale 8 goes down to 1 and 80 degrees down to 0.
    shape->SetLocalScale(glm::vec3(fadeInFromScale));
    _rotation = fadeInFromRotation;
    shape->SetLocalRotation(engine::rotation::AngleAxis(_rotation, kViewAxis));
    _material->SetFloat(kTransitionProperty, 0.0f);
    group->alpha = 0.0f;

    engine::tween::TweenManager& tweens = *_tweens;
    _sequence = tweens.CreateSequence();
    _sequence.Insert(
        0.0f, engine::tween::Scale(tweens, *shape, 1.0f, fadeInShapeAnimDuration).SetEase(fadeInScaleEase));
    // The angle is tweened as a plain number and turned into a rotation at each step. _rotation
    // holds the last angle because the getter has to read it back.
    _sequence.Insert(0.0f, tweens
                               .To<float>([this] { return _rotation; },
                                          [this, shape](float degrees) {
                                              _rotation = degrees;
                                              shape->SetLocalRotation(
                                                  engine::rotation::AngleAxis(degrees, kViewAxis));
                                          },
                                          0.0f, fadeInShapeAnimDuration)
                               .SetEase(fadeInRotationEase));
    _sequence.Insert(0.0f,
                     engine::tween::Fade(tweens, *group, 1.0f, fadeInAlphaDuration).SetEase(fadeInArtEase));
    std::shared_ptr<engine::Material> material = _material;
    // With the defaults the art runs from 0.2 to 0.45 seconds, after the alpha is done (0 to 0.1)
    // and while the shape still moves (0 to 0.4), so the whole sequence lasts 0.45 seconds. The
    // lambdas share ownership of the material, so it lives as long as they do.
    _sequence.Insert(
        fadeInArtOffset,
        tweens.To<float>([material] { return material->GetFloat(kTransitionProperty); },
                         [material](float value) { material->SetFloat(kTransitionProperty, value); }, 1.0f,
                         fadeInArtDuration));
    // Unscaled time keeps the overlay moving while game time stands still. With auto-kill on, a
    // finished sequence would be gone before a close could play it backwards or FadeIn restart it.
    _sequence.SetUpdate(engine::tween::UpdateType::Unscaled).SetAutoKill(false).SetLink(*this);
    _sequence.OnPlay([this] { SetCatchesInput(true); })
        .OnComplete([this] { SetCatchesInput(true); })
        .OnRewind([this] { SetCatchesInput(false); });
    _sequence.Pause();
    // Set by hand, since a sequence that was just built has not been rewound. It has to come
    // before Complete, whose callback turns input catching on for an overlay that starts shown.
    SetCatchesInput(false);
    if (disableResetOnStart)
        _sequence.Complete();
}

void TransitionEffectView::SetCatchesInput(bool catches) {
    if (engine::CanvasGroup* group = globalCanvas.Get()) {
        group->blocksRaycasts = catches;
        group->interactable = catches;
    }
}

// Begins a new showing even in the middle of another: resetting the timer renews the minimum time,
// and clearing the flag drops a close that was still waiting.
void TransitionEffectView::FadeIn() {
    _showTimer = 0.0f;
    _closeScheduled = false;
    _isPlaying = true;
    if (_sequence)
        _sequence.Restart();
}

// Closes at once if the overlay has been up long enough, otherwise leaves the close to Update.
// With a minimum of 0.25, a call at 0.1 seconds waits, while one at 0.3 reverses the sequence from
// where it stands, even though the full fade takes 0.45.
void TransitionEffectView::FadeOut() {
    if (_showTimer >= minimumShowTime) {
        _isPlaying = false;
        if (_sequence)
            _sequence.PlayBackwards();
    } else {
        _closeScheduled = true;
    }
}

void TransitionEffectView::OnAnyArenaPreLoad(MetaEntity* /*entity*/, GameState /*gameState*/,
                                             const std::string& /*arenaToLoad*/) {
    FadeIn();
}

void TransitionEffectView::OnAnyArenaLoaded(MetaEntity* /*entity*/) {
    FadeOut();
}

void TransitionEffectView::Update() {
    if (!_isPlaying)
        return;
    // This clock is scaled while the sequence is not, so stopped game time also holds back a
    // waiting close.
    _showTimer += runtime().time().deltaTime();
    if (_closeScheduled && _showTimer >= minimumShowTime) {
        // Stops the timer and keeps the close from being started again on the next frame.
        _isPlaying = false;
        _closeScheduled = false;
        if (_sequence)
            _sequence.PlayBackwards();
    }
}

} // namespace Ostrel
