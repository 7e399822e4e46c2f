/*
 * Gathers small components and helpers that tie UI rectangles to windows, cameras and the screen.
 * Most of the components take what they need in Inject and then react: to a window opening or
 * closing, to a new main camera, or to the answer of a display checker. The static helpers keep no
 * state; they fit one rectangle to another, convert world points to local ones and look up
 * canvases through the parent chain.
 */
#include "Sources/Features/Ui/Layout/RectUtilities.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Screen.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/RectMask2D.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Windows/Window.h"

namespace Ostrel {

// RectMaskOptimizer

void RectMaskOptimizer::Inject(engine::InjectContext& /*context*/) {
    Init();
}

// Keeps the mask enabled only while the window around it is open, driven by the window's two
// events.
void RectMaskOptimizer::Init() {
    auto* mask = gameObject().GetComponent<engine::RectMask2D>();
    auto* window = gameObject().GetComponentInParent<Window>(true);
    // A set _window means the handlers are already registered, so a second call does not add them
    // twice.
    if (mask == nullptr || window == nullptr || _window)
        return;
    _mask = engine::Ref<engine::RectMask2D>(*mask);
    _window = engine::Ref<Window>(*window);
    window->opened.Add({this, &RectMaskOptimizer::WindowOpened});
    window->closed.Add({this, &RectMaskOptimizer::WindowClosed});
    // The window may have opened before the handlers were added, so its present state is copied
    // once. A window without an entity counts as closed, and IsOpened is then not called.
    mask->SetEnabled(window->entity() != nullptr && window->IsOpened());
}

// Removes the same object and method pairs that Init added; otherwise the window would go on
// calling a destroyed component.
void RectMaskOptimizer::OnDestroy() {
    if (Window* window = _window.Get()) {
        window->opened.Remove({this, &RectMaskOptimizer::WindowOpened});
        window->closed.Remove({this, &RectMaskOptimizer::WindowClosed});
    }
    _window = nullptr;
}

void RectMaskOptimizer::WindowOpened() {
    if (engine::RectMask2D* mask = _mask.Get())
        mask->SetEnabled(true);
}

void RectMaskOptimizer::WindowClosed() {
    if (engine::RectMask2D* mask = _mask.Get())
        mask->SetEnabled(false);
}

// CanvasAutoCamera

void CanvasAutoCamera::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

// Registers for main-camera changes, then hands over a camera that is already there, so the canvas
// does not have to wait for the next change.
void CanvasAutoCamera::Init(Contexts& contexts) {
    MetaEntity& listener = _listener.Create(contexts.meta());
    listener.AddAnyMainCameraListener(static_cast<IAnyMainCameraListener*>(this));
    if (contexts.meta().hasMainCamera())
        OnAnyMainCamera(contexts.meta().mainCameraEntity(), contexts.meta().mainCamera().value,
                        contexts.meta().mainCamera().transform);
}

void CanvasAutoCamera::OnAnyMainCamera(MetaEntity* /*entity*/, const engine::Ref<engine::Camera>& value,
                                       const engine::Ref<engine::Transform>& /*transform*/) {
    if (auto* canvas = gameObject().GetComponent<engine::Canvas>())
        canvas->worldCamera = value;
}

// DynamicListLayoutUpdater

void DynamicListLayoutUpdater::Inject(engine::InjectContext& context) {
    // The tween manager is optional: without it ForceLayoutUpdate returns without doing anything.
    if (auto* tweens = context.TryResolve<engine::tween::TweenManager>())
        _tweens = tweens;
}

void DynamicListLayoutUpdater::ForceLayoutUpdate() {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr || _tweens == nullptr)
        return;
    engine::tween::SizeDelta(*_tweens, *rect, glm::vec2(0.0f), 0.1f).From(rect->sizeDelta());
}

// RectTransformUtils

void RectTransformUtils::FitTo(engine::RectTransform& self, const engine::RectTransform& target) {
    FitTo(self, target, glm::vec3(0.0f), glm::vec2(0.5f));
}

// Takes over the target's position, rotation and world scale, but not its size. The last argument
// sets both anchors, not the pivot.
void RectTransformUtils::FitTo(engine::RectTransform& self, const engine::RectTransform& target,
                               glm::vec3 offset, glm::vec2 pivotCenter) {
    engine::Transform& own = self.transform();
    own.SetPositionAndRotation(target.transform().position() + offset, target.transform().rotation());
    const engine::Transform* parent = own.parent();
    const glm::vec3 parentScale = parent != nullptr ? parent->lossyScale() : glm::vec3(1.0f);
    const glm::vec3 targetScale = target.transform().lossyScale();
    glm::vec3 scale(1.0f);
    // The local scale is divided by the parent's because the two multiply: a target scale of 3
    // under a parent scale of 2 needs 1.5. On an axis where the parent's scale is 0, the target's
    // scale is used as it is, which avoids dividing by zero.
    for (int axis = 0; axis < 3; ++axis)
        scale[axis] = parentScale[axis] != 0.0f ? targetScale[axis] / parentScale[axis] : targetScale[axis];
    own.SetLocalScale(scale);
    self.SetAnchors(pivotCenter, pivotCenter);
}

// Goes from world to viewport, to a point on the canvas, back to world and then into the local
// space of rectTransform. The viewport depth is dropped, so the result says nothing about distance
// or about lying behind the camera.
glm::vec2 RectTransformUtils::WorldToCanvasPosition(const engine::Camera& camera,
                                                    const engine::Canvas& parentCanvas,
                                                    const engine::RectTransform& rectTransform,
                                                    const glm::vec3& worldPos) {
    const glm::vec3 viewport = camera.WorldToViewportPoint(worldPos);
    const engine::RectTransform& canvasRect = parentCanvas.rectTransform();
    const glm::vec2 size = canvasRect.rect().size();
    // Viewport coordinates run from 0 to 1, while the canvas point is counted from its middle: x =
    // 0.75 on a canvas 800 wide gives 0.25 * 800 = 200.
    const glm::vec3 canvasLocal((viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y, 0.0f);
    const glm::vec3 world = canvasRect.transform().TransformPoint(canvasLocal);
    const glm::vec3 local = rectTransform.transform().InverseTransformPoint(world);
    return {local.x, local.y};
}

// The search starts at the rectangle's own object and passes over inactive objects and disabled
// canvases, so it returns the nearest canvas in use, or null.
engine::Canvas* RectTransformUtils::GetParentCanvas(const engine::RectTransform& rectTransform) {
    for (const engine::Transform* at = &rectTransform.transform(); at != nullptr; at = at->parent()) {
        const engine::GameObject& object = at->gameObject();
        if (!object.activeInHierarchy())
            continue;
        if (auto* canvas = object.GetComponent<engine::Canvas>(); canvas != nullptr && canvas->enabled())
            return canvas;
    }
    return nullptr;
}

engine::Canvas* RectTransformUtils::GetRootCanvas(const engine::RectTransform& rectTransform) {
    engine::Canvas* canvas = GetParentCanvas(rectTransform);
    return canvas != nullptr ? &canvas->rootCanvas() : nullptr;
}

// Display checkers

HorizontalDisplayChecker::HorizontalDisplayChecker(const engine::Screen& screen)
    : _width(static_cast<float>(screen.width()))
    , _height(static_cast<float>(screen.height())) {}

// The checker is kept by pointer for later calls of Check, so it has to outlive this component.
void RectTransformScaler::Inject(IDisplayChecker& displayChecker) {
    _displayChecker = &displayChecker;
    Check();
}

// Writes a size on either answer, so a repeated call also restores the default size once the
// checker no longer agrees.
void RectTransformScaler::Check() {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr || _displayChecker == nullptr)
        return;
    rect->SetSizeDelta(_displayChecker->Check() ? _displayChecker->sizeDelta()
                                                : _displayChecker->defaultSizeDelta());
}

// Asks the checker once and does not keep it. On a negative answer the scaler's reference
// resolution stays as it was.
void DisplayScaler::Inject(IDisplayChecker& displayChecker) {
    auto* scaler = gameObject().GetComponent<engine::CanvasScaler>();
    if (scaler != nullptr && displayChecker.Check())
        scaler->referenceResolution = displayChecker.refResolution();
}

void WorldCanvas::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

// Moves the object to the screen coordinates of a world point. The point is projected only at the
// call, so a moving camera or target needs a new call; without a main camera the object stays put.
void WorldCanvas::SetPosition(const glm::vec3& pos) {
    if (_contexts == nullptr || !_contexts->meta().hasMainCamera())
        return;
    const engine::Camera* camera = _contexts->meta().mainCamera().value.Get();
    if (camera == nullptr)
        return;
    transform().SetPosition(camera->WorldToScreenPoint(pos));
}

} // namespace Ostrel
