// The steps that show and hide a tutorial's UI: a fade of its canvas group in
// real time, with the UI pieces under it told.
#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialAction.h"

#include <vector>

namespace engine {
class CanvasGroup;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

class IOnboardingUI;

// The pieces of `ui` on objects active under it (the group's own object
// included), in hierarchy order; each pieces is held with its behaviour's handle.
class OnboardingUIPieces {
public:
    void Collect(engine::CanvasGroup* ui);
    template <typename F>
    void ForEach(F&& visit) const {
        for (std::size_t i = 0; i < _pieces.size(); ++i)
            if (_owners[i])
                visit(*_pieces[i]);
    }

private:
    std::vector<IOnboardingUI*> _pieces;
    std::vector<engine::Ref<engine::Behaviour>> _owners;
};

class ShowUITutorialAction final : public engine::Cloneable<ShowUITutorialAction, TutorialAction>,
                                   public engine::IInjectable {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kNextDelaySeconds = 0.1f;

    ShowUITutorialAction() = default;
    ShowUITutorialAction(const ShowUITutorialAction& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , ui(other.ui) {}

    void Inject(engine::InjectContext& context) override;
    void Init(engine::tween::TweenManager* tweens) { _tweens = tweens; }
    void OnBegin() override;
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeFields(engine::FieldTable<ShowUITutorialAction>& fields);

    engine::Ref<engine::CanvasGroup> ui;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::tween::TweenManager* _tweens = nullptr;
    OnboardingUIPieces _pieces;
};

class HideUITutorialAction final : public engine::Cloneable<HideUITutorialAction, TutorialAction>,
                                   public engine::IInjectable {
public:
    static constexpr float kFadeSeconds = 0.5f;

    HideUITutorialAction() = default;
    HideUITutorialAction(const HideUITutorialAction& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , ui(other.ui) {}

    void Inject(engine::InjectContext& context) override;
    void Init(engine::tween::TweenManager* tweens) { _tweens = tweens; }
    void OnBegin() override;
    void OnCancel() override;
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeFields(engine::FieldTable<HideUITutorialAction>& fields);

    engine::Ref<engine::CanvasGroup> ui;

protected:
    void Awake() override;

private:
    engine::tween::TweenManager* _tweens = nullptr;
    OnboardingUIPieces _pieces;
};

} // namespace Ostrel
