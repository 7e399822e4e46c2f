/*
 * Places UI children by writing their positions directly and then sizes the parent to hold them.
 * In the grid, UpdateElements collects the children that count and passes on to UpdateAlignment,
 * which works out line and slot for each and lets UpdateElementPosition set or animate the move.
 * The vertical stack likewise separates collecting, in UpdateChildren, from placing, in
 * UpdateLayout. Both keep the collected children in a list, so a changed set of children shows up
 * only after collecting again.
 */
#include "Sources/Features/Ui/Layout/BetterGridLayout.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Tween/EaseNames.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/ContentSizeFitter.h"
#include "Engine/Ui/LayoutElement.h"
#include "Engine/Ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Ostrel {

// Only the settings are copied. The element list, the tween manager and the parent fitter stay
// empty in the copy, which fills them through its own UpdateElements, Inject or SetTweens, and
// Awake.
BetterGridLayout::BetterGridLayout(const BetterGridLayout& other)
    : Cloneable(other)
    , engine::IInjectable(other)
    , gridType(other.gridType)
    , useFixedColumnsOrRows(other.useFixedColumnsOrRows)
    , fixedColumnsOrRows(other.fixedColumnsOrRows)
    , elementSize(other.elementSize)
    , spaceBetweenElements(other.spaceBetweenElements)
    , topPadding(other.topPadding)
    , bottomPadding(other.bottomPadding)
    , leftPadding(other.leftPadding)
    , rightPadding(other.rightPadding)
    , animationDuration(other.animationDuration)
    , animationMoveEase(other.animationMoveEase) {}

void BetterGridLayout::DescribeFields(engine::FieldTable<BetterGridLayout>& fields) {
    fields.Add("gridType", &BetterGridLayout::gridType, "Vertical fills rows; Horizontal fills columns");
    fields.Add("useFixedColumnsOrRows", &BetterGridLayout::useFixedColumnsOrRows);
    fields.Add("fixedColumnsOrRows", &BetterGridLayout::fixedColumnsOrRows, "Elements per line");
    fields.Add("elementSize", &BetterGridLayout::elementSize);
    fields.Add("spaceBetweenElements", &BetterGridLayout::spaceBetweenElements, "Gap between lines");
    fields.Add("topPadding", &BetterGridLayout::topPadding);
    fields.Add("bottomPadding", &BetterGridLayout::bottomPadding);
    fields.Add("leftPadding", &BetterGridLayout::leftPadding);
    fields.Add("rightPadding", &BetterGridLayout::rightPadding);
    fields.Add("animationDuration", &BetterGridLayout::animationDuration, "Seconds of an animated move");
    fields.Add("animationMoveEase", &BetterGridLayout::animationMoveEase);
}

void BetterGridLayout::Inject(engine::InjectContext& context) {
    _tweens = &context.Resolve<engine::tween::TweenManager>();
}

void BetterGridLayout::Awake() {
    // The fitter is looked up once here, so moving the grid under another parent later does not
    // change which fitter is used.
    if (auto* fitter = gameObject().GetComponentInParent<engine::ContentSizeFitter>(true))
        _parentContentSizeFitter = engine::Ref<engine::ContentSizeFitter>(*fitter);
}

// Rebuilds the list in child order, which is also the order in which the grid is filled. Children
// that are left out take no slot, so the following ones move up.
void BetterGridLayout::UpdateElements(bool updateAlignmentWithAnimation) {
    _elements.clear();
    for (engine::Transform* child : transform().children()) {
        engine::GameObject& object = child->gameObject();
        if (!object.activeSelf())
            continue;
        if (auto* element = object.GetComponent<engine::LayoutElement>(); element && element->ignoreLayout())
            continue;
        // Only an alpha of exactly 0 leaves a child out; one at 0.01 still takes its slot.
        if (auto* group = object.GetComponent<engine::CanvasGroup>(); group && group->alpha == 0.0f)
            continue;
        if (auto* rect = object.GetComponent<engine::RectTransform>())
            _elements.emplace_back(*rect);
    }
    UpdateAlignment(updateAlignmentWithAnimation);
}

// The result is at least 1, and UpdateAlignment relies on that when it divides by it. Without a
// fixed count it is the number of whole elements that fit: a width of 350 with elements 100 wide
// gives floor(3.5) = 3, and a width of 50 gives 0, raised to 1.
int BetterGridLayout::ElementsPerLine() const {
    if (useFixedColumnsOrRows)
        return std::max(1, fixedColumnsOrRows);
    auto* own = gameObject().GetComponent<engine::RectTransform>();
    if (own == nullptr)
        return 1;
    const bool vertical = gridType == GridType::Vertical;
    const float available = vertical ? own->rect().width - leftPadding - rightPadding
                                     : own->rect().height - topPadding - bottomPadding;
    const float along = vertical ? elementSize.x : elementSize.y;
    const float fits = along > 0.0f ? std::floor(available / along) : 0.0f;
    // Converting a float beyond the range of int is undefined, so the value is capped at one
    // million first, and an infinite or NaN result becomes 1.
    return std::isfinite(fits) ? std::max(1, static_cast<int>(std::min(fits, 1e6f))) : 1;
}

void BetterGridLayout::UpdateAlignment(bool animate) {
    auto* own = gameObject().GetComponent<engine::RectTransform>();
    if (own == nullptr) {
        runtime().log().Warning(kLogSource, "'{}' has no RectTransform to lay out", gameObject().name());
        return;
    }
    // A grid type outside the two known values collapses the grid to a zero size delta and leaves
    // the elements where they are.
    if (gridType != GridType::Vertical && gridType != GridType::Horizontal) {
        own->SetSizeDelta({0.0f, 0.0f});
        return;
    }
    const bool vertical = gridType == GridType::Vertical;
    const float available = vertical ? own->rect().width - leftPadding - rightPadding
                                     : own->rect().height - topPadding - bottomPadding;
    const int perLine = ElementsPerLine();
    const float along = vertical ? elementSize.x : elementSize.y;
    // This is the step from one element's edge to the same edge of the next, not the blank between
    // them. With 500 available, elements 100 wide and 3 per line it is (500 - 100) / 2 = 200: they
    // start at 0, 200 and 400, and the last ends at 500. For one per line the divisor stays 1 and
    // the only slot is 0.
    const float gap = (available - along) / static_cast<float>(std::max(perLine - 1, 1));
    int placed = 0;
    for (const engine::Ref<engine::RectTransform>& ref : _elements) {
        engine::RectTransform* element = ref.Get();
        // A reference that has become null is passed over before the count goes up, so it leaves
        // no hole in the grid.
        if (element == nullptr)
            continue;
        const int line = placed / perLine;
        const int slot = placed % perLine;
        ++placed;
        const glm::vec2 position =
            vertical
                ? glm::vec2(leftPadding + gap * static_cast<float>(slot),
                            -(topPadding + (elementSize.y + spaceBetweenElements) * static_cast<float>(line)))
                : glm::vec2(leftPadding + (elementSize.x + spaceBetweenElements) * static_cast<float>(line),
                            -(topPadding + gap * static_cast<float>(slot)));
        UpdateElementPosition(*element, position, animate);
    }
    // Rounds up, so a partly filled line counts: 7 elements at 3 per line make 9 / 3 = 3 lines, 3
    // * 160 + 2 * 10 = 500 high without padding. With no elements there are 0 lines, and the max
    // keeps the gaps from going negative.
    const int lines = (placed + perLine - 1) / perLine;
    const float gaps = spaceBetweenElements * static_cast<float>(std::max(lines - 1, 0));
    if (vertical)
        own->SetSizeDelta({own->sizeDelta().x,
                           topPadding + bottomPadding + elementSize.y * static_cast<float>(lines) + gaps});
    else
        own->SetSizeDelta({leftPadding + rightPadding + elementSize.x * static_cast<float>(lines) + gaps,
                           own->sizeDelta().y});
    // Only an enabled fitter is switched off and on again; a disabled one stays disabled.
    if (engine::ContentSizeFitter* fitter = _parentContentSizeFitter.Get(); fitter && fitter->enabled()) {
        fitter->SetEnabled(false);
        fitter->SetEnabled(true);
    }
}

// The anchors and pivot go to the top-left corner because the positions are measured from there,
// with y negative downwards. Without a tween manager an animated move is made at once.
void BetterGridLayout::UpdateElementPosition(engine::RectTransform& element, glm::vec2 pos, bool animate) {
    element.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    element.SetPivot({0.0f, 1.0f});
    if (!animate || _tweens == nullptr) {
        element.SetAnchoredPosition(pos);
        return;
    }
    // Ends a move still running on this element before the next begins, so that two tweens do not
    // pull at the same position.
    _tweens->Complete(&element, false);
    engine::tween::AnchorPos(*_tweens, element, pos, animationDuration).SetEase(animationMoveEase);
}

void SimpleVerticalLayout::Awake() {
    // The children have to be collected first, since UpdateLayout walks only that list.
    UpdateChildren();
    UpdateLayout();
}

// Inactive children are collected too. One that is switched on later is therefore stacked by the
// next UpdateLayout without collecting again.
void SimpleVerticalLayout::UpdateChildren() {
    _children.clear();
    for (engine::Transform* child : transform().children())
        if (auto* rect = child->gameObject().GetComponent<engine::RectTransform>())
            _children.emplace_back(*rect);
}

void SimpleVerticalLayout::UpdateLayout() {
    auto* own = gameObject().GetComponent<engine::RectTransform>();
    float sum = 0.0f;
    for (const engine::Ref<engine::RectTransform>& ref : _children) {
        engine::RectTransform* child = ref.Get();
        if (child == nullptr || !child->gameObject().activeSelf())
            continue;
        glm::vec3 local = child->transform().localPosition();
        // Each child starts where the heights before it end: heights of 50 and 30 give y = 0 and y
        // = -50, and the parent becomes 80 high. Inactive children add nothing, and x and z are
        // kept.
        local.y = -sum;
        child->transform().SetLocalPosition(local);
        sum += child->sizeDelta().y;
    }
    if (own != nullptr)
        own->SetSizeDelta({own->sizeDelta().x, sum});
}

// Reads back the stored size delta without laying out, so after a change UpdateLayout has to run
// first.
float SimpleVerticalLayout::Height() const {
    auto* own = gameObject().GetComponent<engine::RectTransform>();
    return own != nullptr ? own->sizeDelta().y : 0.0f;
}

} // namespace Ostrel
