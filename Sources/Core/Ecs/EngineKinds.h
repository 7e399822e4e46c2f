// Engine objects that component records refer to. Records only hold them
// (weak handles or shared references); the engine modules that own each kind
// give the full definitions.
#pragma once

namespace engine {

class GameObject;
class Transform;

class Animator;
class Camera;
class RectTransform;
template <class T>
class Task;

} // namespace engine
