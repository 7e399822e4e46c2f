#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Di/Installer.h"
#include "_OstrelCommon/Scripts/Localization/Language.h"
#include "_OstrelCommon/Scripts/Localization/LocalizationStorage.h"

#include <vector>

namespace Ostrel::Common {

// The language the installer names as the default, bound for injection.
struct DefaultLanguage {
    Language value = Language::en_US;
};

// Binds the supported languages, the default language, LocalizationService
// (one, made when first needed) and the text table. Needs the device store,
// the system locale and the runtime bound above.
class LocalizationInstaller : public engine::Asset, public engine::Installer {
public:
    static constexpr std::string_view kLogSource = "LocalizationInstaller";

    std::vector<Language> supportedLanguages;
    Language defaultLanguage = Language::en_US;
    engine::AssetRef<LocalizationStorage> localizationStorage;

    static void DescribeFields(engine::FieldTable<LocalizationInstaller>& fields) {
        fields.Add("supportedLanguages", &LocalizationInstaller::supportedLanguages);
        fields.Add("defaultLanguage", &LocalizationInstaller::defaultLanguage);
        fields.Add("localizationStorage", &LocalizationInstaller::localizationStorage);
    }

    // A default of None leaves every text empty until the player picks a
    // language: it is logged as a warning. A missing table is an error.
    void InstallBindings(engine::DiContainer& container) override;

private:
    DefaultLanguage _default;
};

} // namespace Ostrel::Common
