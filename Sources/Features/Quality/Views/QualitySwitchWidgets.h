/*
 * Declares a base switch and three concrete ones for the quality level, energy-save mode and
 * ProMotion mode. The base owns the widget references, the listener entity and the order of setup,
 * and leaves four questions to its subclasses: which options to show, which index the state has,
 * how to write an index back, and which events to hear. A new setting needs those four overrides
 * plus listener methods that call UpdateWidget.
 */
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Quality/QualityTypes.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyEnergySaveModeListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyEnergySaveModeRemovedListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyProMotionModeListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyProMotionModeRemovedListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyQualityLevelListener.h"

#include <string>
#include <vector>

class Contexts;
class MetaEntity;

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

// Declared only, which is enough for the references below; the code that calls into the widgets
// includes their full definitions.
class SwitchWidget;
class ListDotsWidget;

// A settings switch bound to one piece of the quality state: the switch
// shows the state's index, and a press that picks another index changes
// the state. Its listener entity and its switch callbacks end with it.
class QualitySettingSwitch : public engine::Behaviour, public engine::IInjectable {
public:
    QualitySettingSwitch() = default;
    // Copies the scene references but neither the contexts nor the listener entity, so a copy
    // starts unbound and needs its own Init. Sharing the listener would tie the copy to the
    // original's subscription.
    QualitySettingSwitch(const QualitySettingSwitch& other)
        : Behaviour(other)
        , engine::IInjectable(other)
        , switchWidget(other.switchWidget)
        , dots(other.dots) {}
    QualitySettingSwitch& operator=(const QualitySettingSwitch&) = delete;

    // May be empty: the listener entity is still created, but no callbacks are hooked and updates
    // return early.
    engine::Ref<SwitchWidget> switchWidget;
    // Optional row of dots that mirrors the switch's index.
    engine::Ref<ListDotsWidget> dots;

    void Inject(engine::InjectContext& context) override;
    // Call it once per object, since it adds callbacks and creates the listener entity. It relies
    // on the pure virtual methods below, so this work could not be done in the base constructor.
    void Init(Contexts& contexts);
    void OnSwitchSetup(int index);
    void UpdateWidget();
    void OnSwitchChange(int index);

    static void DescribeFields(engine::FieldTable<QualitySettingSwitch>& fields);

protected:
    // Takes the callbacks off the switch and destroys the listener entity, as both hold on to this
    // object.
    void OnDestroy() override;

    // The position of a text in this list is the index used by StateIndex and ApplyIndex.
    virtual std::vector<std::string> Options() const = 0;
    // Must return a valid position in Options() for every state, a missing one included, because
    // UpdateWidget passes it to the switch unchecked.
    virtual int StateIndex(Contexts& contexts) const = 0;
    // Writes the state only; the switch and dots follow through the notification. Called just when
    // the index differs from StateIndex.
    virtual void ApplyIndex(Contexts& contexts, int index) = 0;
    // Receives the newly created listener entity, on which the subclass registers itself for each
    // event that can alter its StateIndex.
    virtual void Listen(MetaEntity& listener) = 0;

private:
    void Unhook();

    // Not owned; null until Init.
    Contexts* _contexts = nullptr;
    ListenerEntity<MetaEntity> _listener;
};

// "LOW", "MEDIUM", "HIGH" over the quality level.
class QualitySwitchWidget final : public engine::Cloneable<QualitySwitchWidget, QualitySettingSwitch>,
                                  public IAnyQualityLevelListener {
public:
    QualitySwitchWidget() = default;
    // The base copy brings over the widget references; this class has no fields of its own to add.
    QualitySwitchWidget(const QualitySwitchWidget& other)
        : Cloneable(other)
        , IAnyQualityLevelListener(other) {}
    QualitySwitchWidget& operator=(const QualitySwitchWidget&) = delete;

    // Low 0, High 2, every other value (a stored 7 as well) 1.
    static int LevelToInt(QualityLevel level);
    // 0 Low, 2 High, every other index Medium.
    static QualityLevel IntToLevel(int index);

    void OnAnyQualityLevel(MetaEntity* entity, QualityLevel value) override;
    static void DescribeFields(engine::FieldTable<QualitySwitchWidget>& fields);

protected:
    std::vector<std::string> Options() const override { return {"LOW", "MEDIUM", "HIGH"}; }
    int StateIndex(Contexts& contexts) const override;
    void ApplyIndex(Contexts& contexts, int index) override;
    void Listen(MetaEntity& listener) override;
};

// "OFF", "ON" over energy-save mode.
class EnergySaveModeSwitchWidget final
    : public engine::Cloneable<EnergySaveModeSwitchWidget, QualitySettingSwitch>,
      public IAnyEnergySaveModeListener,
      public IAnyEnergySaveModeRemovedListener {
public:
    EnergySaveModeSwitchWidget() = default;
    EnergySaveModeSwitchWidget(const EnergySaveModeSwitchWidget& other)
        : Cloneable(other)
        , IAnyEnergySaveModeListener(other)
        , IAnyEnergySaveModeRemovedListener(other) {}
    EnergySaveModeSwitchWidget& operator=(const EnergySaveModeSwitchWidget&) = delete;

    // Setting and clearing the flag arrive in separate methods, and both lead to UpdateWidget.
    void OnAnyEnergySaveMode(MetaEntity* entity) override;
    void OnAnyEnergySaveModeRemoved(MetaEntity* entity) override;
    static void DescribeFields(engine::FieldTable<EnergySaveModeSwitchWidget>& fields);

protected:
    // OFF has to stay first: StateIndex gives 0 for a cleared flag and 1 for a set one.
    std::vector<std::string> Options() const override { return {"OFF", "ON"}; }
    int StateIndex(Contexts& contexts) const override;
    void ApplyIndex(Contexts& contexts, int index) override;
    void Listen(MetaEntity& listener) override;
};

// "OFF", "ON" over 120 Hz mode.
class ProMotionModeSwitchWidget final
    : public engine::Cloneable<ProMotionModeSwitchWidget, QualitySettingSwitch>,
      public IAnyProMotionModeListener,
      public IAnyProMotionModeRemovedListener {
public:
    ProMotionModeSwitchWidget() = default;
    ProMotionModeSwitchWidget(const ProMotionModeSwitchWidget& other)
        : Cloneable(other)
        , IAnyProMotionModeListener(other)
        , IAnyProMotionModeRemovedListener(other) {}
    ProMotionModeSwitchWidget& operator=(const ProMotionModeSwitchWidget&) = delete;

    void OnAnyProMotionMode(MetaEntity* entity) override;
    void OnAnyProMotionModeRemoved(MetaEntity* entity) override;
    static void DescribeFields(engine::FieldTable<ProMotionModeSwitchWidget>& fields);

protected:
    // Same order as the energy-save switch, with index 1 standing for the set flag.
    std::vector<std::string> Options() const override { return {"OFF", "ON"}; }
    int StateIndex(Contexts& contexts) const override;
    void ApplyIndex(Contexts& contexts, int index) override;
    void Listen(MetaEntity& listener) override;
};

} // namespace Ostrel
