/*
 * Draws level progress in two forms: a marker sliding across its parent, and a row of stage
 * widgets for the furthest unlocked zone. The marker listens from Init on and is placed anew by
 * each progress event. The row stores its context in Init but registers in Start, then splits the
 * work: the level event sets each widget's look and the zone event decides how many are active.
 * Because these touch different properties, the two events can come in either order.
 */
#include "Sources/Features/Levels/Views/LevelProgressViews.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Render/Material.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Levels/LevelTypes.h"

namespace Ostrel {

// LevelProgressView

void LevelProgressView::DescribeFields(engine::FieldTable<LevelProgressView>& fields) {
    fields.Add("marker", &LevelProgressView::marker, "Moves from the left edge of its parent to the right");
}

void LevelProgressView::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

// Null when the marker reference is empty or its object has no RectTransform; both callers then
// leave the position alone.
engine::RectTransform* LevelProgressView::MarkerRect() const {
    engine::Image* image = marker.Get();
    return image != nullptr ? image->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

void LevelProgressView::Init(Contexts& contexts) {
    // Puts the marker at its starting point, so no earlier position shows until progress is
    // reported.
    if (engine::RectTransform* rect = MarkerRect())
        rect->SetAnchoredPosition(glm::vec2(0.0f));
    _listener.Create(contexts.meta())
        .AddAnyLevelProgressListener(static_cast<IAnyLevelProgressListener*>(this));
}

void LevelProgressView::OnAnyLevelProgress(MetaEntity* /*entity*/, float value) {
    engine::RectTransform* rect = MarkerRect();
    if (rect == nullptr)
        return;
    // The parent is looked up each time: the marker may have been moved.
    const engine::Transform* parent = rect->transform().parent();
    const auto* parentRect =
        parent != nullptr ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // With no parent rectangle the width counts as 0 and the marker stays at x = 0.
    const float width = parentRect != nullptr ? parentRect->sizeDelta().x : 0.0f;
    // A parent 400 wide and a value of 0.25 give x = 100. The value is not clamped, so anything
    // above 1 would go past that width.
    rect->SetAnchoredPosition(glm::vec2(width * value, 0.0f));
}

void LevelProgressView::OnDestroy() {
    _listener.Destroy();
}

// LevelWidgetView

void LevelWidgetView::DescribeFields(engine::FieldTable<LevelWidgetView>& fields) {
    fields.Add("backgroundSprite", &LevelWidgetView::backgroundSprite);
    fields.Add("currentIndicator", &LevelWidgetView::currentIndicator, "Shown for the furthest level only");
    fields.Add("activeMaterial", &LevelWidgetView::activeMaterial, "The background of a played level");
    fields.Add("inactiveMaterial", &LevelWidgetView::inactiveMaterial,
               "The background of the furthest level and those ahead");
}

// The furthest level and those ahead share one material, so the indicator is what tells them
// apart. An empty image reference is skipped, and the other image is still updated.
void LevelWidgetView::SetState(State state) {
    if (engine::Image* background = backgroundSprite.Get())
        background->SetMaterial(state == State::Previous ? activeMaterial : inactiveMaterial);
    if (engine::Image* indicator = currentIndicator.Get())
        indicator->SetEnabled(state == State::Current);
}

// ZoneProgressBar

void ZoneProgressBar::DescribeFields(engine::FieldTable<ZoneProgressBar>& fields) {
    fields.Add("stageWidgets", &ZoneProgressBar::stageWidgets, "One per level position, in order");
}

void ZoneProgressBar::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void ZoneProgressBar::Init(Contexts& contexts) {
    _contexts = &contexts;
}

void ZoneProgressBar::Start() {
    // Without an earlier Init there is no context to listen on, and the bar stays as it is.
    if (_contexts == nullptr)
        return;
    // One entity carries both listeners, so a single Destroy ends them together.
    MetaEntity& entity = _listener.Create(_contexts->meta());
    entity.AddAnyMaxUnlockedLevelListener(static_cast<IAnyMaxUnlockedLevelListener*>(this));
    entity.AddAnyMaxUnlockedZoneListener(static_cast<IAnyMaxUnlockedZoneListener*>(this));
}

void ZoneProgressBar::OnAnyMaxUnlockedLevel(MetaEntity* /*entity*/,
                                            const std::shared_ptr<LevelConfig>& /*value*/, int index) {
    for (std::size_t i = 0; i < stageWidgets.size(); ++i) {
        LevelWidgetView* widget = stageWidgets[i].Get();
        // An empty slot still counts as a position, so the widgets after it keep their level
        // numbers.
        if (widget == nullptr)
            continue;
        // Signed on purpose of the comparison: against an unsigned position, an index of -1 would
        // become huge and mark all stages as played instead of ahead.
        const int position = static_cast<int>(i);
        // With index 2 and four widgets, positions 0 and 1 become Previous, 2 Current and 3 Next.
        widget->SetState(position < index    ? LevelWidgetView::State::Previous
                         : position == index ? LevelWidgetView::State::Current
                                             : LevelWidgetView::State::Next);
    }
}

void ZoneProgressBar::OnAnyMaxUnlockedZone(MetaEntity* /*entity*/, const std::shared_ptr<ZoneConfig>& value,
                                           int /*index*/) {
    // A missing zone counts as having no levels, which hides all the widgets.
    const int levels = value ? value->levelCount() : 0;
    // Three levels and five widgets leave positions 0 to 2 active and switch off 3 and 4. A zone
    // with more levels than widgets shows just the widgets there are.
    for (std::size_t i = 0; i < stageWidgets.size(); ++i)
        if (LevelWidgetView* widget = stageWidgets[i].Get())
            widget->gameObject().SetActive(static_cast<int>(i) < levels);
}

void ZoneProgressBar::OnDestroy() {
    _listener.Destroy();
}

} // namespace Ostrel
