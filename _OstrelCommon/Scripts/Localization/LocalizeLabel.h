#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"
#include "_OstrelCommon/Scripts/Restart/IGameRestartListener.h"
#include "_OstrelCommon/Scripts/Ui/ITextLabel.h"

#include <string>
#include <string_view>

namespace Ostrel::Common {

class LocalizationService;

// Keeps the label on its object localized: the code string is split at plus
// signs, each part trimmed; a part holding a double quote is a literal (its
// outer quotes dropped), any other a code. With an empty code string the
// label's own text is taken as the code string. Rich labels also follow the
// language's direction: under Arabic their alignment is mirrored and they
// read right to left.
class LocalizeLabel : public engine::Cloneable<LocalizeLabel, engine::Behaviour>,
                      public engine::IInjectable,
                      public IGameRestartListener {
public:
    // NOLINTNEXTLINE(readability-identifier-naming): the field name the scene data uses
    std::string _localizeCode;

    static void DescribeFields(engine::FieldTable<LocalizeLabel>& fields);

    LocalizeLabel() = default;
    LocalizeLabel(const LocalizeLabel& other);

    void Inject(engine::InjectContext& context) override;
    void Init(LocalizationService& localization);

    // Sets the code string; re-localizes at once once injected, else at start.
    void SetLocalizedText(std::string code);
    // The text of the code string.
    std::string GetLocalizedText() const;
    void ChangeText();
    void OnGameRestart() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    ITextLabel* FindLabel(ITextLabel::Kind kind) const;
    void UpdateAlignment();

    LocalizationService* _localization = nullptr;
    BetterEventSubscription<> _languageChange;
    bool _hasRich3D = false;
    bool _hasRichUi = false;
    ITextLabel* _richLabel = nullptr;
    ITextLabel* _plainLabel = nullptr;
    TextAlignment _defaultAlignment = TextAlignment::TopLeft;
};

// The alignment a right-to-left language shows: left and right swapped.
TextAlignment MirrorAlignment(TextAlignment alignment);

} // namespace Ostrel::Common
