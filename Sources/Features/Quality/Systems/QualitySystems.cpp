/*
 * Keeps quality level, profile, energy-save and 120 Hz mode consistent in the meta context, and
 * carries them to the renderer and device storage. The systems do not call each other: one changes
 * a component, and the collectors of others react to it. A level leads to a profile, the profile
 * to a preset and render scale, and the two mode flags to a frame rate. Dependencies arrive
 * through Inject, which hands them to Init; a system that lacks one it needs skips the work that
 * depends on it.
 */
#include "Sources/Features/Quality/Systems/QualitySystems.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Render/RenderQuality.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Quality/Services/QualityService.h"
#include "Sources/Features/Saves/Services/IDeviceStorageService.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

#include <algorithm>

namespace Ostrel {
namespace {

constexpr std::string_view kLogSource = "QualitySystem";

constexpr int kDefaultFrameRate = 60;
constexpr int kEnergySaveFrameRate = 30;
constexpr int kProMotionFrameRate = 120;

} // namespace

// InitializeQualityLevelSystem

void InitializeQualityLevelSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<QualityService>(), context.Resolve<QualityConfig>());
}

// Only addresses are kept, so both objects must outlive the system.
void InitializeQualityLevelSystem::Init(QualityService& qualityService, const QualityConfig& qualityConfig) {
    _qualityService = &qualityService;
    _qualityConfig = &qualityConfig;
}

void InitializeQualityLevelSystem::Initialize() {
    if (_qualityService == nullptr || _qualityConfig == nullptr || _contexts.meta().isEnergySaveMode())
        return;
    const QualityLevel level = _qualityService->GetPreferredQualityLevel();
    _contexts.meta().ReplaceQualityLevel(level);
    // The profile is set together with the level, so readers of the context find both after this
    // call. It is null when the configuration has no profiles.
    _contexts.meta().ReplaceQualityProfile(_qualityConfig->GetProfileForLevel(level));
}

// EnergySaveModeDisableOnProMotionModeSystem

EnergySaveModeDisableOnProMotionModeSystem::EnergySaveModeDisableOnProMotionModeSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

std::unique_ptr<ecs::Collector<MetaEntity>>
EnergySaveModeDisableOnProMotionModeSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    // Only switching the mode on triggers this; switching it off leaves energy-save as it is.
    return context.CreateCollector(MetaMatcher::ProMotionMode(), ecs::GroupEvent::Added);
}

void EnergySaveModeDisableOnProMotionModeSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    _contexts.meta().isEnergySaveMode(false);
}

// InitializeEnergySaveModeSystem and InitializeProMotionModeSystem

void InitializeEnergySaveModeSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<IDeviceStorageService>());
}

void InitializeEnergySaveModeSystem::Initialize() {
    // The flag is written either way, so a stored false, or nothing stored, clears an energy-save
    // flag already set.
    if (_storage != nullptr)
        _contexts.meta().isEnergySaveMode(_storage->GetBool(kEnergySaveModeStorageKey, false));
}

void InitializeProMotionModeSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<IDeviceStorageService>());
}

void InitializeProMotionModeSystem::Initialize() {
    // Unlike energy-save, a stored false leaves the current flag untouched.
    if (_storage != nullptr && _storage->GetBool(kProMotionStorageKey, false))
        _contexts.meta().isProMotionMode(true);
}

// ChangeEnergySaveModeSystem

ChangeEnergySaveModeSystem::ChangeEnergySaveModeSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

void ChangeEnergySaveModeSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<QualityService>());
}

std::unique_ptr<ecs::Collector<MetaEntity>>
ChangeEnergySaveModeSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    // Removal has to trigger too, since switching energy-save off asks for a new level.
    return context.CreateCollector(MetaMatcher::EnergySaveMode(), ecs::GroupEvent::AddedOrRemoved);
}

void ChangeEnergySaveModeSystem::Execute(const std::vector<MetaEntity*>& entities) {
    MetaContext& meta = _contexts.meta();
    // The entities only say that something changed; the flag is read from the context, so an
    // on-and-off within one batch acts on the final state.
    for (std::size_t i = 0; i < entities.size(); ++i) {
        if (meta.isEnergySaveMode()) {
            // Low is not above Low, so ChangeQualityProfileSystem does not clear energy-save in
            // response. A higher level here would end the very mode that asked for it.
            meta.ReplaceQualityLevel(QualityLevel::Low);
            // Clearing this flag cannot bounce back, because
            // EnergySaveModeDisableOnProMotionModeSystem reacts only to the mode being added.
            meta.isProMotionMode(false);
        } else if (_qualityService != nullptr) {
            meta.ReplaceQualityLevel(_qualityService->GetPreferredQualityLevel());
        }
    }
}

// ChangeQualityProfileSystem

ChangeQualityProfileSystem::ChangeQualityProfileSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

void ChangeQualityProfileSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<QualityConfig>(), context.Resolve<engine::Runtime>().log());
}

void ChangeQualityProfileSystem::Init(const QualityConfig& qualityConfig, engine::Log& log) {
    _qualityConfig = &qualityConfig;
    _log = &log;
}

std::unique_ptr<ecs::Collector<MetaEntity>>
ChangeQualityProfileSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::QualityLevel(), ecs::GroupEvent::Added);
}

void ChangeQualityProfileSystem::Execute(const std::vector<MetaEntity*>& entities) {
    if (_qualityConfig == nullptr)
        return;
    for (MetaEntity* entity : entities) {
        const QualityLevel level = entity->qualityLevel().value;
        // The comparison relies on the numeric order of QualityLevel: Medium and High end
        // energy-save, Unknown and Low do not, and a stray stored value such as 7 does.
        if (level > QualityLevel::Low)
            _contexts.meta().isEnergySaveMode(false);
        std::shared_ptr<QualityProfileConfig> profile = _qualityConfig->GetProfileForLevel(level);
        // A differing level means the lookup fell back to the first entry. The warning names both
        // the level wanted and the profile used, and the fallback is still applied below.
        if (_log != nullptr && profile && profile->level != level)
            _log->Warning(kLogSource, "no quality profile serves level {}; the first profile ({}) applies",
                          ToString(level), profile->id());
        // With an empty list this sets a null profile; QualityProfileConfig::Of then returns null
        // and the renderer systems skip it.
        _contexts.meta().ReplaceQualityProfile(profile);
    }
}

// The systems of a newly set profile

QualityProfileReactiveSystem::QualityProfileReactiveSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta()) {}

std::unique_ptr<ecs::Collector<MetaEntity>>
QualityProfileReactiveSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    // Shared by the derived systems, so each gets its own collector on the same event and they
    // differ only in Execute.
    return context.CreateCollector(MetaMatcher::QualityProfile(), ecs::GroupEvent::Added);
}

void SetEngineQualitySettingsSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<engine::RenderQuality>(), context.Resolve<engine::Runtime>().log());
}

void SetEngineQualitySettingsSystem::Init(engine::RenderQuality& renderQuality, engine::Log& log) {
    _renderQuality = &renderQuality;
    _log = &log;
}

void SetEngineQualitySettingsSystem::Execute(const std::vector<MetaEntity*>& entities) {
    if (_renderQuality == nullptr)
        return;
    for (MetaEntity* entity : entities) {
        const QualityProfileConfig* profile = QualityProfileConfig::Of(entity->qualityProfile().value);
        if (profile == nullptr)
            continue;
        const int index = profile->engineQualitySettingsIndex;
        // The field check on the asset covers only negative values, as the upper bound depends on
        // the renderer. With 3 presets, 0 to 2 are valid and 3 is logged.
        if (index < 0 || index >= static_cast<int>(_renderQuality->presets().size())) {
            if (_log != nullptr)
                _log->Error(kLogSource,
                            "quality profile {} names renderer preset {}, which does not exist ({} presets); "
                            "nothing is applied",
                            profile->id(), index, _renderQuality->presets().size());
            // The preset selected before stays in force, and the remaining entities are still
            // handled.
            continue;
        }
        _renderQuality->SelectPreset(index);
    }
}

void ResolutionScalingSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<engine::RenderQuality>(), context.Resolve<QualityService>());
}

void ResolutionScalingSystem::Init(engine::RenderQuality& renderQuality, QualityService& qualityService) {
    _renderQuality = &renderQuality;
    _qualityService = &qualityService;
}

float ResolutionScalingSystem::RenderScale(const QualityProfileConfig& profile,
                                           const engine::DeviceInfo& device) {
    // Taking the smaller side makes portrait and landscape give the same scale. On a 1920 by 1440
    // screen with a cap of 1080 the result is 1080 / 1440 = 0.75; on 1920 by 1080 the cap is not
    // smaller, so it is 1.
    const float shorter = static_cast<float>(std::min(device.screenWidth, device.screenHeight));
    const float cap = device.platform == engine::DevicePlatform::IosPlayer ? profile.maxMobileResolution
                                                                           : profile.maxResolution;
    // An unreported screen (0 pixels) is never scaled.
    return cap < shorter ? cap / shorter : 1.0f;
}

void ResolutionScalingSystem::Execute(const std::vector<MetaEntity*>& entities) {
    if (_renderQuality == nullptr || _qualityService == nullptr)
        return;
    for (MetaEntity* entity : entities) {
        const QualityProfileConfig* profile = QualityProfileConfig::Of(entity->qualityProfile().value);
        // A preset that does not exist was reported when it was selected.
        if (profile == nullptr || profile->engineQualitySettingsIndex < 0 ||
            profile->engineQualitySettingsIndex >= static_cast<int>(_renderQuality->presets().size()))
            continue;
        // The scale is set for the profile's own preset index. It is written even when it is 1, so
        // an earlier reduction of that preset does not linger.
        _renderQuality->SetRenderScale(profile->engineQualitySettingsIndex,
                                       RenderScale(*profile, _qualityService->device()));
    }
}

// ChangeFramerateSystem

ChangeFramerateSystem::ChangeFramerateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

void ChangeFramerateSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<engine::RenderQuality>());
}

std::unique_ptr<ecs::Collector<MetaEntity>>
ChangeFramerateSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    // Both flags are watched in both directions because the rate depends on their combination;
    // leaving either mode must bring back the right rate.
    return context.CreateCollector({{MetaMatcher::EnergySaveMode(), ecs::GroupEvent::AddedOrRemoved},
                                    {MetaMatcher::ProMotionMode(), ecs::GroupEvent::AddedOrRemoved}});
}

void ChangeFramerateSystem::Execute(const std::vector<MetaEntity*>& entities) {
    if (_renderQuality == nullptr)
        return;
    MetaContext& meta = _contexts.meta();
    for (std::size_t i = 0; i < entities.size(); ++i) {
        // 120 Hz mode is tested first, so it wins if both flags happen to be set at this moment.
        if (meta.isProMotionMode())
            _renderQuality->SetTargetFrameRate(kProMotionFrameRate);
        else if (meta.isEnergySaveMode())
            _renderQuality->SetTargetFrameRate(kEnergySaveFrameRate);
        else
            _renderQuality->SetTargetFrameRate(kDefaultFrameRate);
    }
}

// The save systems

SaveQualityLevelSystem::SaveQualityLevelSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

void SaveQualityLevelSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<IDeviceStorageService>());
}

std::unique_ptr<ecs::Collector<MetaEntity>>
SaveQualityLevelSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::QualityLevel(), ecs::GroupEvent::Added);
}

void SaveQualityLevelSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    // The current level is read from the context, so several changes in one batch lead to a single
    // write of the last one. Unknown is stored as 0, which QualityService reads as no stored
    // level.
    if (_storage != nullptr && _contexts.meta().hasQualityLevel())
        _storage->SetInt(kQualityStorageKey, static_cast<int>(_contexts.meta().qualityLevel().value));
}

// The matcher picks the flag to watch and the reader fetches it, so one class serves both modes;
// the two must name the same flag. The key is a view, so its text must outlive the system, as the
// constants passed by the derived classes do.
SaveQualityFlagSystem::SaveQualityFlagSystem(Contexts& contexts, FlagMatcher matcher, FlagReader reader,
                                             std::string_view key)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts)
    , _matcher(matcher)
    , _reader(reader)
    , _key(key) {}

void SaveQualityFlagSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<IDeviceStorageService>());
}

std::unique_ptr<ecs::Collector<MetaEntity>>
SaveQualityFlagSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    // Removal counts as well, otherwise switching a mode off would leave true in storage.
    return context.CreateCollector(_matcher(), ecs::GroupEvent::AddedOrRemoved);
}

void SaveQualityFlagSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    // Calls the getter through the member pointer on the live context, so what is stored is the
    // flag's state now, not at the time of the trigger.
    if (_storage != nullptr)
        _storage->SetBool(_key, (_contexts.meta().*_reader)());
}

// The accessor name serves as both getter and setter; the FlagReader parameter type makes the
// compiler choose the getter.
SaveEnergySaveSystem::SaveEnergySaveSystem(Contexts& contexts)
    : SaveQualityFlagSystem(contexts, &MetaMatcher::EnergySaveMode, &MetaContext::isEnergySaveMode,
                            kEnergySaveModeStorageKey) {}

SaveProMotionSystem::SaveProMotionSystem(Contexts& contexts)
    : SaveQualityFlagSystem(contexts, &MetaMatcher::ProMotionMode, &MetaContext::isProMotionMode,
                            kProMotionStorageKey) {}

} // namespace Ostrel
