/*
 * Shows an entity's health and range on scene objects. Each view registers itself as a listener
 * when its entity is created, then calls its own handler with the current value, so the first
 * display and later changes take the same path. Unset references are skipped.
 */
#include "Sources/Features/Combat/Views/CombatViews.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Ui/Image.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"

#include <string>

namespace Ostrel {

void HealthBar::DescribeFields(engine::FieldTable<HealthBar>& fields) {
    fields.Add("hpBar", &HealthBar::hpBar, "Filled image: health over maximum health");
    fields.Add("text", &HealthBar::text, "The health in digits");
}

void HealthBar::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    GameEntity* entity = goe.entity();
    if (entity == nullptr)
        return;
    entity->AddHealthListener(static_cast<IHealthListener*>(this));
    // Registering reports nothing by itself here, so a value set earlier is pushed by hand.
    if (entity->hasHealth())
        OnHealth(entity, entity->health().value);
}

void HealthBar::OnHealth(GameEntity* entity, int value) {
    // Maximum health is read anew on each health change; a change to the maximum alone does not
    // refresh the bar.
    const int maxHealth = entity != nullptr && entity->hasMaxHealth() ? entity->maxHealth().value : 0;
    // The casts keep the fraction: 30 of 40 fills 0.75, where integer division would give 0. A
    // missing or zero maximum shows an empty bar.
    if (engine::Image* bar = hpBar.Get())
        bar->SetFillAmount(maxHealth > 0 ? static_cast<float>(value) / static_cast<float>(maxHealth) : 0.0f);
    if (engine::TextLabel* label = text.Get())
        label->SetText(std::to_string(value));
}

void RangeBehaviour::DescribeFields(engine::FieldTable<RangeBehaviour>& fields) {
    fields.Add("view", &RangeBehaviour::view, "Scaled to the range times the multiplier");
    fields.Add("mask", &RangeBehaviour::mask, "Scaled to the view's size less the thickness");
    fields.Add("scaleMultiplier", &RangeBehaviour::scaleMultiplier);
    fields.Add("viewThickness", &RangeBehaviour::viewThickness);
}

void RangeBehaviour::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    GameEntity* entity = goe.entity();
    if (entity == nullptr)
        return;
    entity->AddRangeListener(static_cast<IRangeListener*>(this));
    if (entity->hasRange())
        OnRange(entity, entity->range().value);
}

void RangeBehaviour::OnRange(GameEntity* /*entity*/, float value) {
    // With multiplier 2, range 3 and thickness 0.1, the view is scaled to 6 and the mask to 5.9.
    const float size = scaleMultiplier * value;
    if (engine::GameObject* ring = view.Get())
        ring->transform().SetLocalScale(glm::vec3(size, size, 1.0f));
    if (engine::GameObject* inner = mask.Get())
        inner->transform().SetLocalScale(glm::vec3(size - viewThickness, size - viewThickness, 1.0f));
}

} // namespace Ostrel
