/*
 * Declares the hold button: pointer handlers and frame updates drive a small state (holding,
 * submitted, pointer, time), while the entity callbacks bind and unbind the UI entity that
 * requests name. The state is private and changes only through those calls; other code listens to
 * the events or reads HoldProgress.
 */
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Input/PointerEventData.h"
#include "Sources/Features/Ui/Buttons/ActionWrapper.h"
#include "Sources/Features/Ui/UiObjectEntity/IUiObjectEntity.h"

class UiEntity;

namespace Ostrel {

// A press-and-hold button: a hold of one pointer that lasts `holdDuration`
// of scaled time leaves a hold-submit request, once per hold. Sits beside a
// ButtonWrapper, whose interactable flag it shares.
class HoldButtonWrapper : public engine::Cloneable<HoldButtonWrapper, engine::Behaviour>,
                          public IUiObjectEntity,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerExitHandler {
public:
    HoldButtonWrapper() = default;
    HoldButtonWrapper(const HoldButtonWrapper& other);
    HoldButtonWrapper& operator=(const HoldButtonWrapper&) = delete;

    float HoldProgress() const;
    bool IsHolding() const { return _isHolding; }
    // Skips the duration, the scroll check and the once-per-hold flag, and raises none of the hold
    // events.
    void ForceHoldSubmit() { CreateHoldSubmitRequest(); }

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnPointerExit(const engine::PointerEventData& eventData) override;
    void CheckPointerEvent(int pointerId);
    void StopHold();
    bool IsUserScrollingPanels() const;
    void CreateHoldSubmitRequest();

    void OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) override;
    void InitSubmitCallbacks(UiObjectEntity& uoe);
    void OnEntityDestroyed(Contexts& contexts, UiObjectEntity& uoe) override;

    UiEntity* entity() const;

    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeFields(engine::FieldTable<HoldButtonWrapper>& fields);

    // These three events belong to the component and are not copied to a clone, unlike the two
    // ActionWrappers below.
    Common::BetterEvent<> onHoldStarted{10};
    Common::BetterEvent<> onHoldStopped{10};
    Common::BetterEvent<float> onHoldProgress{10};
    ActionWrapper onHoldSubmit;
    ActionWrapper onNonInteractableHoldSubmit;
    float holdDuration = 1.0f;

protected:
    void Update() override;
    void LateUpdate() override;

private:
    bool _isHolding = false;
    // Blocks further progress reports and submits until the hold stops or a new press begins.
    bool _hasSubmitted = false;
    int _pointerId = 0;
    float _currentHoldDuration = 0.0f;
    // Stays set after the entity is destroyed, so it does not show whether an entity is bound;
    // entity() does.
    Contexts* _contexts = nullptr;
    UiEntity* _entity = nullptr;
    // Tells the bound entity from a later one in the same slot; -1 while none is bound.
    int _entityCreationIndex = -1;
};

} // namespace Ostrel
