/*
 * Keeps a switch widget, a row of dots and the localization service on the same language. Changes
 * flow both ways: a step of the switch sets the service's language, and a language change from
 * elsewhere moves the switch and the dots. Both directions translate through positions in the
 * supported list, and each compares before it writes, which keeps one change from echoing back and
 * forth. Init stores the service and the languages before it attaches handlers that rely on them.
 */
#include "Sources/Features/Ui/Settings/LanguageSwitchWidget.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Features/Ui/Widgets/SwitchWidget.h"
#include "_OstrelCommon/Scripts/Localization/LocalizationService.h"

#include <string>

namespace Ostrel {

void LanguageSwitchWidget::DescribeFields(engine::FieldTable<LanguageSwitchWidget>& fields) {
    fields.Add("switchWidget", &LanguageSwitchWidget::switchWidget);
    fields.Add("dots", &LanguageSwitchWidget::dots);
}

void LanguageSwitchWidget::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Common::LocalizationService>(), context.Resolve<std::vector<Common::Language>>());
}

void LanguageSwitchWidget::Init(Common::LocalizationService& localizationService,
                                std::vector<Common::Language> supportedLanguages) {
    _localizationService = &localizationService;
    _supportedLanguages = std::move(supportedLanguages);
    _languageChange =
        localizationService.OnLanguageChange.Subscribe({this, &LanguageSwitchWidget::OnLanguageChanged});
    // Handlers are attached before InitOptions fills the switch, so that events raised during its
    // setup reach this object.
    if (SwitchWidget* widget = switchWidget.Get()) {
        widget->onSetup.Add({this, &LanguageSwitchWidget::OnSwitchSetup});
        widget->onChange.Add({this, &LanguageSwitchWidget::OnSwitchChange});
    }
    InitOptions();
}

// The service and the switch may outlive this object, so its callbacks are withdrawn here. Remove
// is given the same object and method pairs that Init added.
void LanguageSwitchWidget::OnDestroy() {
    _languageChange.Unsubscribe();
    if (SwitchWidget* widget = switchWidget.Get()) {
        widget->onSetup.Remove({this, &LanguageSwitchWidget::OnSwitchSetup});
        widget->onChange.Remove({this, &LanguageSwitchWidget::OnSwitchChange});
    }
}

void LanguageSwitchWidget::InitOptions() {
    SwitchWidget* widget = switchWidget.Get();
    if (widget == nullptr)
        return;
    std::vector<std::string> options;
    options.reserve(_supportedLanguages.size());
    // Options are added in the order of the supported list, so an option's index is also its
    // language's index. The other methods depend on this; sorting or filtering here alone would
    // select the wrong language.
    for (Common::Language language : _supportedLanguages)
        options.emplace_back(Common::LocalizationService::GetLanguageText(language));
    widget->Setup(std::move(options), 0);
}

void LanguageSwitchWidget::OnLanguageChanged() {
    UpdateWidget();
}

void LanguageSwitchWidget::OnSwitchSetup(int /*index*/) {
    // The dots get their count before UpdateWidget marks one of them as selected.
    if (ListDotsWidget* row = dots.Get(); row != nullptr && switchWidget)
        row->Setup(static_cast<int>(switchWidget->Options().size()));
    UpdateWidget();
}

void LanguageSwitchWidget::UpdateWidget() {
    SwitchWidget* widget = switchWidget.Get();
    if (widget == nullptr || _localizationService == nullptr)
        return;
    const int index = GetIndexOfLanguage(_localizationService->CurrentLanguage());
    // Skipped when the switch already shows the language, as after a change made by the switch
    // itself.
    if (index != widget->CurrentIndex())
        widget->Select(index, true);
    // The index is read back from the switch, so the dots match what it shows, and they are
    // refreshed even when no selection was needed.
    if (ListDotsWidget* row = dots.Get())
        row->Select(widget->CurrentIndex());
}

void LanguageSwitchWidget::OnSwitchChange(int index) {
    // Guards the list access below: with three languages only 0 to 2 pass.
    if (_localizationService == nullptr || index < 0 || index >= static_cast<int>(_supportedLanguages.size()))
        return;
    if (index != GetIndexOfLanguage(_localizationService->CurrentLanguage()))
        _localizationService->CurrentLanguage(_supportedLanguages[static_cast<std::size_t>(index)]);
}

int LanguageSwitchWidget::GetIndexOfLanguage(Common::Language language) const {
    for (std::size_t i = 0; i < _supportedLanguages.size(); ++i)
        if (_supportedLanguages[i] == language)
            return static_cast<int>(i);
    return 0;
}

} // namespace Ostrel
