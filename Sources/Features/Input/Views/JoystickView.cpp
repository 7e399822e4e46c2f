/*
 * Reads the joystick state once per late update and applies it to the canvas group, the ring and
 * the knob, without writing anything back to that state. Init stores the services and measures the
 * knob against the ring, and the connection then follows the enabled state. Each of the three
 * scene references may be empty, in which case just its part of the drawing is skipped. Sizes are
 * set in canvas units, positions in screen pixels.
 */
#include "Sources/Features/Input/Views/JoystickView.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Device/Screen.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/UpdateService.h"
#include "Sources/Features/Input/Configs/InputConfig.h"
#include "Sources/Features/Ui/Config/UiConfig.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Ostrel {
namespace {

// An offset no longer than this counts as centred, which keeps the division by its length away
// from zero.
constexpr float kSmallestDeflection = 1e-5f;

void PlaceAt(engine::RectTransform& rect, glm::vec2 screenPosition) {
    rect.transform().SetPosition(glm::vec3(screenPosition, 0.0f));
}

} // namespace

void JoystickView::DescribeFields(engine::FieldTable<JoystickView>& fields) {
    fields.Add("canvasGroup", &JoystickView::canvasGroup, "Shows and hides the whole joystick");
    fields.Add("handle", &JoystickView::handle, "The knob under the finger");
    fields.Add("background", &JoystickView::background, "The ring around the knob");
}

// A further scene reference has to be added here as well as in DescribeFields and the copy
// constructor, or a copy would lose it or miss its remapping.
void JoystickView::RemapReferences(const engine::CloneMap& map) {
    canvasGroup = map.Remap(canvasGroup);
    handle = map.Remap(handle);
    background = map.Remap(background);
}

void JoystickView::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<InputConfig>(), context.Resolve<UiConfig>(),
         context.Resolve<UpdateService>(), context.Resolve<engine::Screen>());
}

void JoystickView::Init(Contexts& contexts, InputConfig& inputConfig, UiConfig& uiConfig,
                        UpdateService& updateService, const engine::Screen& screen) {
    // Drops the connection to an earlier service, which Listen(true) would otherwise keep.
    Listen(false);
    _contexts = &contexts;
    _inputConfig = &inputConfig;
    _uiConfig = &uiConfig;
    _updateService = &updateService;
    _screen = &screen;
    // The handle's share of the background as laid out; a background of no
    // width gives none rather than a division by zero.
    _handleSizeModifier = 0.0f;
    if (engine::RectTransform* ring = background.Get(); ring != nullptr && handle) {
        // Read before UpdateSize overwrites the laid-out widths. A knob 60 wide in a ring 150 wide
        // gives 60 / 150 = 0.4.
        const float ringWidth = ring->rect().width;
        if (ringWidth != 0.0f)
            _handleSizeModifier = handle->rect().width / ringWidth;
    }
    if (isActiveAndEnabled())
        Listen(true);
}

// Enabling before Init has no effect because there is no service yet; Init makes up for it by
// checking the enabled state itself.
void JoystickView::Listen(bool on) {
    if (!on) {
        _lateUpdate.Disconnect();
        return;
    }
    if (_updateService != nullptr && !_lateUpdate.IsConnected())
        _lateUpdate = _updateService->Add(static_cast<ILateUpdateListener*>(this));
}

void JoystickView::OnEnable() {
    Listen(true);
}

void JoystickView::OnDisable() {
    Listen(false);
}

void JoystickView::OnDestroy() {
    Listen(false);
}

void JoystickView::OnLateUpdate(float /*dt*/) {
    if (_contexts == nullptr)
        return;
    InputContext& input = _contexts->input();
    // UpdatePosition dereferences the internal data without a test of its own, so it relies on
    // this one.
    if (!input.hasJoystick() || input.joystick().internalData == nullptr)
        return;
    // With no input data the density is 0: both elements shrink to size 0, and a limited knob
    // stays at the reference position.
    const float dpi = input.hasInputInternalData() && input.inputInternalData().value != nullptr
                          ? input.inputInternalData().value->dpi
                          : 0.0f;
    UpdateVisibility(input.joystick().internalData->inUse);
    UpdateSize(dpi);
    UpdatePosition(dpi);
}

void JoystickView::UpdateVisibility(bool inUse) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr)
        return;
    // Just the opacity changes here; a hidden joystick is still sized and placed.
    switch (_inputConfig->joystick.visibilityMode) {
    case Joystick::VisibilityMode::Hidden:
        group->alpha = 0.0f;
        break;
    case Joystick::VisibilityMode::VisibleAllTime:
        group->alpha = 1.0f;
        break;
    case Joystick::VisibilityMode::FadedWhenNotInUse:
        group->alpha = inUse ? 1.0f : kFadedAlpha;
        break;
    }
}

void JoystickView::UpdateSize(float dpi) {
    // Size times dpi gives pixels, and the last factor turns them into canvas units: size 0.5 at
    // 320 dpi is 160 pixels, and with a factor of 0.5 that makes 80.
    const float size = _inputConfig->joystick.size * dpi * _uiConfig->ScreenToCanvas(*_screen);
    if (engine::RectTransform* ring = background.Get()) {
        // The ring is larger by the knob's share: a knob of 80 with a modifier of 0.4 gets a ring
        // of 80 * 1.4 = 112.
        const float ringSize = size * (1.0f + _handleSizeModifier);
        ring->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, ringSize);
        ring->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, ringSize);
    }
    if (engine::RectTransform* knob = handle.Get()) {
        knob->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, size);
        knob->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, size);
    }
}

void JoystickView::UpdatePosition(float dpi) {
    const JoystickInternalData& state = *_contexts->input().joystick().internalData;
    glm::vec2 handlePosition = state.referencePosition;
    if (state.inUse) {
        // In Free mode the knob goes wherever the finger is, with no limit on the distance.
        if (_inputConfig->joystick.detectionMode == Joystick::DetectionMode::Free) {
            handlePosition = state.currentPosition;
        } else {
            const glm::vec2 offset = state.currentPosition - state.referencePosition;
            const float length = glm::length(offset);
            // The knob keeps the finger's direction but goes no further than size times dpi. With
            // a limit of 160 and an offset of (300, 400), the length is 500, the direction (0.6,
            // 0.8) and the knob moves by (96, 128). The limit stays in pixels, without the canvas
            // factor, because PlaceAt sets world positions.
            if (length > kSmallestDeflection)
                handlePosition += offset / length * std::min(length, _inputConfig->joystick.size * dpi);
        }
    }
    if (engine::RectTransform* ring = background.Get())
        PlaceAt(*ring, state.referencePosition);
    if (engine::RectTransform* knob = handle.Get())
        PlaceAt(*knob, handlePosition);
}

} // namespace Ostrel
