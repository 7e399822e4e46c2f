// Layouts of UI children: a grid whose lines spread over the whole width (or
// height) with animated moves, and a bare vertical stack.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Tween/Ease.h"

#include <glm/vec2.hpp>

#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class ContentSizeFitter;
class RectTransform;
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

// The settings are public and take effect at the next UpdateElements or UpdateAlignment; writing
// one moves nothing by itself.
class BetterGridLayout final : public engine::Cloneable<BetterGridLayout, engine::Behaviour>,
                               public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "BetterGridLayout";
    enum class GridType { Vertical = 0, Horizontal = 1 };

    GridType gridType = GridType::Vertical;
    // When true, fixedColumnsOrRows gives the elements per line; when false, the count follows
    // from elementSize and the room between the paddings.
    bool useFixedColumnsOrRows = true;
    int fixedColumnsOrRows = 3;
    glm::vec2 elementSize{100.0f, 160.0f};
    // Applies between lines only. The spacing inside a line is computed from the free room.
    float spaceBetweenElements = 10.0f;
    float topPadding = 0.0f;
    float bottomPadding = 0.0f;
    float leftPadding = 0.0f;
    float rightPadding = 0.0f;
    float animationDuration = 0.6f;
    engine::tween::Ease animationMoveEase = engine::tween::Ease::InSine;

    BetterGridLayout() = default;
    BetterGridLayout(const BetterGridLayout& other);
    BetterGridLayout& operator=(const BetterGridLayout&) = delete;

    void Inject(engine::InjectContext& context) override;
    // Null is allowed and makes every move immediate.
    void SetTweens(engine::tween::TweenManager* tweens) { _tweens = tweens; }

    // Call this when children are added, removed, shown or hidden; UpdateAlignment alone only
    // places those already collected.
    void UpdateElements(bool updateAlignmentWithAnimation);
    // Fewer than one element per line counts as one.
    void UpdateAlignment(bool animate);
    void UpdateElementPosition(engine::RectTransform& element, glm::vec2 pos, bool animate);
    int ElementsPerLine() const;

    static void DescribeFields(engine::FieldTable<BetterGridLayout>& fields);

protected:
    void Awake() override;

private:
    engine::Ref<engine::ContentSizeFitter> _parentContentSizeFitter;
    // Filled by UpdateElements in child order; an entry may turn null later, so check it before
    // use.
    std::vector<engine::Ref<engine::RectTransform>> _elements;
    engine::tween::TweenManager* _tweens = nullptr;
};

// Stacks the active children downwards without spacing and takes their height.
class SimpleVerticalLayout final : public engine::Cloneable<SimpleVerticalLayout, engine::Behaviour> {
public:
    // Needed before UpdateLayout whenever children were added or removed.
    void UpdateChildren();
    void UpdateLayout();
    float Height() const;

    static void DescribeFields(engine::FieldTable<SimpleVerticalLayout>&) {}

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<engine::RectTransform>> _children;
};

// Pairs each grid type with its name in text. A new type needs a row here and its own handling in
// UpdateAlignment, which otherwise collapses the grid.
inline constexpr std::pair<std::string_view, BetterGridLayout::GridType> kGridTypes[] = {
    {"Vertical", BetterGridLayout::GridType::Vertical},
    {"Horizontal", BetterGridLayout::GridType::Horizontal}};
// The argument serves only to select the overload by type; its value is ignored.
constexpr const auto& EnumEntries(BetterGridLayout::GridType) {
    return kGridTypes;
}

} // namespace Ostrel
