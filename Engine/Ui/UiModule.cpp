/*
 * Keeps the registry of rectangles, canvases and event systems for one engine and brings them up
 * to date on demand. Work goes in a fixed order: root canvases are sized and placed, layout runs
 * if something marked it pending, and the resolver is rebuilt if the frame or the version changed.
 * Raycasts, draw lists and dumps go through Resolve first, so they see the outcome of all three.
 */
#include "Engine/Ui/UiModule.h"

#include "Engine/Core/Math.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/EventSystem.h"
#include "Engine/Ui/Internal/CanvasResolver.h"
#include "Engine/Ui/Internal/LayoutPass.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {
// One module per engine instance. The module is kept alive by a frame hook
// of its engine, so it goes with the engine's hooks, after its objects; the
// weak entry then reads as expired even if another engine reuses the address.
std::unordered_map<const Runtime*, std::weak_ptr<UiModule>>& Modules() {
    static std::unordered_map<const Runtime*, std::weak_ptr<UiModule>> modules;
    return modules;
}
} // namespace

UiModule& UiModule::Of(Runtime& runtime) {
    auto& modules = Modules();
    if (auto found = modules.find(&runtime); found != modules.end()) {
        // A failed lock means the module has gone, and a new one takes over the entry below.
        if (auto module = found->second.lock())
            return *module;
    }
    // Drops entries of engines that are gone, so the map doesn't grow with each engine created.
    std::erase_if(modules, [](const auto& entry) { return entry.second.expired(); });
    auto module = std::make_shared<UiModule>(runtime);
    modules[&runtime] = module;
    // The hook's captured pointer is what keeps the module alive, as the map holds only a weak
    // one.
    runtime.AddTicker(FramePhase::Input, [module] { module->OnFrame(); }).Release();
    return *module;
}

UiModule::UiModule(Runtime& runtime)
    : runtime_(runtime)
    , layout_(std::make_unique<detail::LayoutPass>(*this))
    , resolver_(std::make_unique<detail::CanvasResolver>(*this)) {}

// Defined here, where the layout pass and resolver are complete types, as unique_ptr needs to
// delete them.
UiModule::~UiModule() = default;

// ---- Screen ----------------------------------------------------------------

glm::vec2 UiModule::screenSize() const {
    return screenSource_ ? screenSource_() : kDefaultScreenSize;
}

void UiModule::SetScreenSource(std::function<glm::vec2()> source) {
    screenSource_ = std::move(source);
    MarkLayoutChanged();
}

// ---- Registration ------------------------------------------------------------

void UiModule::Register(RectTransform& rect) {
    rects_[&rect.transform()] = &rect;
    MarkLayoutChanged();
}

void UiModule::Unregister(RectTransform& rect) {
    auto found = rects_.find(&rect.transform());
    // Erases only its own entry: if another rectangle has since registered for the same transform,
    // that one stays.
    if (found != rects_.end() && found->second == &rect)
        rects_.erase(found);
    MarkLayoutChanged();
}

void UiModule::Register(Canvas& canvas) {
    // Registering twice must not lay out the canvas twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
    MarkLayoutChanged();
}

void UiModule::Unregister(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    MarkLayoutChanged();
}

void UiModule::Register(EventSystem& eventSystem) {
    if (std::find(eventSystems_.begin(), eventSystems_.end(), &eventSystem) == eventSystems_.end())
        eventSystems_.push_back(&eventSystem);
}

void UiModule::Unregister(EventSystem& eventSystem) {
    std::erase(eventSystems_, &eventSystem);
}

EventSystem* UiModule::currentEventSystem() const {
    // The first enabled one in order of registration wins, so a later one takes over when it is
    // disabled.
    for (EventSystem* eventSystem : eventSystems_) {
        if (eventSystem->isActiveAndEnabled())
            return eventSystem;
    }
    return nullptr;
}

RectTransform* UiModule::Find(const Transform& transform) const {
    const auto found = rects_.find(&transform);
    return found == rects_.end() ? nullptr : found->second;
}

RectTransform* UiModule::Find(const GameObject& object) const {
    return Find(object.transform());
}

// ---- Change tracking -----------------------------------------------------------

void UiModule::MarkLayoutChanged() {
    ++version_;
    // Layout moves rectangles itself, and counting those moves as new requests would keep layout
    // pending for ever. The version still rises, so the resolver notices them.
    if (!inLayoutPass_)
        layoutPending_ = true;
}

void UiModule::MarkGeometryChanged() {
    // For moves that leave sizes alone: the resolver rebuilds, but no layout is requested.
    ++version_;
}

// ---- Passes ----------------------------------------------------------------------

void UiModule::OnFrame() {
    UpdateLayout();
}

namespace {
void Pose(Transform& transform, const glm::vec3& position, const glm::quat& rotation, float scale,
          bool& moved) {
    // Writes only real differences, so a canvas at rest causes no change. `moved` is only ever
    // raised, which lets one flag gather the result for all canvases.
    if (transform.position() != position) {
        transform.SetPosition(position);
        moved = true;
    }
    if (transform.rotation() != rotation) {
        transform.SetRotation(rotation);
        moved = true;
    }
    if (transform.localScale() != glm::vec3(scale)) {
        transform.SetLocalScale(glm::vec3(scale));
        moved = true;
    }
}
} // namespace

void UiModule::DriveCanvases() {
    const glm::vec2 screen = screenSize();
    bool moved = false;
    for (Canvas* canvas : canvases_) {
        // The mode first: it is free, and world canvases (one per enemy) are most of them.
        if (canvas->renderMode == RenderMode::WorldSpace || !canvas->isActiveAndEnabled() ||
            !canvas->isRootCanvas())
            continue;
        const Camera* camera = canvas->drawsAsOverlay() ? nullptr : canvas->worldCamera.Get();
        const glm::vec2 pixels = camera ? camera->pixelRect().size() : screen;
        // Written as a negated test so that NaN is skipped too.
        if (!(pixels.x > 0.0f && pixels.y > 0.0f))
            continue; // an unknown screen size: leave the canvas as it is
        if (auto* scaler = canvas->gameObject().GetComponent<CanvasScaler>(); scaler && scaler->enabled())
            canvas->SetScaleFactor(scaler->ComputeScaleFactor(pixels));
        const float scale = canvas->scaleFactor();
        RectTransform& rect = canvas->rectTransform();
        const glm::vec2 size = pixels / scale;
        rect.SetSizeDelta(size);
        if (!camera) {
            // One world unit is one pixel here. A centred pivot on a 1920 by 1080 screen goes to
            // (960, 540), which puts the lower left corner at the origin, and the scale turns
            // units back into pixels. The quaternion is the identity, w first.
            Pose(canvas->transform(), glm::vec3(pixels * rect.pivot(), 0.0f),
                 glm::quat(1.0f, 0.0f, 0.0f, 0.0f), scale, moved);
            continue;
        }
        // World units per canvas unit, so that the canvas fills the view at its plane.
        const float distance = canvas->planeDistance;
        // Half the height seen at the canvas plane. In perspective it grows with distance: a field
        // of view of 60 degrees at 100 gives about 57.7.
        const float halfHeight = camera->orthographic
                                     ? camera->orthographicSize
                                     : std::tan(camera->fieldOfView * 0.5f * math::kDeg2Rad) * distance;
        // With an orthographic size of 5 and a canvas 500 units high, one unit is 10 / 500 = 0.02
        // in the world.
        const float unit = 2.0f * halfHeight / size.y;
        const Transform& view = camera->transform();
        const glm::quat rotation = view.rotation();
        // Shifts the pivot so that the canvas's middle, not its pivot, lies on the view axis. For
        // a pivot of (0, 0), a size of 800 by 600 and a unit of 0.02 this is (-8, -6).
        const glm::vec2 pivotOffset = (rect.pivot() - glm::vec2(0.5f)) * size * unit;
        const glm::vec3 centre = view.position() + rotation * glm::vec3(0.0f, 0.0f, distance);
        Pose(canvas->transform(), centre + rotation * glm::vec3(pivotOffset, 0.0f), rotation, unit, moved);
    }
    if (moved)
        MarkGeometryChanged();
}

void UiModule::RunLayout(RectTransform* root) {
    inLayoutPass_ = true;
    // Clears the flag on every way out, including the early return and an exception; left set, it
    // would keep later changes from requesting layout.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{inLayoutPass_};
    if (root) {
        layout_->Run(*root);
        return;
    }
    for (Canvas* canvas : canvases_) {
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas())
            layout_->Run(canvas->rectTransform());
    }
}

void UiModule::UpdateLayout() {
    // Comes before the pending check, so that a layout request raised by resizing a canvas is
    // served in this same call.
    DriveCanvases();
    if (!layoutPending_)
        return;
    layoutPending_ = false;
    RunLayout(nullptr);
}

void UiModule::ForceUpdateCanvases() {
    DriveCanvases();
    layoutPending_ = false;
    RunLayout(nullptr);
    // Zero no longer matches the version once changes have been counted, so Resolve rebuilds even
    // in a frame it has already resolved.
    resolvedVersion_ = 0;
    Resolve();
}

void UiModule::ForceRebuildLayoutImmediate(RectTransform& root) {
    // Lays out this rectangle alone and leaves a pending full pass pending.
    RunLayout(&root);
}

void UiModule::Resolve() {
    // A query made from within the rebuild returns here instead of starting another one.
    if (resolving_)
        return;
    UpdateLayout();
    const int frame = runtime_.time().frameCount();
    // Repeated queries in one frame share a single rebuild unless something was marked in between.
    // A new frame rebuilds regardless, which picks up changes that nobody reports.
    if (resolvedFrame_ == frame && resolvedVersion_ == version_)
        return;
    resolving_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{resolving_};
    resolver_->Rebuild(canvases_);
    resolvedFrame_ = frame;
    // Read after the rebuild, so marks raised while it ran don't cause another.
    resolvedVersion_ = version_;
}

// ---- Queries --------------------------------------------------------------------

void UiModule::RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) {
    // The caller's vector is emptied, not appended to, and can be reused between calls to save
    // allocations.
    results.clear();
    Resolve();
    resolver_->Raycast(screenPoint, results);
}

std::vector<RaycastResult> UiModule::RaycastAll(glm::vec2 screenPoint) {
    std::vector<RaycastResult> results;
    RaycastAll(screenPoint, results);
    return results;
}

void UiModule::BuildDrawList(DrawList& list) {
    list.Clear();
    Resolve();
    resolver_->Draw(list);
}

DrawList UiModule::BuildDrawList() {
    DrawList list;
    BuildDrawList(list);
    return list;
}

std::string UiModule::DumpTree() {
    Resolve();
    return resolver_->Dump();
}

} // namespace engine
