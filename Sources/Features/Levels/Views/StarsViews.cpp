/*
 * Shows earned stars in three layers: the level-info element asks LevelService for a level's star
 * count, the row turns the count into an on or off state per star, and a star switches its canvas
 * group. Init has to run before Setup for the row to be filled. Empty references are skipped along
 * the way.
 */
#include "Sources/Features/Levels/Views/StarsViews.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Sources/Features/Levels/Services/LevelService.h"
#include "Sources/Features/Ui/Utils/CanvasGroupExtensions.h"

namespace Ostrel {

// Star

void StarWidget::DescribeFields(engine::FieldTable<StarWidget>& fields) {
    fields.Add("activeStarCanvasGroup", &StarWidget::activeStarCanvasGroup, "Shown while the star is earned");
}

void StarWidget::SetState(bool active) {
    if (engine::CanvasGroup* group = activeStarCanvasGroup.Get())
        CanvasGroupExtensions::SetActive(*group, active);
}

// Goes through the virtual SetState, so an override of that is used for resets too.
void StarWidget::ResetState() {
    SetState(false);
}

// Row of stars

void StarsStatusWidget::DescribeFields(engine::FieldTable<StarsStatusWidget>& fields) {
    fields.Add("stars", &StarsStatusWidget::stars, "In order; the first ones light up first");
}

void StarsStatusWidget::SetStars(int value) {
    _stars = value;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // The index is cast to int so that a negative count lights no star; compared as unsigned
        // it would light them all. A count of 2 lights stars 0 and 1.
        if (StarWidget* star = stars[i].Get())
            star->SetState(static_cast<int>(i) < value);
    }
}

void StarsStatusWidget::ResetStars() {
    for (const engine::Ref<StarWidget>& slot : stars) {
        // Calls ResetState rather than SetState, so a derived star can reset in its own way.
        if (StarWidget* star = slot.Get())
            star->ResetState();
    }
}

// Level-info element

void StarsStatusLevelInfoWindowElement::Inject(engine::InjectContext& context) {
    Init(context.Resolve<LevelService>());
}

void StarsStatusLevelInfoWindowElement::Init(LevelService& levelService) {
    _levelService = &levelService;
}

void StarsStatusLevelInfoWindowElement::Setup(LevelInfoWindow& /*window*/, const LevelDescriptor& level) {
    auto* widget = gameObject().GetComponentInChildren<StarsStatusWidget>(true);
    if (widget == nullptr) {
        runtime().log().Warning(kLogSource, "'{}' has no StarsStatusWidget; it shows no stars",
                                gameObject().name());
        return;
    }
    if (_levelService != nullptr)
        widget->SetStars(_levelService->GetLevelStars(level));
}

} // namespace Ostrel
