#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/TweenTypes.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
template <typename T>
class FieldTable;
} // namespace engine

namespace engine::tween {

class TweenManager;

// Moves its own object through waypoints set in the editor. Relative, the
// waypoints are offsets from where the object stands when the path starts, so
// one path serves every copy wherever it is. Each start builds the tween anew
// from the present position; the tween dies with the object and stops when
// the object is disabled, so a pooled copy never moves while it waits.
class TweenPath : public Cloneable<TweenPath, Behaviour>, public IInjectable {
public:
    std::vector<glm::vec3> waypoints;
    float duration = 1.0f;
    PathType pathType = PathType::Linear;
    Ease ease = Ease::Linear;
    int loops = 1; // -1 loops for ever
    LoopType loopType = LoopType::Restart;
    bool isLocal = false;
    bool isRelative = false;
    bool autoPlay = false;

    TweenPath() = default;
    // A copy builds its own tween.
    TweenPath(const TweenPath& other);
    TweenPath& operator=(const TweenPath&) = delete;

    void Inject(InjectContext& context) override;
    void SetManager(TweenManager* manager) { manager_ = manager; }

    void SetRelative(bool relative = true) { isRelative = relative; }
    // Kills the running tween and starts the path again from the present
    // position. Without a manager or waypoints nothing moves.
    void Restart();
    void Complete(bool withCallbacks = true);
    void Kill();
    bool isPlaying() const { return tween_.IsPlaying(); }
    // The tween of the last start; inactive before the first one.
    Tween tween() const { return tween_; }

    static void DescribeFields(FieldTable<TweenPath>& fields);

protected:
    void Start() override;
    void OnDisable() override;

private:
    TweenManager* manager_ = nullptr;
    Tween tween_;
};

} // namespace engine::tween
