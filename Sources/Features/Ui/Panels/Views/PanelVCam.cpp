/*
 * Eases the x of a virtual camera's follow and aim offsets toward values proportional to the
 * scroll distance from its panel. The panel is looked up once both Init and Start have run, in
 * either order, and _isReady then lets Update work each frame.
 */
#include "Sources/Features/Ui/Panels/Views/PanelVCam.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Render/VirtualCamera.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/SmartReferences/SmartReference.h"
#include "Sources/Generated/ContextsExtensions.h"

#include <cstdlib>

namespace Ostrel {

void PanelVCam::DescribeFields(engine::FieldTable<PanelVCam>& fields) {
    fields.Add("panelRef", &PanelVCam::panelRef, "The panel whose scene this camera shows");
    fields.Add("followMaxOffset", &PanelVCam::followMaxOffset, "Follow offset x one panel away");
    fields.Add("trackMaxOffset", &PanelVCam::trackMaxOffset, "Aim offset x one panel away");
    fields.Add("lerpSpeed", &PanelVCam::lerpSpeed, "How fast the offsets follow, per second");
}

void PanelVCam::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void PanelVCam::Init(Contexts& contexts) {
    _contexts = &contexts;
    if (hasStarted())
        Start();
}

// Panels create their entities before ordinary start code runs, so one look-up suffices.
void PanelVCam::Start() {
    if (_contexts == nullptr)
        return;
    // An empty result is kept too: _isReady is still set, Panel returns null, and Update does not
    // search again.
    _panel = panelRef ? ContextsExtensions::GetEntityWithSmartReference(_contexts->ui(), panelRef) : nullptr;
    _panelCreationIndex = _panel != nullptr ? _panel->creationIndex() : -1;
    _isReady = true;
}

UiEntity* PanelVCam::Panel() const {
    if (_panel == nullptr || !_panel->isEnabled() || _panel->creationIndex() != _panelCreationIndex ||
        !_panel->hasIndex())
        return nullptr;
    return _panel;
}

void PanelVCam::Update() {
    if (!_isReady)
        return;
    UiContext& ui = _contexts->ui();
    UiEntity* current = ui.currentPanelEntity();
    UiEntity* panel = Panel();
    auto* camera = gameObject().GetComponent<engine::VirtualCamera>();
    if (!ui.hasPanelHorizontalScrollPosition() || current == nullptr || !current->hasIndex() ||
        panel == nullptr || camera == nullptr)
        return;
    const int own = panel->index().value;
    // Compares whole indices, not the scroll position: with panel 2 current, the cameras of panels
    // 1, 2 and 3 move.
    if (std::abs(current->index().value - own) > 1)
        return;
    // The distance is signed. At scroll position 2.5 the camera of panel 2 gets 0.5, so a
    // followMaxOffset of 5 aims for 2.5 and a trackMaxOffset of 8 for 4.
    const float d = ui.panelHorizontalScrollPosition().value - static_cast<float>(own);
    // The share of the remaining way covered this frame: speed 5 and 0.02 s give 0.1. The upper
    // limit of 1 keeps a long frame from overshooting the target.
    const float k = engine::math::Clamp(lerpSpeed * runtime().time().deltaTime(), 0.0f, 1.0f);
    camera->followOffset.x += (d * followMaxOffset - camera->followOffset.x) * k;
    camera->aimOffset.x += (d * trackMaxOffset - camera->aimOffset.x) * k;
}

} // namespace Ostrel
