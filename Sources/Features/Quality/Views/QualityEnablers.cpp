/*
 * Ties scene objects to the quality settings: two components pass a yes or no to MonoEnabler's
 * UpdateState, and a third switches a camera object and its tag. The two that follow the quality
 * level take the same path: Inject resolves the contexts, Init subscribes through a listener
 * entity and applies the level already present, and later changes arrive in OnAnyQualityLevel. The
 * profile selection enabler reads its flag in Init and keeps no subscription.
 */
#include "Sources/Features/Quality/Views/QualityEnablers.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Core/Ecs/Contexts.h"

#include <algorithm>
#include <string>

namespace Ostrel {

// EnableOnQualityLevel

void EnableOnQualityLevel::DescribeFields(engine::FieldTable<EnableOnQualityLevel>& fields) {
    fields.Inherit<MonoEnabler>();
    fields.Add("level", &EnableOnQualityLevel::level, "The level the current one is compared with");
    fields.Add("levelMode", &EnableOnQualityLevel::levelMode, "How the current level compares with it");
}

void EnableOnQualityLevel::Inject(engine::InjectContext& context) {
    InjectEnabler(context);
    Init(context.Resolve<Contexts>());
}

void EnableOnQualityLevel::Init(Contexts& contexts) {
    _listener.Create(contexts.meta())
        .AddAnyQualityLevelListener(static_cast<IAnyQualityLevelListener*>(this));
    MetaContext& meta = contexts.meta();
    // The subscription serves later changes, so a level set earlier is applied by hand. With no
    // level yet, the state stays as it was until the first notification.
    if (meta.hasQualityLevel())
        OnAnyQualityLevel(meta.qualityLevelEntity(), meta.qualityLevel().value);
}

// The current level is on the left of each comparison and the configured one on the right. When
// both are equal, the first three modes hold and NotEquals does not.
bool EnableOnQualityLevel::Holds(Mode mode, QualityLevel value, QualityLevel level) {
    switch (mode) {
    case Mode::EqualsOrLower:
        return value <= level;
    case Mode::Equals:
        return value == level;
    case Mode::EqualsOrHigher:
        return value >= level;
    case Mode::NotEquals:
        return value != level;
    }
    return false;
}

void EnableOnQualityLevel::OnAnyQualityLevel(MetaEntity* /*entity*/, QualityLevel value) {
    UpdateState(Holds(levelMode, value, level));
}

void EnableOnQualityLevel::OnDestroy() {
    _listener.Destroy();
    MonoEnabler::OnDestroy();
}

// ManualQualityProfileSelectionEnabler

void ManualQualityProfileSelectionEnabler::DescribeFields(
    engine::FieldTable<ManualQualityProfileSelectionEnabler>& fields) {
    fields.Inherit<MonoEnabler>();
}

void ManualQualityProfileSelectionEnabler::Inject(engine::InjectContext& context) {
    InjectEnabler(context);
    Init(context.Resolve<QualityConfig>());
}

void ManualQualityProfileSelectionEnabler::Init(const QualityConfig& qualityConfig) {
    UpdateState(qualityConfig.enableManualProfileSelection);
}

// QualityCameraChooser

void QualityCameraChooser::DescribeFields(engine::FieldTable<QualityCameraChooser>& fields) {
    fields.Add("levels", &QualityCameraChooser::levels, "The levels this camera is the main camera at");
}

void QualityCameraChooser::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void QualityCameraChooser::Init(Contexts& contexts) {
    _listener.Create(contexts.meta())
        .AddAnyQualityLevelListener(static_cast<IAnyQualityLevelListener*>(this));
    MetaContext& meta = contexts.meta();
    if (meta.hasQualityLevel())
        OnAnyQualityLevel(meta.qualityLevelEntity(), meta.qualityLevel().value);
}

void QualityCameraChooser::OnAnyQualityLevel(MetaEntity* /*entity*/, QualityLevel value) {
    // An empty list matches no level, so the object goes inactive at the first level it hears of.
    const bool listed = std::find(levels.begin(), levels.end(), value) != levels.end();
    gameObject().SetActive(listed);
    gameObject().SetTag(std::string(listed ? engine::Camera::kMainCameraTag : kDisabledTag));
}

void QualityCameraChooser::OnDestroy() {
    // Released here and not on deactivation: the chooser turns its own object off and must still
    // hear the level that turns it on again.
    _listener.Destroy();
}

} // namespace Ostrel
