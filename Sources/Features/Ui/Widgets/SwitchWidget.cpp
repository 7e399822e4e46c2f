/*
 * Lets the player step through a list of text options with two buttons, and draws a row of dots
 * with one of them highlighted. The switch keeps its options and a current index; Setup replaces
 * both, while Select and Move change the index and wrap it round the ends. Each of these ends up
 * in UpdateLabel, which also runs when the language changes. The dots widget is separate: its
 * Setup sizes the row and its Select colours it.
 */
#include "Sources/Features/Ui/Widgets/SwitchWidget.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Ui/Image.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "_OstrelCommon/Scripts/Localization/LocalizationService.h"
#include "_OstrelCommon/Scripts/Ui/UiTextLabel.h"

namespace Ostrel {

void SwitchWidget::DescribeFields(engine::FieldTable<SwitchWidget>& fields) {
    fields.Add("prevButton", &SwitchWidget::prevButton, "Moves to the previous option");
    fields.Add("nextButton", &SwitchWidget::nextButton, "Moves to the next option");
    fields.Add("label", &SwitchWidget::label, "Shows the current option");
    fields.Add("localizeLabel", &SwitchWidget::localizeLabel, "The options are localization keys");
}

void SwitchWidget::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Common::LocalizationService>());
}

void SwitchWidget::Init(Common::LocalizationService& localizationService) {
    _localizationService = &localizationService;
    _languageChange = localizationService.OnLanguageChange.Subscribe({this, &SwitchWidget::UpdateLabel});
    // An owner injected first may have set the options up already: keep them.
    UpdateLabel();
}

void SwitchWidget::Awake() {
    if (ButtonWrapper* button = prevButton.Get())
        button->onSubmit.Add(ActionWrapper::Action(this, &SwitchWidget::MovePrevious));
    if (ButtonWrapper* button = nextButton.Get())
        button->onSubmit.Add(ActionWrapper::Action(this, &SwitchWidget::MoveNext));
}

// Removal builds the same object and method pairs as Awake, so the two lists must be kept in step.
// The subscriptions refer to this widget and must not outlive it.
void SwitchWidget::OnDestroy() {
    _languageChange.Unsubscribe();
    if (ButtonWrapper* button = prevButton.Get())
        button->onSubmit.Remove(ActionWrapper::Action(this, &SwitchWidget::MovePrevious));
    if (ButtonWrapper* button = nextButton.Get())
        button->onSubmit.Remove(ActionWrapper::Action(this, &SwitchWidget::MoveNext));
}

// An index outside the options gives an empty string, which blanks the label.
std::string SwitchWidget::Current() const {
    if (_current < 0 || _current >= static_cast<int>(_options.size()))
        return {};
    return _options[static_cast<std::size_t>(_current)];
}

bool SwitchWidget::HasOptions() {
    if (!_options.empty())
        return true;
    // Reported once per widget, so repeated presses do not flood the log.
    if (!_reportedNoOptions) {
        _reportedNoOptions = true;
        runtime().log().Error(kLogSource, "'{}' has no options to switch between; it stays blank",
                              gameObject().name());
    }
    return false;
}

// The index is stored as given, without wrapping. Listeners of onSetup run after the new options
// are in place but before the label is refreshed.
void SwitchWidget::Setup(std::vector<std::string> options, int current) {
    _options = std::move(options);
    _current = current;
    onSetup.Invoke(current);
    UpdateLabel();
}

void SwitchWidget::Select(int index, bool /*invokeOnChange*/) {
    if (!HasOptions())
        return;
    _current = ClampIndex(index);
    UpdateLabel();
}

void SwitchWidget::Move(int delta) {
    if (!HasOptions())
        return;
    _current = ClampIndex(_current + delta);
    UpdateLabel();
    // Raised last, so listeners find the index and the label already up to date.
    onChange.Invoke(_current);
}

// Wraps rather than clamps. With 4 options, 4 becomes 0, and -1 becomes 3: the remainder is -1,
// and adding 4 makes it positive.
int SwitchWidget::ClampIndex(int index) const {
    const int count = static_cast<int>(_options.size());
    if (count == 0)
        return 0;
    return ((index % count) + count) % count;
}

void SwitchWidget::UpdateLabel() {
    Common::UiTextLabel* text = label.Get();
    if (text == nullptr)
        return;
    const std::string current = Current();
    // Until the service arrives the raw option is shown; Init then refreshes it. An empty option
    // is not looked up as a key.
    if (localizeLabel && _localizationService != nullptr && !current.empty())
        text->SetText(_localizationService->GetLocalizedText(current));
    else
        text->SetText(current);
}

void ListDotsWidget::DescribeFields(engine::FieldTable<ListDotsWidget>& fields) {
    fields.Add("activeColor", &ListDotsWidget::activeColor, "Colour of the current dot");
    fields.Add("inactiveColor", &ListDotsWidget::inactiveColor, "Colour of the other dots");
    // The field is called "template" in the data, but that word is reserved in C++, hence the
    // member's different name.
    fields.Add("template", &ListDotsWidget::dotTemplate,
               "The dot copied for each option; a child of the widget");
}

// Grows the row to the requested number and hides any surplus, so dots are reused between calls.
void ListDotsWidget::Setup(int numberOfElements) {
    engine::Image* original = dotTemplate.Get();
    if (original != nullptr) {
        while (static_cast<int>(_dots.size()) < numberOfElements) {
            engine::GameObject& copy = runtime().Instantiate(original->gameObject(), &transform());
            // The template is hidden at the end of Setup, so copies made by a later call may start
            // inactive.
            copy.SetActive(true);
            // A slot is added even if the copy has no image, which keeps the loop finite; later
            // passes skip such slots.
            _dots.emplace_back(copy.GetComponent<engine::Image>());
        }
    } else if (static_cast<int>(_dots.size()) < numberOfElements) {
        runtime().log().Error("ListDotsWidget", "'{}' has no dot template to copy", gameObject().name());
    }
    for (std::size_t i = 0; i < _dots.size(); ++i)
        if (engine::Image* dot = _dots[i].Get())
            dot->gameObject().SetActive(static_cast<int>(i) < numberOfElements);
    if (original != nullptr)
        original->gameObject().SetActive(false);
}

void ListDotsWidget::Select(int index) {
    // A negative index highlights the first dot, while one past the end highlights none.
    if (index < 0)
        index = 0;
    for (std::size_t i = 0; i < _dots.size(); ++i)
        if (engine::Image* dot = _dots[i].Get())
            dot->color = static_cast<int>(i) == index ? activeColor : inactiveColor;
}

// Returns null outside the row; a dot inside it may currently be hidden.
engine::Image* ListDotsWidget::Dot(int index) const {
    if (index < 0 || index >= static_cast<int>(_dots.size()))
        return nullptr;
    return _dots[static_cast<std::size_t>(index)].Get();
}

} // namespace Ostrel
