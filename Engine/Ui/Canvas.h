#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace engine {

template <typename T>
class FieldTable;
class Camera;
class RectTransform;

// Where a canvas draws: over the whole screen on top of everything, on a
// plane in front of a camera (drawn as an overlay when it has no camera), or
// as a rectangle in the world.
//
// A camera canvas covers its camera's viewport at `planeDistance`, facing
// the camera, scaled so that one canvas unit times the scale factor is one
// viewport pixel.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
inline constexpr std::pair<std::string_view, RenderMode> kRenderModes[] = {
    {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
    {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
    {"WorldSpace", RenderMode::WorldSpace}};
constexpr const auto& EnumEntries(RenderMode) {
    return kRenderModes;
}

// The root of a drawn user interface, or a part of one (a nested canvas).
//
// A root canvas in a screen mode covers the screen: its rectangle is the
// screen size divided by its scale factor (set by a CanvasScaler on its
// object), its scale is that factor and its lower-left corner is the screen's
// (overlay canvases then have world space in screen pixels). Graphics belong
// to their nearest canvas and are hit through that canvas's
// GraphicRaycaster. Canvases draw and are hit by mode (overlay canvases on
// top), then sorting order (higher on top), then hierarchy (later on top).
// A nested canvas draws with its root's sorting order unless it overrides
// sorting with its own.
class Canvas final : public Cloneable<Canvas, Behaviour> {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    bool overrideSorting = false;
    // Distance of a camera canvas's plane in front of its camera.
    float planeDistance = 100.0f;
    // The camera a camera canvas sits in front of; for a world canvas the
    // camera pointer rays come from (the main camera when unset).
    Ref<Camera> worldCamera;

    // The camera pointer rays into this canvas come from: none for overlay
    // canvases (and camera canvases without a camera, which draw as overlays).
    Camera* eventCamera();
    // True when the canvas draws over the screen without a camera.
    bool drawsAsOverlay() const;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);

    bool isRootCanvas() const;
    // The topmost canvas over this one (itself for a root canvas).
    Canvas& rootCanvas();
    // The sorting order its graphics draw with: its own when it is a root
    // canvas or overrides sorting, else its parent canvas's.
    int effectiveSortingOrder();
    // Order of waking, which breaks ties between equal canvases.
    std::uint64_t sequence() const { return sequence_; }

    RectTransform& rectTransform() const;

    static void DescribeFields(FieldTable<Canvas>& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Canvas* ParentCanvas() const;

    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
    std::uint64_t sequence_ = 0;
    Ref<RectTransform> rect_;
};

} // namespace engine
