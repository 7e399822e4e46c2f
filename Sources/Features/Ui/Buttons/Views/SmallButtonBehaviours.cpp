/*
 * Holds three small button helpers. Two only set a flag on their entity when it is created and
 * leave the reaction to other code; the third hooks Open to the ButtonWrapper beside it once the
 * link opener is injected, and unhooks it when destroyed.
 */
#include "Sources/Features/Ui/Buttons/Views/SmallButtonBehaviours.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/UrlOpener.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"

namespace Ostrel {

void AutoSubmitOnSelection::OnEntityCreated(Contexts& /*contexts*/, UiObjectEntity& uoe) {
    // ButtonAutoSubmitSystem tests this flag when the button becomes selected.
    uoe.entity()->isAutoSubmit(true);
}

void DefaultSelection::OnEntityCreated(Contexts& /*contexts*/, UiObjectEntity& uoe) {
    uoe.entity()->isDefaultSelection(true);
}

void OpenUrlButton::DescribeFields(engine::FieldTable<OpenUrlButton>& fields) {
    fields.Add("url", &OpenUrlButton::url, "The web link (http or https) the button opens");
}

void OpenUrlButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<engine::UrlOpener>());
}

void OpenUrlButton::Init(engine::UrlOpener& opener) {
    _opener = &opener;
    // A second Init swaps the opener but must not add the action again, or one submit would open
    // the link twice. If no wrapper was found, the reference stays empty and a later Init looks
    // again.
    if (_button)
        return;
    auto* button = gameObject().GetComponent<ButtonWrapper>();
    if (button == nullptr) {
        runtime().log().Warning(kLogSource, "'{}' has no ButtonWrapper; its link cannot be opened",
                                gameObject().name());
        return;
    }
    _button = engine::Ref<ButtonWrapper>(*button);
    button->onSubmit.Add(ActionWrapper::Action(this, &OpenUrlButton::Open));
}

void OpenUrlButton::OnDestroy() {
    // Reads null if the wrapper went first; then no action is left to remove.
    if (ButtonWrapper* button = _button.Get())
        button->onSubmit.Remove(ActionWrapper::Action(this, &OpenUrlButton::Open));
    _button = nullptr;
}

void OpenUrlButton::Open() {
    // The opener refuses and logs anything that is not a plain web link.
    if (_opener != nullptr)
        _opener->Open(url);
}

} // namespace Ostrel
