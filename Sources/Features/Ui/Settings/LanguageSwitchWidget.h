#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"
#include "_OstrelCommon/Scripts/Localization/Language.h"

#include <vector>

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

namespace Common {
class LocalizationService;
}

class SwitchWidget;
class ListDotsWidget;

// The settings switch of the language: steps through the supported languages
// by their own names and makes the chosen one current (the service stores it).
class LanguageSwitchWidget final : public engine::Cloneable<LanguageSwitchWidget, engine::Behaviour>,
                                   public engine::IInjectable {
public:
    LanguageSwitchWidget() = default;
    LanguageSwitchWidget(const LanguageSwitchWidget& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , switchWidget(other.switchWidget)
        , dots(other.dots) {}
    LanguageSwitchWidget& operator=(const LanguageSwitchWidget&) = delete;

    engine::Ref<SwitchWidget> switchWidget;
    engine::Ref<ListDotsWidget> dots;

    void Inject(engine::InjectContext& context) override;
    void Init(Common::LocalizationService& localizationService,
              std::vector<Common::Language> supportedLanguages);
    void InitOptions();
    void OnLanguageChanged();
    void UpdateWidget();
    void OnSwitchSetup(int index);
    void OnSwitchChange(int index);
    // The first position of the language in the supported list; 0 when absent.
    int GetIndexOfLanguage(Common::Language language) const;

    static void DescribeFields(engine::FieldTable<LanguageSwitchWidget>& fields);

protected:
    void OnDestroy() override;

private:
    Common::LocalizationService* _localizationService = nullptr;
    std::vector<Common::Language> _supportedLanguages;
    Common::BetterEventSubscription<> _languageChange;
};

} // namespace Ostrel
