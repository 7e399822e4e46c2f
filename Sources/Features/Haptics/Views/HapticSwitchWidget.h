/*
 * A scene component that binds a switch widget and a row of dots to the haptic flag in the meta
 * context. Inject hands over the contexts, Init hooks up both sides, and OnDestroy undoes it.
 */
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyHapticEnabledListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyHapticEnabledRemovedListener.h"

class Contexts;
class MetaEntity;

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

class SwitchWidget;
class ListDotsWidget;

// The settings switch of the vibrations: "OFF" or "ON".
class HapticSwitchWidget final : public engine::Cloneable<HapticSwitchWidget, engine::Behaviour>,
                                 public engine::IInjectable,
                                 public IAnyHapticEnabledListener,
                                 public IAnyHapticEnabledRemovedListener {
public:
    HapticSwitchWidget() = default;
    // Copies only the two authored references. _contexts stays null and _listener empty, so a
    // clone has no hooks until its own Init.
    HapticSwitchWidget(const HapticSwitchWidget& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IAnyHapticEnabledListener(other)
        , IAnyHapticEnabledRemovedListener(other)
        , switchWidget(other.switchWidget)
        , dots(other.dots) {}
    HapticSwitchWidget& operator=(const HapticSwitchWidget&) = delete;

    // Either reference may be unset; the code tests each before use, and the switch works without
    // dots.
    engine::Ref<SwitchWidget> switchWidget;
    engine::Ref<ListDotsWidget> dots;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);
    void OnSwitchSetup(int index);
    void UpdateWidget();
    void OnSwitchChange(int index);
    void OnAnyHapticEnabled(MetaEntity* entity) override;
    void OnAnyHapticEnabledRemoved(MetaEntity* entity) override;

    static void DescribeFields(engine::FieldTable<HapticSwitchWidget>& fields);

protected:
    void OnDestroy() override;

private:
    // Gives 0 before Init as well as when haptics are off.
    int StateIndex() const;
    void Unhook();

    // Not owned; null until Init.
    Contexts* _contexts = nullptr;
    ListenerEntity<MetaEntity> _listener;
};

} // namespace Ostrel
