/*
 * Fills the tables that tie type names to C++ types: one for assets, one for components and one
 * for installers. GameHost builds this object before its asset database, which takes the asset
 * table, and later hands the other two to the scene manager, so the names are in place before
 * Start loads the first asset. Some asset types are also registered as configurations, and
 * BindConfig uses that second record to bind a loaded asset into a container by its own type.
 * Feature and engine helpers add their groups to the same tables.
 */
#include "Sources/Core/GameTypes.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/RenderTypes.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Render/VirtualCamera.h"
#include "Engine/Text/TextTypes.h"
#include "Engine/Tween/TweenPath.h"
#include "Engine/Tween/UiTweenTypes.h"
#include "Engine/Ui/UiTypes.h"
#include "Sources/Core/BootStrapper.h"
#include "Sources/Core/Installers/BootInstaller.h"
#include "Sources/Core/Installers/PreBootInstaller.h"
#include "Sources/Core/ProjectSettings.h"
#include "Sources/Core/RunViewTypes.h"
#include "Sources/Core/UpdateLoops/GameController.h"
#include "Sources/Core/UpgradeViewTypes.h"
#include "Sources/Features/Analytics/AnalyticsConfig.h"
#include "Sources/Features/Application/Views/AppVersionLabel.h"
#include "Sources/Features/Application/Views/ApplicationQuitButton.h"
#include "Sources/Features/Application/Views/ApplicationQuitProgressWidget.h"
#include "Sources/Features/Audio/Configs/AudioConfig.h"
#include "Sources/Features/Audio/Services/AudioPoolService.h"
#include "Sources/Features/Audio/Services/PoolableSound.h"
#include "Sources/Features/Audio/Views/AudioFadeBehaviours.h"
#include "Sources/Features/Audio/Views/MusicController.h"
#include "Sources/Features/Audio/Views/VolumeSlider.h"
#include "Sources/Features/Audio/Views/WindowBackgroundAudio.h"
#include "Sources/Features/BodyParts/BodyPartConfigs.h"
#include "Sources/Features/BodyParts/BodyPartsWrapper.h"
#include "Sources/Features/BootLoadingScreen/Views/BootLoadingScreenView.h"
#include "Sources/Features/Camera/Views/CameraBillboard.h"
#include "Sources/Features/Camera/Views/CameraManualOrbitalRotation.h"
#include "Sources/Features/Camera/Views/MainCameraBehaviour.h"
#include "Sources/Features/Enemies/EnemyTypes.h"
#include "Sources/Features/Enemies/Processors/AddEnemyComponent.h"
#include "Sources/Features/Follow/Views/SimpleFollower.h"
#include "Sources/Features/GameMode/Views/GameModeCanvasGroup.h"
#include "Sources/Features/GameState/Config/GameStateConfig.h"
#include "Sources/Features/HiddenObjects/HiddenObjectTypes.h"
#include "Sources/Features/HiddenObjects/Views/HiddenObjectViews.h"
#include "Sources/Features/Input/Configs/InputConfig.h"
#include "Sources/Features/Input/Views/ActionButton.h"
#include "Sources/Features/Input/Views/CoreInputDetector.h"
#include "Sources/Features/Input/Views/JoystickDefaultPosition.h"
#include "Sources/Features/Input/Views/JoystickView.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Levels/Views/LevelButtons.h"
#include "Sources/Features/Levels/Views/LevelEnablers.h"
#include "Sources/Features/Levels/Views/LevelInfoWindow.h"
#include "Sources/Features/Levels/Views/LevelLabels.h"
#include "Sources/Features/Levels/Views/LevelProgressViews.h"
#include "Sources/Features/Levels/Views/StarsViews.h"
#include "Sources/Features/Merging/Processors/AddMergeWindowComponent.h"
#include "Sources/Features/Merging/Views/MergeViews.h"
#include "Sources/Features/Merging/Views/UnitMergeBehaviour.h"
#include "Sources/Features/ObjectPool/Configs/PrewarmConfig.h"
#include "Sources/Features/ObjectPool/Views/GameplayObjectPoolRootScene.h"
#include "Sources/Features/ObjectPool/Views/PersistentObjectPoolContainer.h"
#include "Sources/Features/Onboarding/OnboardingComponentRegistration.h"
#include "Sources/Features/Perks/PerkConfig.h"
#include "Sources/Features/Physics/PhysicsTypesRegistration.h"
#include "Sources/Features/Quality/QualityGameTypes.h"
#include "Sources/Features/Resources/ResourceConfig.h"
#include "Sources/Features/SagaMap/Collectables/LevelDependentCollectables.h"
#include "Sources/Features/SagaMap/SagaMapTypesRegistration.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"
#include "Sources/Features/SceneObjectEntity/Views/SceneObjectEntityExtender.h"
#include "Sources/Features/Ship/Config/ShipConfig.h"
#include "Sources/Features/Shop/ItemConfig.h"
#include "Sources/Features/Shop/Processors/AddShopOffersComponent.h"
#include "Sources/Features/Shop/Views/ShopButtons.h"
#include "Sources/Features/Shop/Views/ShopChoiceScreenView.h"
#include "Sources/Features/Signals/ParamSignal.h"
#include "Sources/Features/SmartReferences/SmartReference.h"
#include "Sources/Features/Ui/Config/UiConfig.h"
#include "Sources/Features/Ui/Loading/Views/LoadingTransitionEffectWidget.h"
#include "Sources/Features/Ui/MainMenuTypes.h"
#include "Sources/Features/Ui/UiComponentRegistration.h"
#include "Sources/Features/Units/Nicknames/NicknameTypes.h"
#include "Sources/Features/Units/Nicknames/NicknameViews.h"
#include "Sources/Features/Units/Processors/UnitProcessors.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Sources/Features/Units/Views/CaptainViews.h"
#include "Sources/Features/Units/Views/CrewButtons.h"
#include "Sources/Features/UnlockableFeatures/UnlockableFeatureTypes.h"
#include "Sources/Features/UnlockableFeatures/Views/UnlockableFeatureViews.h"
#include "Sources/Features/Upgrades/Config/SimpleUpgradesConfig.h"
#include "Sources/Utils/Vfx/TextMeshVfxConfig.h"
#include "_OstrelCommon/Scripts/ABTests/ABTestConfigMap.h"
#include "_OstrelCommon/Scripts/ABTests/ABTestInstaller.h"
#include "_OstrelCommon/Scripts/Localization/LocalizationInstaller.h"
#include "_OstrelCommon/Scripts/Localization/LocalizeLabel.h"
#include "_OstrelCommon/Scripts/Logger/LoggerParameters.h"
#include "_OstrelCommon/Scripts/Ui/UiTextLabel.h"

#include <stdexcept>

namespace Ostrel {

// The string is the name a type goes by in its table and is independent of the C++ name:
// engine::Camera is "Camera" and Common::LoggerParameters is "LoggerParameters", both without the
// namespace. Renaming a class therefore does not require a new string, while changing a string
// also changes the name that data has to use.
GameTypes::GameTypes() {
    // GameHost::Start loads this type before any other, as the settings must be applied before the
    // container is built.
    assets.Register<ProjectSettings>("ProjectSettings");
    // An installer, but registered as an asset: Start loads it from the asset database by the id
    // in the options and installs it into the project container itself. The installers table at
    // the end of this constructor serves the scene manager instead.
    assets.Register<PreBootInstaller>("PreBootInstaller");
    // RegisterConfig is for types that BindConfig has to accept; plain Register makes a type known
    // as an asset only. Choosing the wrong one shows up late, when an asset of that type is bound
    // and BindConfig throws, and not when it is registered.
    RegisterConfig<GameStateConfig>("GameStateConfig");
    RegisterConfig<InputConfig>("InputConfig");
    RegisterConfig<UiConfig>("UiConfig");
    // Marker assets: data names them by id and code compares them by identity.
    assets.Register<Signal>("Signal");
    assets.Register<ParamSignal>("ParamSignal");
    assets.Register<SmartReference>("SmartReference");
    // The gameplay and persistent prewarm settings are two types, so each has its own key in the
    // binder table. Binders are found by type, and two assets of one type would share a binder.
    RegisterConfig<GameplayPrewarmConfig>("GameplayPrewarmConfig");
    RegisterConfig<PersistentPrewarmConfig>("PersistentPrewarmConfig");
    RegisterConfig<AnalyticsConfig>("AnalyticsConfig");
    // Only the registry is a configuration. The zone lists, zones and levels after it are plain
    // assets, so passing a ZoneConfig to BindConfig throws.
    RegisterConfig<ZoneListRegistryConfig>("ZoneListRegistryConfig");
    assets.Register<ZoneList>("ZoneList");
    assets.Register<ZoneConfig>("ZoneConfig");
    assets.Register<SingularLevelConfig>("SingularLevelConfig");
    RegisterConfig<ResourcesRegistryConfig>("ResourcesRegistryConfig");
    // The suffix does not decide the kind of registration: ResourceConfig, PerkConfig and
    // ItemConfig are plain assets, while ShipConfig and AudioConfig can be bound.
    assets.Register<ResourceConfig>("ResourceConfig");
    RegisterConfig<UnlockableFeaturesConfig>("UnlockableFeaturesConfig");
    // The clip is data and goes in the asset table; the AudioSource component is registered
    // separately in the component table.
    assets.Register<engine::AudioClip>("AudioClip");
    RegisterConfig<AudioConfig>("AudioConfig");
    RegisterConfig<ShipConfig>("ShipConfig");
    assets.Register<PerkConfig>("PerkConfig");
    assets.Register<UnitPerkConfig>("UnitPerkConfig");
    assets.Register<ItemConfig>("ItemConfig");
    RegisterConfig<NicknameConfig>("NicknameConfig");
    RegisterConfig<BodyPartRegistryConfig>("BodyPartRegistryConfig");
    assets.Register<BodyPartConfig>("BodyPartConfig");
    RegisterConfig<AvatarConfig>("AvatarConfig");
    // The two nickname rules are plain assets, unlike NicknameConfig above, which can be bound.
    assets.Register<RandomFromListNicknameRuleConfig>("RandomFromListNicknameRuleConfig");
    assets.Register<RandomNumberNicknameRuleConfig>("RandomNumberNicknameRuleConfig");
    assets.Register<HiddenSoftCurrencyConfig>("HiddenSoftCurrencyConfig");
    assets.Register<HiddenHealPotionConfig>("HiddenHealPotionConfig");
    assets.Register<HiddenExplosionConfig>("HiddenExplosionConfig");
    // Names that differ by little are treated differently: UnitsConfig can be bound but UnitConfig
    // further down cannot, and EnemiesConfig and EnemyConfig form the same kind of pair. Check the
    // exact name before moving a type from one kind to the other.
    RegisterConfig<UnitsConfig>("UnitsConfig");
    RegisterConfig<CaptainConfig>("CaptainConfig");
    RegisterConfig<LayersConfig>("LayersConfig");
    RegisterConfig<SimpleUpgradesConfig>("SimpleUpgradesConfig");
    RegisterConfig<EnemiesConfig>("EnemiesConfig");
    RegisterConfig<LevelDependentCollectablesConfig>("LevelDependentCollectablesConfig");
    assets.Register<SimpleTextMeshVfxConfig>("SimpleTextMeshVfxConfig");
    assets.Register<CollectableType>("CollectableType");
    assets.Register<UnitConfig>("UnitConfig");
    assets.Register<UnitUpgradesConfig>("UnitUpgradesConfig");
    // Each concrete specialization has a line of its own, because the name selects one exact C++
    // type. A new kind needs its own line here before assets can use its name.
    assets.Register<EmptySpecializationConfig>("EmptySpecializationConfig");
    assets.Register<BardConfig>("BardConfig");
    assets.Register<BomberConfig>("BomberConfig");
    assets.Register<ChiefmateConfig>("ChiefmateConfig");
    assets.Register<CookConfig>("CookConfig");
    assets.Register<SharpshooterConfig>("SharpshooterConfig");
    assets.Register<EnemyConfig>("EnemyConfig");
    assets.Register<HarpoonerConfig>("HarpoonerConfig");
    assets.Register<KamikadzeConfig>("KamikadzeConfig");
    assets.Register<AlchemistConfig>("AlchemistConfig");
    assets.Register<BerserkerConfig>("BerserkerConfig");
    assets.Register<GameConfiguration>("GameConfiguration");
    assets.Register<ConfigVariant>("ConfigVariant");
    assets.Register<ABTestConfigMap>("ABTestConfigMap");
    // Like PreBootInstaller, this installer and LocalizationInstaller are registered as assets and
    // are absent from the installers table.
    assets.Register<Common::ABTestInstaller>("ABTestInstaller");
    assets.Register<Common::LocalizationStorage>("LocalizationStorage");
    assets.Register<Common::LocalizationInstaller>("LocalizationInstaller");

    // The arguments show what each engine helper can add: the render helper gets only the asset
    // table, the UI helper gets both, and the text and tween helpers get only components. Render
    // components such as Camera and SpriteRenderer therefore have their own lines below.
    engine::RegisterRenderTypes(assets);
    engine::RegisterUiTypes(components, assets);
    engine::RegisterTextTypes(components);
    engine::tween::RegisterTweenTypes(components);

    // From here on the names go to the component table, which GameHost gives to the scene manager
    // and also binds in the project container as the ComponentRegistry.
    components.Register<BootStrapper>("BootStrapper");
    components.Register<GameController>("GameController");
    components.Register<BootLoadingScreenView>("BootLoadingScreenView");
    components.Register<SceneObjectEntity>("SceneObjectEntity");
    components.Register<SceneObjectEntityExtender>("SceneObjectEntityExtender");
    RegisterPhysicsComponents(components);
    components.Register<SimpleFollower>("SimpleFollower");
    components.Register<GameplayObjectPoolRootScene>("GameplayObjectPoolRootScene");
    components.Register<PersistentObjectPoolContainer>("PersistentObjectPoolContainer");
    components.Register<GameModeCanvasGroup>("GameModeCanvasGroup");
    components.Register<Common::LoggerParameters>("LoggerParameters");
    components.Register<Common::LocalizeLabel>("LocalizeLabel");
    // Register returns an entry that Method extends with a member function under a string name.
    // That string is separate from the pointer: renaming the C++ function breaks the build here,
    // but a changed string goes unnoticed by the compiler.
    components.Register<Common::UiTextLabel>("UiTextLabel").Method("SetText", &Common::UiTextLabel::SetText);
    components.Register<AppVersionLabel>("AppVersionLabel");
    components.Register<ApplicationQuitProgressWidget>("ApplicationQuitProgressWidget");
    components.Register<ApplicationQuitButton>("ApplicationQuitButton");
    components.Register<engine::Camera>("Camera");
    components.Register<engine::VirtualCamera>("VirtualCamera");
    components.Register<engine::OrbitBody>("OrbitBody");
    components.Register<MainCameraBehaviour>("MainCameraBehaviour");
    components.Register<CameraManualOrbitalRotation>("CameraManualOrbitalRotation");
    components.Register<CameraBillboard>("CameraBillboard");
    components.Register<CoreInputDetector>("CoreInputDetector");
    components.Register<JoystickDefaultPosition>("JoystickDefaultPosition");
    components.Register<JoystickView>("JoystickView");
    components.Register<ActionButton>("ActionButton");
    // Adds the game's own UI components; the engine's UI types were added by
    // engine::RegisterUiTypes above.
    RegisterUiComponents(components);
    // This helper and the next receive the whole GameTypes object, so they are not limited to the
    // component table. Passing *this inside the constructor works because the tables are members
    // and were built before this body began.
    RegisterMainMenuTypes(*this);
    RegisterQualityTypes(*this);
    // These three helpers receive only the component table, so they cannot add assets or
    // configurations.
    RegisterSagaMapComponents(components);
    RegisterRunViewComponents(components);
    RegisterUpgradeViewComponents(components);
    components.Register<ContinueGameRequestButton>("ContinueGameRequestButton");
    components.Register<PlayButton>("PlayButton");
    components.Register<LoadNextLevelButton>("LoadNextLevelButton");
    components.Register<RestartLevelButton>("RestartLevelButton");
    components.Register<LevelLabel>("LevelLabel");
    components.Register<NextLevelLabel>("NextLevelLabel");
    components.Register<ZoneLabel>("ZoneLabel");
    components.Register<EnableOnLevel>("EnableOnLevel");
    components.Register<EnableOnZone>("EnableOnZone");
    components.Register<LevelProgressView>("LevelProgressView");
    components.Register<LevelWidgetView>("LevelWidgetView");
    components.Register<ZoneProgressBar>("ZoneProgressBar");
    // The window and its three elements are separate components, each with its own name.
    components.Register<LevelInfoWindow>("LevelInfoWindow");
    components.Register<LevelNumberLevelInfoWindowElement>("LevelNumberLevelInfoWindowElement");
    components.Register<StartButtonLevelInfoWindowElement>("StartButtonLevelInfoWindowElement");
    components.Register<StarsStatusLevelInfoWindowElement>("StarsStatusLevelInfoWindowElement");
    components.Register<StarsStatusWidget>("StarsStatusWidget");
    components.Register<StarWidget>("StarWidget");
    components.Register<LoadingTransitionEffectWidget>("LoadingTransitionEffectWidget");
    // The renderers live in the engine but are registered here, since the render helper above has
    // no access to the component table.
    components.Register<engine::TrailRenderer>("TrailRenderer");
    components.Register<engine::SpriteRenderer>("SpriteRenderer");
    components.Register<engine::LineRenderer>("LineRenderer");
    components.Register<engine::tween::TweenPath>("TweenPath");
    // The word Component is part of these class names and stays in the string, so data has to
    // write "AddUnitComponent" in full.
    components.Register<AddUnitComponent>("AddUnitComponent");
    components.Register<AddSpeciesComponent>("AddSpeciesComponent");
    components.Register<AddEnemyComponent>("AddEnemyComponent");
    components.Register<AddShopOffersComponent>("AddShopOffersComponent");
    components.Register<AddHiddenObjectComponent>("AddHiddenObjectComponent");
    components.Register<HiddenObjectView>("HiddenObjectView");
    components.Register<AddNicknameComponent>("AddNicknameComponent");
    components.Register<NicknameLabel>("NicknameLabel");
    components.Register<BodyPartsWrapper>("BodyPartsWrapper");
    components.Register<BuyRandomUnitButton>("BuyRandomUnitButton");
    components.Register<UltimateAttackButton>("UltimateAttackButton");
    components.Register<CaptainHealthBar>("CaptainHealthBar");
    components.Register<SpeciesCountLabel>("SpeciesCountLabel");
    components.Register<MergeButton>("MergeButton");
    components.Register<MergeWindow>("MergeWindow");
    components.Register<MergeUnitCard>("MergeUnitCard");
    components.Register<UnitMergeBehaviour>("UnitMergeBehaviour");
    components.Register<AddMergeWindowComponent>("AddMergeWindowComponent");
    components.Register<FeatureUnlockedPopup>("FeatureUnlockedPopup");
    components.Register<HideLockedFeatureView>("HideLockedFeatureView");
    components.Register<ShowLockedFeatureView>("ShowLockedFeatureView");
    // Method calls can be chained, so one entry carries both named functions.
    components.Register<UnlockedFeatureTooltip>("UnlockedFeatureTooltip")
        .Method("SwitchOpen", &UnlockedFeatureTooltip::SwitchOpen)
        .Method("UpdateValue", &UnlockedFeatureTooltip::UpdateValue);
    components.Register<ShopChoiceScreenView>("ShopChoiceScreenView");
    components.Register<ShopBuyButton>("ShopBuyButton");
    components.Register<SkipChoiceButton>("SkipChoiceButton");
    components.Register<ItemsRerollButton>("ItemsRerollButton");
    components.Register<ItemLevelPanel>("ItemLevelPanel");
    components.Register<engine::AudioSource>("AudioSource");
    // A service by name, but registered as a component like the views around it.
    components.Register<AudioPoolService>("AudioPoolService");
    components.Register<PoolableSound>("PoolableSound");
    components.Register<MusicController>("MusicController");
    components.Register<VolumeSlider>("VolumeSlider");
    components.Register<WindowBackgroundAudio>("WindowBackgroundAudio");
    components.Register<AudioFadeInBehaviour>("AudioFadeInBehaviour");
    components.Register<AudioFadeOutOnGameStateBehaviour>("AudioFadeOutOnGameStateBehaviour");
    RegisterOnboardingComponents(components);

    // The scene manager receives a pointer to this table, not a copy. GameHost declares its
    // GameTypes before its scene manager, so the table is destroyed after the manager that uses
    // it.
    installers.Register<BootInstaller>("BootInstaller");
    installers.Register<CoreInstaller>("CoreInstaller");
    RegisterCommonTypes();
}

// Binds an asset whose static type is only engine::Asset. The tables stay unchanged, as the method
// is const; what changes is the container.
void GameTypes::BindConfig(engine::DiContainer& container, engine::Asset& asset) const {
    // Applied to a reference to a polymorphic class, typeid gives the type of the actual object,
    // so a ShipConfig passed as engine::Asset is looked up as ShipConfig. The match is exact: a
    // class derived from a registered configuration is not found under its base.
    auto binder = _configBinders.find(typeid(asset));
    // An unknown type raises an error before the container is touched, and the message gives the
    // asset's id and type name so the faulty data can be found.
    if (binder == _configBinders.end())
        throw std::runtime_error("the configuration asset \"" + asset.id() + "\" of type " +
                                 asset.typeName() +
                                 " cannot be bound: its type is not registered as a configuration");
    // The binder takes the base reference; the lookup has already matched it to the asset's exact
    // type.
    binder->second(container, asset);
}

} // namespace Ostrel
