#pragma once

#include "Engine/Core/Transform.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/DrawList.h"
#include "Engine/Ui/RaycastResult.h"
#include "Engine/Ui/RectTransform.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Canvas;
class EventSystem;
class GameObject;
class Runtime;

namespace detail {
class CanvasResolver;
class LayoutPass;
} // namespace detail

// The user-interface state of one engine instance: its canvases and
// rectangle transforms, the screen they are laid out for, and the resolved
// view of the canvases that hit tests, the draw list and the tree dump read.
//
// Made on first use by `Of` and kept until the engine goes. At the frame's
// input point it drives the canvases from the screen and runs the layout
// pass when sizes changed; queries (hit tests, draw list, dump) resolve the
// canvases again when anything changed since, or in a new frame, so that
// they see moves made by tweens and scripts.
class UiModule {
public:
    static constexpr std::string_view kLogSource = "Ui";
    // The headless screen until a device screen is given.
    static constexpr glm::vec2 kDefaultScreenSize{1080.0f, 1920.0f};

    static UiModule& Of(Runtime& runtime);

    explicit UiModule(Runtime& runtime);
    ~UiModule();
    UiModule(const UiModule&) = delete;
    UiModule& operator=(const UiModule&) = delete;

    Runtime& runtime() const { return runtime_; }

    // ---- Screen -------------------------------------------------------------
    // Screen size in pixels; overlay canvases cover it and scalers read it.
    glm::vec2 screenSize() const;
    // Where the size comes from (a device screen); null returns to the default.
    void SetScreenSource(std::function<glm::vec2()> source);

    // ---- Registration (by the components as they wake and go) --------------
    void Register(RectTransform& rect);
    void Unregister(RectTransform& rect);
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // The rectangle transform of a woken object, or null.
    RectTransform* Find(const Transform& transform) const;
    RectTransform* Find(const GameObject& object) const;
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    void Register(EventSystem& eventSystem);
    void Unregister(EventSystem& eventSystem);
    // The first enabled event system, or null.
    EventSystem* currentEventSystem() const;

    // ---- Change tracking ------------------------------------------------------
    // Sizes, anchors, pivots, layout settings or the set of laid-out
    // children changed: the next layout pass runs.
    void MarkLayoutChanged();
    // Only positions or looks changed: queries resolve again.
    void MarkGeometryChanged();
    bool layoutPending() const { return layoutPending_; }
    bool inLayoutPass() const { return inLayoutPass_; }

    // ---- Passes ---------------------------------------------------------------
    // Drives the canvases and runs a pending layout pass (the frame's input point).
    void UpdateLayout();
    // Drives the canvases, runs the layout pass over every canvas and
    // resolves them again, whatever changed.
    void ForceUpdateCanvases();
    // Lays out `root` and everything below it now.
    void ForceRebuildLayoutImmediate(RectTransform& root);
    // Brings the resolved canvases up to date (see the class comment).
    void Resolve();

    // ---- Queries --------------------------------------------------------------
    // Every graphic hit at a screen point, top first (see GraphicRaycaster).
    void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results);
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint);
    // What the canvases draw, back to front (the reverse of the hit order).
    void BuildDrawList(DrawList& list);
    DrawList BuildDrawList();
    // One line per user-interface object of every canvas, with its resolved
    // rectangle in screen pixels and what it shows.
    std::string DumpTree();

    // Walks the canvas groups that govern `transform` (its own object first):
    // enabled groups up the parents until one that ignores parent groups.
    // `visit` returns false to stop early.
    template <typename Visit>
    void ForEachGoverningGroup(const Transform& transform, Visit visit) const;

    detail::CanvasResolver& resolver() { return *resolver_; }

private:
    void OnFrame();
    void DriveCanvases();
    void RunLayout(RectTransform* root);

    Runtime& runtime_;
    std::function<glm::vec2()> screenSource_;
    std::unordered_map<const Transform*, RectTransform*> rects_;
    std::vector<Canvas*> canvases_;
    std::vector<EventSystem*> eventSystems_;
    std::unique_ptr<detail::LayoutPass> layout_;
    std::unique_ptr<detail::CanvasResolver> resolver_;
    bool layoutPending_ = true;
    bool inLayoutPass_ = false;
    bool resolving_ = false;
    std::uint64_t version_ = 1;
    std::uint64_t resolvedVersion_ = 0;
    int resolvedFrame_ = -1;
};

template <typename Visit>
void UiModule::ForEachGoverningGroup(const Transform& transform, Visit visit) const {
    for (const Transform* current = &transform; current; current = current->parent()) {
        const RectTransform* rect = Find(*current);
        CanvasGroup* group = rect ? rect->parts().canvasGroup : nullptr;
        if (!group || !group->enabled())
            continue;
        if (!visit(*group) || group->ignoreParentGroups)
            return;
    }
}

} // namespace engine
