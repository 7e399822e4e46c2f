#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

class Contexts;

namespace engine {
class CanvasGroup;
class Transform;
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

class AudioService;
class Window;

// An animation of an element inside a window, played each time the nearest
// window above it opens. Its tweens run on unscaled time, so windows opened
// while the game stands still animate too.
class WindowElementAnimation : public engine::Behaviour, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "WindowElementAnimation";

    WindowElementAnimation& operator=(const WindowElementAnimation&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, AudioService& audioService);
    void SetTweenManager(engine::tween::TweenManager& tweens) { _tweens = &tweens; }

    void AddToParenWindow();
    void OnOpened();
    void ForcePlay();
    void PlaySfx();
    virtual void Play() = 0;

    engine::AssetRef<engine::AudioClip> optionalSfx;

protected:
    WindowElementAnimation() = default;
    WindowElementAnimation(const WindowElementAnimation& other)
        : engine::Behaviour(other)
        , engine::IInjectable(other)
        , optionalSfx(other.optionalSfx) {}

    template <typename T>
    static void DescribeBaseFields(engine::FieldTable<T>& fields);

    void OnDestroy() override;
    // The options every element tween shares: ease, delay, the sound as it
    // starts, unscaled time, linked to what it animates.
    engine::tween::Tween Configure(engine::tween::Tween tween, engine::tween::Ease ease, float delay);

    engine::tween::TweenManager* _tweens = nullptr;
    AudioService* _audioService = nullptr;
    engine::Ref<Window> _parentWindow;

private:
    Common::BetterEventSubscription<> _opened;
};

// An element animation kept once built (when the object starts, from the
// element's pose then) and restarted on every play.
class SingleWindowElementAnimation : public WindowElementAnimation {
public:
    void Play() override;

protected:
    SingleWindowElementAnimation() = default;
    SingleWindowElementAnimation(const SingleWindowElementAnimation& other)
        : WindowElementAnimation(other) {}

    void Start() override;
    // Builds the tween in its "from" state, paused; inactive when it cannot.
    virtual engine::tween::Tween Build() = 0;
    void BuildOnce();

    engine::tween::Tween _tween;
};

class FadeWindowElementAnimation final
    : public engine::Cloneable<FadeWindowElementAnimation, SingleWindowElementAnimation> {
public:
    FadeWindowElementAnimation() = default;
    FadeWindowElementAnimation(const FadeWindowElementAnimation& other);

    void InitializeAndRun();
    static void DescribeFields(engine::FieldTable<FadeWindowElementAnimation>& fields);

    engine::tween::Ease ease = engine::tween::Ease::Linear;
    float duration = 0.5f;
    float delay = 0.0f;

private:
    engine::tween::Tween Build() override;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

class LocalMoveWindowElementAnimation final
    : public engine::Cloneable<LocalMoveWindowElementAnimation, SingleWindowElementAnimation> {
public:
    LocalMoveWindowElementAnimation() = default;
    LocalMoveWindowElementAnimation(const LocalMoveWindowElementAnimation& other);

    static void DescribeFields(engine::FieldTable<LocalMoveWindowElementAnimation>& fields);

    glm::vec2 from{0.0f};
    engine::tween::Ease ease = engine::tween::Ease::OutQuart;
    float duration = 1.0f;
    float delay = 0.0f;

private:
    engine::tween::Tween Build() override;
};

class ScaleWindowElementAnimation final
    : public engine::Cloneable<ScaleWindowElementAnimation, SingleWindowElementAnimation> {
public:
    ScaleWindowElementAnimation() = default;
    ScaleWindowElementAnimation(const ScaleWindowElementAnimation& other);

    void InitializeAndRun();
    static void DescribeFields(engine::FieldTable<ScaleWindowElementAnimation>& fields);

    float from = 0.0f;
    engine::tween::Ease ease = engine::tween::Ease::OutBack;
    float duration = 0.5f;
    float delay = 0.0f;

private:
    engine::tween::Tween Build() override;
};

// Animates the active children of its object one after another: the n-th
// active child starts `delay` x n after `globalDelay`. Each play builds new
// tweens; those of the play before are completed first, so a replay starts
// from the children's rest poses instead of wherever they were caught.
class WindowChildrenElementAnimation : public WindowElementAnimation {
public:
    void Play() override;
    virtual void Play(engine::Transform& child, float globalDelay, int index) = 0;

    float globalDelay = 0.0f;

protected:
    WindowChildrenElementAnimation() = default;
    WindowChildrenElementAnimation(const WindowChildrenElementAnimation& other)
        : WindowElementAnimation(other)
        , globalDelay(other.globalDelay) {}

    template <typename T>
    static void DescribeChildrenFields(engine::FieldTable<T>& fields);

    void Keep(engine::tween::Tween tween);

private:
    std::vector<engine::tween::Tween> _running;
};

class FadeWindowChildrenElementAnimation final
    : public engine::Cloneable<FadeWindowChildrenElementAnimation, WindowChildrenElementAnimation> {
public:
    FadeWindowChildrenElementAnimation() = default;
    FadeWindowChildrenElementAnimation(const FadeWindowChildrenElementAnimation& other);

    using WindowChildrenElementAnimation::Play;
    void Play(engine::Transform& child, float globalDelay, int index) override;
    static void DescribeFields(engine::FieldTable<FadeWindowChildrenElementAnimation>& fields);

    engine::tween::Ease ease = engine::tween::Ease::InOutSine;
    float duration = 0.5f;
    float delay = 0.0f;
};

class LocalMoveWindowChildrenElementAnimation final
    : public engine::Cloneable<LocalMoveWindowChildrenElementAnimation, WindowChildrenElementAnimation> {
public:
    LocalMoveWindowChildrenElementAnimation() = default;
    LocalMoveWindowChildrenElementAnimation(const LocalMoveWindowChildrenElementAnimation& other);

    using WindowChildrenElementAnimation::Play;
    void Play(engine::Transform& child, float globalDelay, int index) override;
    static void DescribeFields(engine::FieldTable<LocalMoveWindowChildrenElementAnimation>& fields);

    glm::vec2 from{0.0f};
    engine::tween::Ease ease = engine::tween::Ease::OutBack;
    float duration = 0.5f;
    float delay = 0.0f;
};

class ScaleWindowChildrenElementAnimation final
    : public engine::Cloneable<ScaleWindowChildrenElementAnimation, WindowChildrenElementAnimation> {
public:
    ScaleWindowChildrenElementAnimation() = default;
    ScaleWindowChildrenElementAnimation(const ScaleWindowChildrenElementAnimation& other);

    using WindowChildrenElementAnimation::Play;
    void Play(engine::Transform& child, float globalDelay, int index) override;
    static void DescribeFields(engine::FieldTable<ScaleWindowChildrenElementAnimation>& fields);

    float from = 0.0f;
    engine::tween::Ease ease = engine::tween::Ease::OutBack;
    float duration = 0.5f;
    float delay = 0.0f;
};

} // namespace Ostrel
