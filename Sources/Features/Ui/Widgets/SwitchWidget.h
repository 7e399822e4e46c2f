// The option switcher of the settings screens and its row of dots.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Image;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

namespace Common {
class LocalizationService;
class UiTextLabel;
} // namespace Common

class ButtonWrapper;

// A label between a previous and a next button stepping through option texts
// with wrap-around. Its owner fills the options and keeps it in step with
// the state it shows; the widget itself knows nothing of what they mean.
class SwitchWidget final : public engine::Cloneable<SwitchWidget, engine::Behaviour>,
                           public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "SwitchWidget";

    SwitchWidget() = default;
    SwitchWidget(const SwitchWidget& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , prevButton(other.prevButton)
        , nextButton(other.nextButton)
        , label(other.label)
        , localizeLabel(other.localizeLabel) {}
    SwitchWidget& operator=(const SwitchWidget&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Common::LocalizationService& localizationService);

    // Raised by Setup with the start index, before the label is written.
    Common::BetterEvent<int> onSetup{10};
    // Raised by Move with the new index.
    Common::BetterEvent<int> onChange{10};

    engine::Ref<ButtonWrapper> prevButton;
    engine::Ref<ButtonWrapper> nextButton;
    engine::Ref<Common::UiTextLabel> label;
    // The options are localization keys.
    bool localizeLabel = false;

    int CurrentIndex() const { return _current; }
    // The current option, or empty without options.
    std::string Current() const;
    const std::vector<std::string>& Options() const { return _options; }

    // The start index is taken as given, not wrapped.
    void Setup(std::vector<std::string> options, int current);
    // Never raises onChange, whatever invokeOnChange says.
    void Select(int index, bool invokeOnChange);
    void Move(int delta);
    int ClampIndex(int index) const;
    void UpdateLabel();

    static void DescribeFields(engine::FieldTable<SwitchWidget>& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void MovePrevious() { Move(-1); }
    void MoveNext() { Move(+1); }
    // Without options nothing moves: one error per widget says why.
    bool HasOptions();

    std::vector<std::string> _options;
    int _current = 0;
    bool _reportedNoOptions = false;
    Common::LocalizationService* _localizationService = nullptr;
    Common::BetterEventSubscription<> _languageChange;
};

// One dot per option of a switch, the current one highlighted. Dots are
// copies of the template child; they are never destroyed, only hidden.
class ListDotsWidget final : public engine::Cloneable<ListDotsWidget, engine::Behaviour> {
public:
    glm::vec4 activeColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 inactiveColor{0.0f, 0.0f, 0.0f, 0.6f};
    engine::Ref<engine::Image> dotTemplate;

    void Setup(int numberOfElements);
    // Below 0 counts as 0; at or past the dots made, none is highlighted.
    void Select(int index);
    int DotCount() const { return static_cast<int>(_dots.size()); }
    engine::Image* Dot(int index) const;

    static void DescribeFields(engine::FieldTable<ListDotsWidget>& fields);

private:
    std::vector<engine::Ref<engine::Image>> _dots;
};

} // namespace Ostrel
