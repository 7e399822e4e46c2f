/*
 * Keeps settings switches and the meta context in step, in both directions. A change of state
 * reaches a subclass's listener method, which calls UpdateWidget to move the switch and the dots;
 * a press reaches OnSwitchChange, which writes the state through ApplyIndex. Both directions
 * compare indexes first, so an update that changes nothing stops there and the two cannot chase
 * each other. The base class does the wiring, and the subclasses supply the options, the mapping
 * between state and index, and the subscriptions.
 */
#include "Sources/Features/Quality/Views/QualitySwitchWidgets.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Widgets/SwitchWidget.h"

namespace Ostrel {

// QualitySettingSwitch

void QualitySettingSwitch::DescribeFields(engine::FieldTable<QualitySettingSwitch>& fields) {
    fields.Add("switchWidget", &QualitySettingSwitch::switchWidget);
    fields.Add("dots", &QualitySettingSwitch::dots);
}

void QualitySettingSwitch::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void QualitySettingSwitch::Init(Contexts& contexts) {
    // Stored before anything is hooked, because UpdateWidget and OnSwitchChange do nothing while
    // it is null.
    _contexts = &contexts;
    Listen(_listener.Create(contexts.meta()));
    SwitchWidget* widget = switchWidget.Get();
    if (widget == nullptr)
        return;
    // Both callbacks are added before Setup, so that an onSetup raised by it reaches
    // OnSwitchSetup, which replaces the starting index 0 with the state's own.
    widget->onSetup.Add({this, &QualitySettingSwitch::OnSwitchSetup});
    widget->onChange.Add({this, &QualitySettingSwitch::OnSwitchChange});
    widget->Setup(Options(), 0);
}

void QualitySettingSwitch::OnDestroy() {
    Unhook();
    _listener.Destroy();
}

void QualitySettingSwitch::Unhook() {
    if (SwitchWidget* widget = switchWidget.Get()) {
        // The object and method pair has to match the one given to Add in Init for the callback to
        // be found.
        widget->onSetup.Remove({this, &QualitySettingSwitch::OnSwitchSetup});
        widget->onChange.Remove({this, &QualitySettingSwitch::OnSwitchChange});
    }
}

void QualitySettingSwitch::OnSwitchSetup(int /*index*/) {
    // One dot per option, so three for LOW, MEDIUM, HIGH. The row is optional, and the switch is
    // still updated without it.
    if (ListDotsWidget* row = dots.Get(); row != nullptr && switchWidget)
        row->Setup(static_cast<int>(switchWidget->Options().size()));
    UpdateWidget();
}

void QualitySettingSwitch::UpdateWidget() {
    SwitchWidget* widget = switchWidget.Get();
    if (widget == nullptr || _contexts == nullptr)
        return;
    const int index = StateIndex(*_contexts);
    if (index != widget->CurrentIndex())
        widget->Select(index, true);
    // Read back from the widget after Select, so the dots show what the switch shows. This also
    // runs when the index was already right, as a newly set up row still needs its selection.
    if (ListDotsWidget* row = dots.Get())
        row->Select(widget->CurrentIndex());
}

void QualitySettingSwitch::OnSwitchChange(int index) {
    // An index that already matches the state writes nothing. With a stored level of Unknown,
    // StateIndex gives 1, so choosing index 1 leaves Unknown in place instead of replacing it with
    // Medium.
    if (_contexts != nullptr && index != StateIndex(*_contexts))
        ApplyIndex(*_contexts, index);
}

// QualitySwitchWidget

void QualitySwitchWidget::DescribeFields(engine::FieldTable<QualitySwitchWidget>& fields) {
    fields.Inherit<QualitySettingSwitch>();
}

// The numbers are positions in Options(), so the order there and both mappings must change
// together. Low and High survive the round trip; Unknown goes to 1 and comes back as Medium.
int QualitySwitchWidget::LevelToInt(QualityLevel level) {
    switch (level) {
    case QualityLevel::Low:
        return 0;
    case QualityLevel::High:
        return 2;
    default:
        return 1;
    }
}

QualityLevel QualitySwitchWidget::IntToLevel(int index) {
    switch (index) {
    case 0:
        return QualityLevel::Low;
    case 2:
        return QualityLevel::High;
    default:
        return QualityLevel::Medium;
    }
}

int QualitySwitchWidget::StateIndex(Contexts& contexts) const {
    MetaContext& meta = contexts.meta();
    // With no level stored, Unknown stands in and the switch rests on index 1, MEDIUM.
    return LevelToInt(meta.hasQualityLevel() ? meta.qualityLevel().value : QualityLevel::Unknown);
}

void QualitySwitchWidget::ApplyIndex(Contexts& contexts, int index) {
    contexts.meta().ReplaceQualityLevel(IntToLevel(index));
}

void QualitySwitchWidget::Listen(MetaEntity& listener) {
    listener.AddAnyQualityLevelListener(static_cast<IAnyQualityLevelListener*>(this));
}

// The reported value is not used: UpdateWidget reads the state again through StateIndex, so each
// notification takes the same path.
void QualitySwitchWidget::OnAnyQualityLevel(MetaEntity* /*entity*/, QualityLevel /*value*/) {
    UpdateWidget();
}

// EnergySaveModeSwitchWidget

void EnergySaveModeSwitchWidget::DescribeFields(engine::FieldTable<EnergySaveModeSwitchWidget>& fields) {
    fields.Inherit<QualitySettingSwitch>();
}

int EnergySaveModeSwitchWidget::StateIndex(Contexts& contexts) const {
    return contexts.meta().isEnergySaveMode() ? 1 : 0;
}

void EnergySaveModeSwitchWidget::ApplyIndex(Contexts& contexts, int index) {
    contexts.meta().isEnergySaveMode(index == 1);
}

void EnergySaveModeSwitchWidget::Listen(MetaEntity& listener) {
    // The mode is a flag, so turning on and turning off arrive as separate events. Without the
    // second subscription the switch would stay on ON when the flag is cleared elsewhere.
    listener.AddAnyEnergySaveModeListener(static_cast<IAnyEnergySaveModeListener*>(this));
    listener.AddAnyEnergySaveModeRemovedListener(static_cast<IAnyEnergySaveModeRemovedListener*>(this));
}

void EnergySaveModeSwitchWidget::OnAnyEnergySaveMode(MetaEntity* /*entity*/) {
    UpdateWidget();
}

void EnergySaveModeSwitchWidget::OnAnyEnergySaveModeRemoved(MetaEntity* /*entity*/) {
    UpdateWidget();
}

// ProMotionModeSwitchWidget

void ProMotionModeSwitchWidget::DescribeFields(engine::FieldTable<ProMotionModeSwitchWidget>& fields) {
    fields.Inherit<QualitySettingSwitch>();
}

int ProMotionModeSwitchWidget::StateIndex(Contexts& contexts) const {
    return contexts.meta().isProMotionMode() ? 1 : 0;
}

void ProMotionModeSwitchWidget::ApplyIndex(Contexts& contexts, int index) {
    // Index 1 sets the flag and any other index clears it, the inverse of StateIndex for 0 and 1.
    contexts.meta().isProMotionMode(index == 1);
}

void ProMotionModeSwitchWidget::Listen(MetaEntity& listener) {
    // Both events are needed here too, one for the flag being set and one for its removal.
    listener.AddAnyProMotionModeListener(static_cast<IAnyProMotionModeListener*>(this));
    listener.AddAnyProMotionModeRemovedListener(static_cast<IAnyProMotionModeRemovedListener*>(this));
}

void ProMotionModeSwitchWidget::OnAnyProMotionMode(MetaEntity* /*entity*/) {
    UpdateWidget();
}

void ProMotionModeSwitchWidget::OnAnyProMotionModeRemoved(MetaEntity* /*entity*/) {
    UpdateWidget();
}

} // namespace Ostrel
