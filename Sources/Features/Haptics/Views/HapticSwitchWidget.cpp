/*
 * Keeps a two-option switch and the meta haptic flag in step, in both directions. A choice in the
 * widget goes through OnSwitchChange to the flag; a change of the flag comes back through the two
 * listener callbacks to UpdateWidget, which also moves the dots. StateIndex is the common
 * translation from flag to option index.
 */
#include "Sources/Features/Haptics/Views/HapticSwitchWidget.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Widgets/SwitchWidget.h"

#include <string>
#include <vector>

namespace Ostrel {

void HapticSwitchWidget::DescribeFields(engine::FieldTable<HapticSwitchWidget>& fields) {
    fields.Add("switchWidget", &HapticSwitchWidget::switchWidget);
    fields.Add("dots", &HapticSwitchWidget::dots);
}

void HapticSwitchWidget::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void HapticSwitchWidget::Init(Contexts& contexts) {
    // Set before the widget is touched, because the callbacks read the flag through it.
    _contexts = &contexts;
    MetaEntity& listener = _listener.Create(contexts.meta());
    listener.AddAnyHapticEnabledListener(static_cast<IAnyHapticEnabledListener*>(this));
    // The flag going off is a separate event from it coming on; without this second listener the
    // switch would miss it.
    listener.AddAnyHapticEnabledRemovedListener(static_cast<IAnyHapticEnabledRemovedListener*>(this));
    SwitchWidget* widget = switchWidget.Get();
    if (widget == nullptr)
        return;
    // Handlers are attached before Setup, so a notification raised during it reaches this class.
    widget->onSetup.Add({this, &HapticSwitchWidget::OnSwitchSetup});
    widget->onChange.Add({this, &HapticSwitchWidget::OnSwitchChange});
    // The order of the options fixes the indices: 0 is off and 1 is on, as StateIndex and
    // OnSwitchChange assume.
    widget->Setup({"OFF", "ON"}, 0);
}

void HapticSwitchWidget::OnDestroy() {
    Unhook();
    _listener.Destroy();
}

// Removes the same object and method pairs that Init added; does nothing if the widget is already
// gone.
void HapticSwitchWidget::Unhook() {
    if (SwitchWidget* widget = switchWidget.Get()) {
        widget->onSetup.Remove({this, &HapticSwitchWidget::OnSwitchSetup});
        widget->onChange.Remove({this, &HapticSwitchWidget::OnSwitchChange});
    }
}

int HapticSwitchWidget::StateIndex() const {
    return _contexts != nullptr && _contexts->meta().isHapticEnabled() ? 1 : 0;
}

void HapticSwitchWidget::OnSwitchSetup(int /*index*/) {
    // One dot per option, so two here.
    if (ListDotsWidget* row = dots.Get(); row != nullptr && switchWidget)
        row->Setup(static_cast<int>(switchWidget->Options().size()));
    UpdateWidget();
}

void HapticSwitchWidget::UpdateWidget() {
    SwitchWidget* widget = switchWidget.Get();
    if (widget == nullptr)
        return;
    const int index = StateIndex();
    // Selects only on a difference, which avoids a needless change when the widget already shows
    // the flag.
    if (index != widget->CurrentIndex())
        widget->Select(index, true);
    if (ListDotsWidget* row = dots.Get())
        row->Select(widget->CurrentIndex());
}

void HapticSwitchWidget::OnSwitchChange(int index) {
    // Writes only a real change, which ends the loop between widget and flag. Choosing 1 while the
    // flag is off sets it; the index then equals StateIndex, so an echo of the same choice does
    // nothing.
    if (_contexts != nullptr && index != StateIndex())
        _contexts->meta().isHapticEnabled(index == 1);
}

void HapticSwitchWidget::OnAnyHapticEnabled(MetaEntity* /*entity*/) {
    UpdateWidget();
}

void HapticSwitchWidget::OnAnyHapticEnabledRemoved(MetaEntity* /*entity*/) {
    UpdateWidget();
}

} // namespace Ostrel
