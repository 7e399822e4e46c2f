/*
 * Builds a path tween from the component's fields and keeps a single handle to it. Restart kills
 * the old tween before creating the next; Start calls it only with autoPlay set, and OnDisable
 * kills what is running. A manager must arrive through Inject or SetManager before Restart can
 * create anything.
 */
#include "Engine/Tween/TweenPath.h"

#include "Engine/Assets/Fields.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/TweenNames.h"

namespace engine::tween {

// Members are listed by hand, so a new field must be added here or copies get its default. Leaving
// tween_ out keeps a copy's Kill from ending the original's tween.
TweenPath::TweenPath(const TweenPath& other)
    : Cloneable(other)
    , IInjectable(other)
    , waypoints(other.waypoints)
    , duration(other.duration)
    , pathType(other.pathType)
    , ease(other.ease)
    , loops(other.loops)
    , loopType(other.loopType)
    , isLocal(other.isLocal)
    , isRelative(other.isRelative)
    , autoPlay(other.autoPlay)
    , manager_(other.manager_) {}

// A failed resolve keeps the manager already set.
void TweenPath::Inject(InjectContext& context) {
    if (TweenManager* manager = context.TryResolve<TweenManager>())
        manager_ = manager;
}

void TweenPath::Restart() {
    Kill();
    if (manager_ == nullptr || waypoints.empty())
        return;
    Transform& own = transform();
    // Offsets go into a copy; added to the member itself they would pile up with each Restart.
    // Waypoint (1, 0, 0) from origin (5, 0, 0) becomes (6, 0, 0).
    std::vector<glm::vec3> points = waypoints;
    if (isRelative) {
        const glm::vec3 origin = isLocal ? own.localPosition() : own.position();
        for (glm::vec3& point : points)
            point += origin;
    }
    tween_ = isLocal ? LocalPath(*manager_, own, std::move(points), duration, pathType)
                     : Path(*manager_, own, std::move(points), duration, pathType);
    tween_.SetEase(ease).SetLoops(loops, loopType).SetLink(gameObject());
}

void TweenPath::Complete(bool withCallbacks) {
    if (tween_.IsActive())
        tween_.Complete(withCallbacks);
}

void TweenPath::Kill() {
    if (tween_.IsActive())
        tween_.Kill();
    tween_ = {};
}

void TweenPath::Start() {
    if (autoPlay)
        Restart();
}

void TweenPath::OnDisable() {
    Kill();
}

void TweenPath::DescribeFields(FieldTable<TweenPath>& fields) {
    fields.Add("waypoints", &TweenPath::waypoints);
    fields.Add("duration", &TweenPath::duration);
    fields.Add("pathType", &TweenPath::pathType);
    fields.Add("ease", &TweenPath::ease);
    fields.Add("loops", &TweenPath::loops, "-1 loops for ever");
    fields.Add("loopType", &TweenPath::loopType);
    fields.Add("isLocal", &TweenPath::isLocal);
    fields.Add("isRelative", &TweenPath::isRelative, "Waypoints are offsets from the start position");
    fields.Add("autoPlay", &TweenPath::autoPlay);
}

} // namespace engine::tween
