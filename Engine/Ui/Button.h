#pragma once

#include "Engine/Core/Signal.h"
#include "Engine/Scene/CallbackList.h"
#include "Engine/Ui/Selectable.h"

namespace engine {

// A control that reports clicks: the calls its data lists (`onClick` in
// scene data), then the code listeners of `onClick()`. A click of the left
// pointer counts while the button is active and interactable.
class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler {
public:
    Signal<>& onClick() { return onClick_; }
    const CallbackList& onClickCalls() const { return onClickCalls_; }
    CallbackList& onClickCalls() { return onClickCalls_; }

    // What a click does, also for code (a test, a keyboard shortcut).
    void Press();
    void OnPointerClick(const PointerEventData& eventData) override;

    void RemapReferences(const CloneMap& map) override;
    static void DescribeFields(FieldTable<Button>& fields);

private:
    Signal<> onClick_;
    CallbackList onClickCalls_;
};

// A control with an on and off state that flips on each click; its
// `graphic` (the check mark) shows only while on.
class Toggle : public Cloneable<Toggle, Selectable>, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // Sets the state and, when it changed, tells the data calls and the listeners.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Signal<bool>& onValueChanged() { return onValueChanged_; }
    CallbackList& onValueChangedCalls() { return onValueChangedCalls_; }

    void OnPointerClick(const PointerEventData& eventData) override;

    void RemapReferences(const CloneMap& map) override;
    static void DescribeFields(FieldTable<Toggle>& fields);

protected:
    void OnEnable() override;

private:
    void ShowGraphic() const;

    bool isOn_ = false;
    Signal<bool> onValueChanged_;
    CallbackList onValueChangedCalls_;
};

} // namespace engine
