#pragma once

#include <functional>

namespace engine::tween {

using TweenCallback = std::function<void()>;

// How a tween with several loops repeats: from the start each time, back and
// forth, or from the end of the previous loop (the change added each loop).
enum class LoopType { Restart, Yoyo, Incremental };

// Scaled tweens advance with the engine's scaled frame delta; unscaled tweens
// with the real frame delta, so they also run while the time scale is 0.
enum class UpdateType { Scaled, Unscaled };

// How a rotation tween given as Euler angles (degrees) turns:
// - Fast: the shortest way to the end rotation (never more than 180 degrees);
// - FastBeyond360: the Euler angles themselves are interpolated, so an end of
//   (0, 0, 720) turns twice;
// - WorldAxisAdd / LocalAxisAdd: the angles are added to the start rotation
//   about the world or the local axes.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

// How a path tween joins its waypoints.
enum class PathType { Linear, CatmullRom };

// Infinite loops for SetLoops.
inline constexpr int kInfiniteLoops = -1;

} // namespace engine::tween
