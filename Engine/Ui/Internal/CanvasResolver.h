#pragma once

#include "Engine/Ui/DrawList.h"
#include "Engine/Ui/RaycastResult.h"
#include "Engine/Ui/Rect.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Canvas;
class Graphic;
class GraphicRaycaster;
class RectTransform;
class UiModule;
} // namespace engine

namespace engine::detail {

// A canvas as the last resolve found it.
struct ResolvedCanvas {
    Canvas* canvas = nullptr;
    int root = 0;   // index of its root canvas
    int bucket = 0; // the sorting bucket its graphics draw in
    GraphicRaycaster* raycaster = nullptr;
    bool overlay = true;
    Camera* camera = nullptr;     // of a root canvas: where pointer rays come from
    glm::mat4 worldToLocal{1.0f}; // of a root canvas: world to its own plane
    glm::mat4 localToWorld{1.0f};
};

// A graphic with its world quad and the clipping over it.
struct ResolvedGraphic {
    Graphic* graphic = nullptr;
    RectTransform* rect = nullptr;
    int canvas = 0; // index into the resolved canvases
    std::array<glm::vec3, 4> corners{};
    glm::vec2 boundsMin{0.0f}; // of the corners in x and y: a quick miss for overlay canvases
    glm::vec2 boundsMax{0.0f};
    // Whether a raycast filter sits on the graphic or its parents: found on
    // the first hit after a resolve (-1 until then).
    mutable signed char filtered = -1;
    bool clipped = false;
    Rect clip; // in the root canvas's own plane
    int depth = 0;
};

// Graphics that draw together: one root canvas, or a nested canvas that
// sorts on its own.
struct SortingBucket {
    int canvas = 0; // the canvas that set the sorting
    bool overlay = true;
    int sortingOrder = 0;
    std::uint64_t sequence = 0;
    std::vector<int> graphics; // hierarchy order
};

// The resolved view of the canvases: which graphics draw, in what order,
// where, and clipped by what. Rebuilt by the module when anything changed;
// its containers keep their capacity, so a steady interface allocates
// nothing to resolve.
class CanvasResolver {
public:
    explicit CanvasResolver(UiModule& module)
        : module_(module) {}

    void Rebuild(const std::vector<Canvas*>& canvases);

    void Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const;
    void Draw(DrawList& list) const;
    std::string Dump() const;

    const std::vector<ResolvedCanvas>& canvases() const { return canvases_; }
    const std::vector<ResolvedGraphic>& graphics() const { return graphics_; }
    // Buckets from the top down.
    const std::vector<int>& bucketOrder() const { return bucketOrder_; }
    const std::vector<SortingBucket>& buckets() const { return buckets_; }

private:
    struct WalkState {
        int canvas = 0;
        int bucket = 0;
        bool clipped = false;
        Rect clip;
    };
    void Walk(RectTransform& rect, const glm::mat4& parentWorld, const Rect& parentRect, WalkState state);
    int AddCanvas(Canvas& canvas, int root, const glm::mat4& world);
    int AddBucket(int canvas, bool overlay, int sortingOrder);
    bool HitTest(const ResolvedGraphic& resolved, glm::vec2 screenPoint, RaycastResult& hit) const;
    bool PassesFilters(const ResolvedGraphic& resolved, glm::vec2 screenPoint) const;

    UiModule& module_;
    std::vector<ResolvedCanvas> canvases_;
    std::vector<ResolvedGraphic> graphics_;
    std::vector<SortingBucket> buckets_;
    std::size_t bucketCount_ = 0; // buckets in use (the rest keep their storage)
    std::vector<int> bucketOrder_;
    mutable std::vector<char> raycasting_; // per canvas, for one query
    int depth_ = 0;
};

} // namespace engine::detail
