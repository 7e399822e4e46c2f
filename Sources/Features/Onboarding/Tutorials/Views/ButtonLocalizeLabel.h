// A tutorial label that joins localised codes and quoted literals and puts
// the glyph of a controller button where the text says "{0}".
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Text/TextStyle.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class TextLabel;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

namespace Common {
class LocalizationService;
}

// `code` split at "+": each trimmed piece is a literal when it holds a double
// quote (the quotes at its ends dropped), else a code looked up by `localize`;
// the pieces joined, with every "{0}" replaced by `argument`. Other braces
// stay as written, so a stray brace in a translation cannot break the label.
std::string ComposeButtonLabel(std::string_view code,
                               const std::function<std::string(std::string_view)>& localize,
                               std::string_view argument);

// A left alignment's right-to-left counterpart; other alignments unchanged.
engine::TextAlignment RightToLeftAlignment(engine::TextAlignment alignment);

class ButtonLocalizeLabel final : public engine::Cloneable<ButtonLocalizeLabel, engine::Behaviour>,
                                  public engine::IInjectable {
public:
    enum class Button { X = 0, Y = 1, A = 2, B = 3, Menu = 4, LMB = 5, TVPLAYPAUSE = 6 };

    ButtonLocalizeLabel() = default;
    ButtonLocalizeLabel(const ButtonLocalizeLabel& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , button(other.button) {}

    void Inject(engine::InjectContext& context) override;
    void Init(Common::LocalizationService& localization) { _localization = &localization; }
    void Apply();
    static std::string_view ButtonName(Button button);
    static void DescribeFields(engine::FieldTable<ButtonLocalizeLabel>& fields);

    Button button = Button::X;

protected:
    void Start() override;
    void OnDestroy() override { _languageChange.Unsubscribe(); }

private:
    Common::LocalizationService* _localization = nullptr;
    engine::Ref<engine::TextLabel> _label;
    engine::TextAlignment _alignment = engine::TextAlignment::TopLeft;
    std::string _code;
    Common::BetterEventSubscription<> _languageChange;
};

inline constexpr std::pair<std::string_view, ButtonLocalizeLabel::Button> kButtonLocalizeLabelButtons[] = {
    {"X", ButtonLocalizeLabel::Button::X},
    {"Y", ButtonLocalizeLabel::Button::Y},
    {"A", ButtonLocalizeLabel::Button::A},
    {"B", ButtonLocalizeLabel::Button::B},
    {"Menu", ButtonLocalizeLabel::Button::Menu},
    {"LMB", ButtonLocalizeLabel::Button::LMB},
    {"TVPLAYPAUSE", ButtonLocalizeLabel::Button::TVPLAYPAUSE},
};
constexpr const auto& EnumEntries(ButtonLocalizeLabel::Button) {
    return kButtonLocalizeLabelButtons;
}

} // namespace Ostrel
