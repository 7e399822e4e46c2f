#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Input/PointerEventData.h"
#include "Sources/Features/Ui/Buttons/ActionWrapper.h"
#include "Sources/Features/Ui/UiObjectEntity/IUiObjectEntity.h"
#include "Sources/Generated/Events/Interfaces/ISelectedButtonListener.h"
#include "Sources/Generated/Events/Interfaces/ISelectedButtonRemovedListener.h"

class UiEntity;

namespace Ostrel {

class HoldButtonWrapper;

// A clickable element. A click runs nothing at once: it leaves a submit
// request that the button feature handles in the next fixed step, running
// `onSubmit` when the button is interactable and `onNonInteractableSubmit`
// otherwise.
class ButtonWrapper : public engine::Cloneable<ButtonWrapper, engine::Behaviour>,
                      public IUiObjectEntity,
                      public IUiPostObjectEntityCreation,
                      public engine::IPointerClickHandler,
                      public ISelectedButtonListener,
                      public ISelectedButtonRemovedListener {
public:
    ButtonWrapper() = default;
    ButtonWrapper(const ButtonWrapper& other);
    ButtonWrapper& operator=(const ButtonWrapper&) = delete;

    // The entity's flag once it exists, the default state before.
    bool Interactable() const;
    void Interactable(bool value);

    void ForceSubmit() { CreateSubmitRequest(); }
    void RequestSelection() {}

    void OnPointerClick(const engine::PointerEventData& eventData) override;
    bool HasHoldInProgress() const;
    bool IsUserScrollingPanels() const;
    void CreateSubmitRequest();

    void OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) override;
    void InitSubmitCallbacks(UiObjectEntity& uoe);
    void OnPostEntityCreation(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnEntityDestroyed(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnSelectedButton(UiEntity* entity) override;
    void OnSelectedButtonRemoved(UiEntity* entity) override;

    // The bound entity while it is still this button's.
    UiEntity* entity() const;

    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeFields(engine::FieldTable<ButtonWrapper>& fields);

    ActionWrapper onSubmit;
    ActionWrapper onNonInteractableSubmit;
    Common::BetterEvent<> onSelected{10};
    Common::BetterEvent<> onUnselected{10};

protected:
    void Awake() override;

private:
    bool _interactableDefaultState = true;
    Contexts* _contexts = nullptr;
    UiEntity* _entity = nullptr;
    int _entityCreationIndex = -1;
    engine::Ref<HoldButtonWrapper> _holdButtonWrapper;
};

} // namespace Ostrel
