/*
 * Flattens the canvas trees into arrays of canvases, graphics and sorting buckets, and answers hit
 * tests and draw requests from them. Rebuild walks each active root canvas and stores world
 * corners, clips and indices; Raycast then reads the buckets front to back and Draw back to front.
 * The entries refer to each other by index and hold plain pointers to components, so they are
 * valid only together and only while those components exist. Enabled states are checked again on
 * each query, but positions stay as they were at the last Rebuild.
 */
#include "Engine/Ui/Internal/CanvasResolver.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/GraphicRaycaster.h"
#include "Engine/Ui/MaskHooks.h"
#include "Engine/Ui/RectMask2D.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/RectTransformUtility.h"
#include "Engine/Ui/UiModule.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {
// Translation, rotation and scale composed straight into one matrix.
glm::mat4 LocalMatrix(const Transform& transform) {
    // Multiplying the columns of the rotation applies the scale before the rotation, and the
    // position goes into the fourth column, so the result equals translation * rotation * scale
    // without two full matrix products.
    glm::mat4 local = glm::mat4_cast(transform.localRotation());
    const glm::vec3& scale = transform.localScale();
    local[0] *= scale.x;
    local[1] *= scale.y;
    local[2] *= scale.z;
    local[3] = glm::vec4(transform.localPosition(), 1.0f);
    return local;
}

// The product of two affine matrices (bottom rows 0, 0, 0, 1).
glm::mat4 MultiplyAffine(const glm::mat4& a, const glm::mat4& b) {
    // Only the last column of `b` is a point; the other three are directions, so the translation
    // of `a` is added to the last one alone. The bottom row is written as a constant, which makes
    // this unfit for projection matrices.
    glm::mat4 out;
    for (int c = 0; c < 4; ++c) {
        const glm::vec4& column = b[c];
        glm::vec3 v = glm::vec3(a[0]) * column.x + glm::vec3(a[1]) * column.y + glm::vec3(a[2]) * column.z;
        if (c == 3)
            v += glm::vec3(a[3]);
        out[c] = glm::vec4(v, c == 3 ? 1.0f : 0.0f);
    }
    return out;
}

glm::vec3 Apply(const glm::mat4& matrix, const glm::vec3& point) {
    return glm::vec3(matrix * glm::vec4(point, 1.0f));
}

// The bounds, in the plane of `toPlane`, of a rectangle given in `fromLocal` space.
Rect BoundsIn(const glm::mat4& toPlane, const glm::mat4& fromLocal, const Rect& rect) {
    // All four corners are needed because a rotation can make any of them the extreme one. The
    // result is an upright box, so it grows with rotation: a 10 x 10 square turned by 45 degrees
    // yields about 14.1 x 14.1.
    const glm::vec3 corners[4] = {{rect.x, rect.y, 0.0f},
                                  {rect.x, rect.y + rect.height, 0.0f},
                                  {rect.x + rect.width, rect.y + rect.height, 0.0f},
                                  {rect.x + rect.width, rect.y, 0.0f}};
    const glm::mat4 matrix = toPlane * fromLocal;
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : corners) {
        const glm::vec3 p = Apply(matrix, corner);
        low = glm::min(low, glm::vec2(p));
        high = glm::max(high, glm::vec2(p));
    }
    return Rect::FromMinMax(low, high);
}

std::string FormatRect(const std::array<glm::vec3, 4>& corners) {
    // The limits start inverted so that the first corner replaces both; depth is left out of the
    // printed rectangle.
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : corners) {
        low = glm::min(low, glm::vec2(corner));
        high = glm::max(high, glm::vec2(corner));
    }
    // Adding 0 turns -0 into 0, so that dumps do not differ by the sign of zero.
    return fmt::format("[{:.1f}, {:.1f}, {:.1f} x {:.1f}]", low.x + 0.0f, low.y + 0.0f, high.x - low.x + 0.0f,
                       high.y - low.y + 0.0f);
}

std::string_view ModeName(RenderMode mode) {
    switch (mode) {
    case RenderMode::ScreenSpaceOverlay:
        return "overlay";
    case RenderMode::ScreenSpaceCamera:
        return "camera";
    case RenderMode::WorldSpace:
        return "world";
    }
    return "?";
}
} // namespace

// ---- Rebuild ---------------------------------------------------------------------

void CanvasResolver::Rebuild(const std::vector<Canvas*>& canvases) {
    canvases_.clear();
    graphics_.clear();
    // Buckets are emptied rather than destroyed, so their index lists keep their memory for the
    // next rebuild. `bucketCount_` tells how many are in use, and `buckets_` may be longer.
    for (std::size_t i = 0; i < bucketCount_; ++i)
        buckets_[i].graphics.clear();
    bucketCount_ = 0;
    depth_ = 0;
    for (Canvas* canvas : canvases) {
        // Nested canvases are reached by the walk from their root, so starting at them too would
        // enter their graphics twice.
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas())
            continue;
        RectTransform& rect = canvas->rectTransform();
        const Transform* parent = rect.transform().parent();
        const RectTransform* parentRect = rect.parentRect();
        // The walk starts from the parent's world matrix, since a root canvas may itself sit under
        // a moved or scaled object. The -1 values mean that no canvas or bucket has been entered
        // yet.
        Walk(rect, parent ? parent->localToWorldMatrix() : glm::mat4(1.0f),
             parentRect ? parentRect->rect() : Rect{}, WalkState{-1, -1, false, {}});
    }
    bucketOrder_.clear();
    for (std::size_t i = 0; i < bucketCount_; ++i)
        bucketOrder_.push_back(static_cast<int>(i));
    // Sorts front to back: overlay buckets before all others, then the higher sorting order, then
    // the higher sequence. An overlay bucket of order 0 thus precedes a non-overlay one of order
    // 100.
    std::sort(bucketOrder_.begin(), bucketOrder_.end(), [this](int a, int b) {
        const SortingBucket& x = buckets_[a];
        const SortingBucket& y = buckets_[b];
        if (x.overlay != y.overlay)
            return x.overlay;
        if (x.sortingOrder != y.sortingOrder)
            return x.sortingOrder > y.sortingOrder;
        return x.sequence > y.sequence;
    });
}

int CanvasResolver::AddCanvas(Canvas& canvas, int root, const glm::mat4& world) {
    ResolvedCanvas resolved;
    resolved.canvas = &canvas;
    // A negative root makes the canvas its own root, and its index is the array size before it is
    // appended. Nested canvases take overlay mode and camera from the root, which is already in
    // the array because parents are added first.
    resolved.root = root < 0 ? static_cast<int>(canvases_.size()) : root;
    resolved.raycaster = canvas.rectTransform().parts().raycaster;
    resolved.overlay = root < 0 ? canvas.drawsAsOverlay() : canvases_[root].overlay;
    resolved.camera = root < 0 ? canvas.eventCamera() : canvases_[root].camera;
    resolved.localToWorld = world;
    resolved.worldToLocal = glm::inverse(world);
    canvases_.push_back(resolved);
    return static_cast<int>(canvases_.size()) - 1;
}

int CanvasResolver::AddBucket(int canvas, bool overlay, int sortingOrder) {
    // Grows the array only when no emptied bucket is left. Growing can move the buckets, so
    // callers keep the returned index and no reference. The sequence is read through `canvases_`,
    // so the canvas has to be added before its bucket.
    if (bucketCount_ == buckets_.size())
        buckets_.emplace_back();
    SortingBucket& bucket = buckets_[bucketCount_];
    bucket.canvas = canvas;
    bucket.overlay = overlay;
    bucket.sortingOrder = sortingOrder;
    bucket.sequence = canvases_[canvas].canvas->sequence();
    bucket.graphics.clear();
    return static_cast<int>(bucketCount_++);
}

void CanvasResolver::Walk(RectTransform& rect, const glm::mat4& parentWorld, const Rect& parentRect,
                          WalkState state) {
    // Leaving here skips the whole subtree. Parents are handled before children and the state is
    // passed by value, so a canvas or clip set below affects descendants but not siblings.
    if (!rect.gameObject().activeInHierarchy())
        return;
    const glm::mat4 world = MultiplyAffine(parentWorld, LocalMatrix(rect.transform()));
    const Rect own = rect.RectInParent(parentRect);
    const RectTransform::Parts& parts = rect.parts();
    if (Canvas* canvas = parts.canvas) {
        if (!canvas->enabled())
            return; // a disabled canvas hides everything below it
        const bool isRoot = state.canvas < 0;
        const int index = AddCanvas(*canvas, isRoot ? -1 : canvases_[state.canvas].root, world);
        // A nested canvas without its own sorting stays in the bucket of the canvas above, so its
        // graphics keep their tree order among that canvas's graphics. One that overrides sorting
        // gets a separate bucket and is ordered as a whole.
        if (isRoot || canvas->overrideSorting)
            state.bucket = AddBucket(index, canvases_[index].overlay, canvas->sortingOrder());
        canvases_[index].bucket = state.bucket;
        state.canvas = index;
    }
    if (state.canvas < 0)
        return;
    // Clips are kept in the root canvas's local space so that masks at different levels can be
    // intersected: x ranges 0..100 and 50..150 leave 50..100. The mask is applied before the
    // graphic below is recorded, so it also clips a graphic on its own object.
    if (RectMask2D* mask = parts.rectMask; mask && mask->isActiveAndEnabled()) {
        const ResolvedCanvas& root = canvases_[canvases_[state.canvas].root];
        const Rect bounds = BoundsIn(root.worldToLocal, world, mask->ClipRectangle());
        state.clip = state.clipped ? state.clip.Intersect(bounds) : bounds;
        state.clipped = true;
    }
    if (Graphic* graphic = parts.graphic; graphic && graphic->isActiveAndEnabled()) {
        ResolvedGraphic resolved;
        resolved.graphic = graphic;
        resolved.rect = &rect;
        resolved.canvas = state.canvas;
        // Bottom-left, top-left, top-right, bottom-right, from one corner and the two edges.
        const glm::vec3 origin = Apply(world, glm::vec3(own.x, own.y, 0.0f));
        // The first two matrix columns are the local axes in world units, scale included: a width
        // of 200 under a scale of 0.5 gives an edge 100 long.
        const glm::vec3 across = glm::vec3(world[0]) * own.width;
        const glm::vec3 up = glm::vec3(world[1]) * own.height;
        resolved.corners = {origin, origin + up, origin + across + up, origin + across};
        // An upright box around the corners, which lets Raycast reject most overlay graphics
        // without casting a ray.
        resolved.boundsMin = glm::min(glm::min(resolved.corners[0], resolved.corners[1]),
                                      glm::min(resolved.corners[2], resolved.corners[3]));
        resolved.boundsMax = glm::max(glm::max(resolved.corners[0], resolved.corners[1]),
                                      glm::max(resolved.corners[2], resolved.corners[3]));
        resolved.clipped = state.clipped;
        resolved.clip = state.clip;
        // Depth counts through all canvases in walk order, so within a bucket a higher number lies
        // on top: children over parents, later siblings over earlier ones.
        resolved.depth = depth_++;
        buckets_[state.bucket].graphics.push_back(static_cast<int>(graphics_.size()));
        graphics_.push_back(resolved);
    }
    for (Transform* child : rect.transform().children()) {
        // A child without a rectangle ends the walk on its branch, even if objects further down
        // have one.
        if (RectTransform* childRect = module_.Find(*child))
            Walk(*childRect, world, own, state);
    }
}

// ---- Hit tests ----------------------------------------------------------------------

bool CanvasResolver::HitTest(const ResolvedGraphic& resolved, glm::vec2 screenPoint,
                             RaycastResult& hit) const {
    const ResolvedCanvas& canvas = canvases_[resolved.canvas];
    const ResolvedCanvas& root = canvases_[canvas.root];
    if (!root.overlay && !root.camera)
        return false; // a world canvas needs a camera to be hit
    // The screen point becomes a ray that is cut with the graphic's plane; the point found is then
    // measured along the two edges and finally against the clip.
    const Ray ray = RectTransformUtility::ScreenPointToRay(root.camera, screenPoint);
    const std::array<glm::vec3, 4>& c = resolved.corners;
    const glm::vec3 xAxis = c[3] - c[0];
    const glm::vec3 yAxis = c[1] - c[0];
    // With x to the right and y up the normal points along +z, so a ray travelling with it sees
    // the front and a negative value means the graphic is turned away. A value near zero is a ray
    // along the plane or a rectangle without area, and rejecting it also keeps zero-length edges
    // out of the divisions below.
    const glm::vec3 normal = glm::cross(xAxis, yAxis);
    const float facing = glm::dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-12f)
        return false;
    // The raycaster is used without a null check, so callers have to rule out canvases without one
    // first, as Raycast does.
    if (facing < 0.0f && canvas.raycaster->ignoreReversedGraphics)
        return false;
    // A negative value puts the plane behind the ray's origin.
    const float t = glm::dot(c[0] - ray.origin, normal) / facing;
    if (t < 0.0f)
        return false;
    const glm::vec3 point = ray.origin + t * ray.direction;
    const glm::vec3 offset = point - c[0];
    // Fractions along the bottom and left edges: 50 units along an edge of 200 give 50 * 200 /
    // (200 * 200) = 0.25. The negated test below also rejects NaN, which fails each comparison.
    const float u = glm::dot(offset, xAxis) / glm::dot(xAxis, xAxis);
    const float v = glm::dot(offset, yAxis) / glm::dot(yAxis, yAxis);
    if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f))
        return false;
    // The clip was stored in the root canvas's space, so the world point is converted back before
    // the comparison.
    if (resolved.clipped && !resolved.clip.Contains(glm::vec2(Apply(root.worldToLocal, point))))
        return false;
    hit.worldPosition = point;
    hit.distance = root.overlay ? 0.0f : t;
    return true;
}

bool CanvasResolver::PassesFilters(const ResolvedGraphic& resolved, glm::vec2 screenPoint) const {
    // `filtered` remembers the outcome of the search: 0 means no filter above this graphic, 1 at
    // least one, and a negative value not known yet. Only 0 lets later calls skip the walk.
    if (resolved.filtered == 0)
        return true;
    const Graphic& graphic = *resolved.graphic;
    const Transform& top = canvases_[canvases_[resolved.canvas].root].canvas->transform();
    bool found = false;
    bool passes = true;
    for (const Transform* t = &graphic.transform(); t && passes; t = t->parent()) {
        const GameObject& object = t->gameObject();
        for (std::size_t i = 0; i < object.componentCount() && passes; ++i) {
            const Component& component = object.componentAt(i);
            const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(&component);
            if (!filter)
                continue;
            // Noted before the enabled check, so a filter that is disabled now is still asked once
            // it is enabled.
            found = true;
            const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
            if (behaviour && !behaviour->isActiveAndEnabled())
                continue;
            passes = filter->IsRaycastLocationValid(screenPoint, graphic);
        }
        // The root canvas's object is the last one asked; its own filters still count, those above
        // it do not.
        if (t == &top)
            break;
    }
    // Stored only after a pass, because a rejection ends the walk early.
    if (passes && resolved.filtered < 0)
        resolved.filtered = found ? 1 : 0;
    return passes;
}

void CanvasResolver::Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const {
    // Raycaster states are read once per call instead of once per graphic. Hits are appended to
    // `results`, which is not cleared here.
    raycasting_.resize(canvases_.size());
    for (std::size_t i = 0; i < canvases_.size(); ++i)
        raycasting_[i] =
            static_cast<char>(canvases_[i].raycaster && canvases_[i].raycaster->isActiveAndEnabled());
    for (const int bucketIndex : bucketOrder_) {
        const SortingBucket& bucket = buckets_[bucketIndex];
        const bool overlay = bucket.overlay;
        // Backwards, because the graphic recorded last in a bucket is on top; with the
        // front-to-back buckets this yields hits from the top down.
        for (auto it = bucket.graphics.rbegin(); it != bucket.graphics.rend(); ++it) {
            const ResolvedGraphic& resolved = graphics_[*it];
            // The shortcut compares screen pixels with world bounds directly, so it is limited to
            // overlay canvases. Points exactly on the border go on to the full test.
            if (overlay && (screenPoint.x < resolved.boundsMin.x || screenPoint.x > resolved.boundsMax.x ||
                            screenPoint.y < resolved.boundsMin.y || screenPoint.y > resolved.boundsMax.y))
                continue;
            if (!raycasting_[resolved.canvas])
                continue;
            Graphic& graphic = *resolved.graphic;
            if (!graphic.raycastTarget || !graphic.isActiveAndEnabled())
                continue;
            RaycastResult hit;
            if (!HitTest(resolved, screenPoint, hit))
                continue;
            bool blocked = false;
            // The callback returns whether to go on, so the search stops at the first group that
            // does not block raycasts, and that group alone takes the graphic out of the hit test.
            module_.ForEachGoverningGroup(graphic.transform(), [&](const CanvasGroup& group) {
                blocked = !group.blocksRaycasts;
                return !blocked;
            });
            // Filters come last, since they need a walk over the components of all objects up to
            // the root.
            if (blocked || !PassesFilters(resolved, screenPoint))
                continue;
            const ResolvedCanvas& canvas = canvases_[resolved.canvas];
            hit.gameObject = &graphic.gameObject();
            hit.graphic = &graphic;
            hit.canvas = canvas.canvas;
            hit.raycaster = canvas.raycaster;
            hit.layer = graphic.gameObject().layer();
            hit.sortingOrder = bucket.sortingOrder;
            hit.depth = resolved.depth;
            hit.screenPosition = screenPoint;
            results.push_back(std::move(hit));
        }
    }
}

// ---- Drawing ------------------------------------------------------------------------------

void CanvasResolver::Draw(DrawList& list) const {
    // The reverse of the hit test order: the rearmost bucket first and its graphics in walk order,
    // so later items cover earlier ones.
    for (auto order = bucketOrder_.rbegin(); order != bucketOrder_.rend(); ++order) {
        const SortingBucket& bucket = buckets_[*order];
        for (const int index : bucket.graphics) {
            const ResolvedGraphic& resolved = graphics_[index];
            const Graphic& graphic = *resolved.graphic;
            if (!graphic.drawsGeometry() || !graphic.isActiveAndEnabled())
                continue;
            const ResolvedCanvas& canvas = canvases_[resolved.canvas];
            const ResolvedCanvas& root = canvases_[canvas.root];
            DrawItem item;
            item.kind = graphic.drawKind();
            item.graphic = &graphic;
            item.canvas = canvas.canvas;
            item.overlay = root.overlay;
            item.sortingOrder = bucket.sortingOrder;
            item.corners = resolved.corners;
            float alpha = 1.0f;
            // Group alphas multiply, so two nested groups of 0.5 leave 0.25. They affect only the
            // alpha channel, while the state tint applies to all four.
            module_.ForEachGoverningGroup(graphic.transform(), [&](const CanvasGroup& group) {
                alpha *= group.alpha;
                return true;
            });
            item.color = graphic.color * graphic.stateTint() * glm::vec4(1.0f, 1.0f, 1.0f, alpha);
            item.material = graphic.material().get();
            if (resolved.clipped) {
                item.clipped = true;
                // Turned from root canvas space into world space, to match the corners of the
                // item.
                item.clip = BoundsIn(root.localToWorld, glm::mat4(1.0f), resolved.clip);
            }
            // The subclass fills in the item before the modifiers run, so they can change its
            // values. Modifiers nearest the graphic run first and those on the root canvas's
            // object last, each seeing the changes made before it.
            graphic.DescribeDraw(item);
            const Transform& top = root.canvas->transform();
            for (const Transform* t = &graphic.transform(); t; t = t->parent()) {
                const GameObject& object = t->gameObject();
                for (std::size_t i = 0; i < object.componentCount(); ++i) {
                    const Component& component = object.componentAt(i);
                    const auto* modifier = dynamic_cast<const IDrawModifier*>(&component);
                    const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
                    if (modifier && (!behaviour || behaviour->isActiveAndEnabled()))
                        modifier->ModifyDrawItem(item);
                }
                if (t == &top)
                    break;
            }
            list.items.push_back(item);
        }
    }
}

// ---- Dump -----------------------------------------------------------------------------------

namespace {
// Writes one line per object, indented two spaces per level, then its children. Rectangles and
// states are read from the live components, so they can be newer than the arrays of the last
// Rebuild.
void DumpNode(const UiModule& module, const RectTransform& rect, int level, std::string& out) {
    const GameObject& object = rect.gameObject();
    out.append(static_cast<std::size_t>(level) * 2, ' ');
    out += object.name();
    if (!object.activeSelf()) {
        out += " (inactive)\n";
        return;
    }
    out += ' ';
    out += FormatRect(rect.GetWorldCorners());
    const RectTransform::Parts& parts = rect.parts();
    if (const Canvas* canvas = parts.canvas) {
        out +=
            fmt::format(" canvas({}, order {}, scale {:.3f}{})", ModeName(canvas->renderMode),
                        canvas->sortingOrder(), canvas->scaleFactor(), canvas->enabled() ? "" : ", disabled");
        // A missing raycaster and a disabled one print the same.
        if (!parts.raycaster || !parts.raycaster->enabled())
            out += " no-raycaster";
    }
    if (const CanvasGroup* group = parts.canvasGroup) {
        out += fmt::format(" group(alpha {:.2f}", group->alpha);
        if (!group->interactable)
            out += ", not interactable";
        if (!group->blocksRaycasts)
            out += ", no raycasts";
        if (group->ignoreParentGroups)
            out += ", ignores parents";
        out += group->enabled() ? ")" : ", disabled)";
    }
    if (const RectMask2D* mask = parts.rectMask)
        out += mask->enabled() ? " mask" : " mask(disabled)";
    if (const Graphic* graphic = parts.graphic) {
        out += ' ';
        out += graphic->Summary();
        if (!graphic->enabled())
            out += " (disabled)";
    }
    out += '\n';
    // Children without a rectangle are listed by name only and not descended into, matching the
    // branches that Walk leaves out.
    for (const Transform* child : rect.transform().children()) {
        if (const RectTransform* childRect = module.Find(*child))
            DumpNode(module, *childRect, level + 1, out);
        else
            out.append(static_cast<std::size_t>(level + 1) * 2, ' ')
                .append(child->gameObject().name())
                .append(child->gameObject().activeSelf() ? " (no rectangle)\n" : " (inactive)\n");
    }
}
} // namespace

std::string CanvasResolver::Dump() const {
    std::string out;
    for (const ResolvedCanvas& canvas : canvases_) {
        // A root canvas stores its own index as its root, so only roots start a tree; nested
        // canvases appear inside it. Roots that were inactive or disabled at the last Rebuild have
        // no entry and are missing from the dump.
        if (&canvas == &canvases_[canvas.root])
            DumpNode(module_, canvas.canvas->rectTransform(), 0, out);
    }
    return out;
}

} // namespace engine::detail
