// The types of the common library and of the developer tools that the
// game's data may name.
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Gui/GuiSkin.h"
#include "Sources/Core/GameTypes.h"
#include "Sources/Features/Debug/SelvicDebug.h"
#include "Sources/Features/Levels/Debug/DebugShowCameraViewDirection.h"
#include "_OstrelCommon/Scripts/CSV/CsvImporterSettings.h"
#include "_OstrelCommon/Scripts/CSV/ReferenceDeserializer.h"
#include "_OstrelCommon/Scripts/Items/Item.h"
#include "_OstrelCommon/Scripts/Managers/AsyncHelper.h"
#include "_OstrelCommon/Scripts/RuntimeConfigEditor/RuntimeConfigEditor.h"
#include "_OstrelCommon/Scripts/RuntimeConfigEditor/RuntimeConfigEditorInstaller.h"
#include "_OstrelCommon/Scripts/ScriptableFlag/ScriptableFlag.h"
#include "_OstrelCommon/Scripts/StateBehaviours/Util/StateBehaviours.h"
#include "_OstrelCommon/Scripts/Util/AssetGPULoader.h"
#include "_OstrelCommon/Scripts/Util/DevTools.h"
#include "_OstrelCommon/Scripts/Util/OpenURL.h"
#include "_OstrelCommon/Scripts/Util/PlatformEnable.h"
#include "_OstrelCommon/Scripts/Util/SpriteDictionary/SpriteDictionaryInstaller.h"
#include "_OstrelCommon/Scripts/Util/Timer.h"
#include "_OstrelCommon/Scripts/Util/WeightedRandom/WeightedRandomConfig.h"

namespace Ostrel {

// Fills the three registries that data is resolved through: state behaviours, assets and
// components. The string beside each type is the exact name that data must give: ContentCheck.cpp,
// for one, looks up a component's "type" with components.Find and reports a name that isn't there.
// Renaming a string here therefore breaks the scenes and templates that still use the old one.
void GameTypes::RegisterCommonTypes() {
    // The behaviours go in first, so the registry handed to AnimatorController::Register on the
    // next line already holds the common ones.
    Common::StateBehaviours::RegisterStateBehaviours(behaviours);
    engine::AnimatorController::Register(assets, behaviours);
    assets.Register<engine::gui::GuiSkin>("GuiSkin");
    assets.Register<Common::RuntimeConfigEditorInstaller>("RuntimeConfigEditorInstaller");
    assets.Register<Common::WeightedRandomConfig>("WeightedRandomConfig");
    assets.Register<Common::ScriptableFlag>("ScriptableFlag");
    RegisterConfig<Common::ActiveFlags>("ActiveFlags");
    assets.Register<Common::CsvImporterSettings>("CsvImporterSettings");
    assets.Register<Common::CSV::ReferenceDeserializer>("ReferenceDeserializer");
    // The item types are added by their own module, which gets the asset registry to fill, so a
    // new item type need not be listed here.
    Common::RegisterItemTypes(assets);
    assets.Register<Common::SpriteDictionary>("SpriteDictionary");
    assets.Register<Common::SpriteDictionaryInstaller>("SpriteDictionaryInstaller");

    // From here on the types are components, attached to objects in scenes and templates, and go
    // in a registry apart from the assets.
    components.Register<engine::Animator>("Animator");
    components.Register<Common::AsyncHelper>("AsyncHelper");
    components.Register<Common::Timer>("Timer");
    components.Register<Common::AssetGPULoader>("AssetGPULoader");
    components.Register<Common::OpenURL>("OpenURL");
    components.Register<Common::PlatformEnable>("PlatformEnable");
    components.Register<Common::FlagSwitcher>("FlagSwitcher");
    components.Register<Common::DevTools>("DevTools");
    components.Register<Common::InputMarkers>("InputMarkers");
    components.Register<Common::RuntimeConfigEditor>("RuntimeConfigEditor");
    // The debug components are registered without any build condition here, so data that names
    // them resolves in every build that runs this method.
    components.Register<SelvicDebug>("SelvicDebug");
    components.Register<DebugShowCameraViewDirection>("DebugShowCameraViewDirection");
}

} // namespace Ostrel
