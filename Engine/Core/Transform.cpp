/*
 * Derives world poses from the stored local ones by recursing through the parents, and turns
 * world-space writes back into local values. Nothing is cached, so a world read walks up to the
 * root, and a change to an ancestor shows at once in the poses below it. World-space writes end in
 * SetPosition and SetRotation, which convert through the parent's current pose. Re-parenting is
 * handed to the runtime, while sibling order is edited here in place, in the parent's child list
 * or in the list the runtime gives for an object without a parent.
 */
#include "Engine/Core/Transform.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Rotation.h"
#include "Engine/Core/Runtime.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
    // An axis scaled to nearly zero cannot be inverted, so its component becomes 0 instead of
    // infinity or NaN.
    auto divide = [](float x, float y) { return std::fabs(y) < 1e-12f ? 0.0f : x / y; };
    return {divide(a.x, b.x), divide(a.y, b.y), divide(a.z, b.z)};
}
} // namespace

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    return gameObject_.runtime().Reparent(*this, parent, worldPositionStays);
}

namespace {
template <typename T>
int IndexIn(const std::vector<T*>& list, const T* item) {
    // An item missing from the list reads as 0, the same answer as for the first one.
    const auto found = std::find(list.begin(), list.end(), item);
    return found == list.end() ? 0 : static_cast<int>(found - list.begin());
}

template <typename T>
void MoveTo(std::vector<T*>& list, T* item, int index) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end())
        return;
    list.erase(found);
    // Clamped after the erase, so the index counts places among the remaining items: moving A in
    // [A, B, C] to 2 gives [B, C, A], and a larger index gives the same.
    const auto clamped = static_cast<std::ptrdiff_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + clamped, item);
}
} // namespace

int Transform::GetSiblingIndex() const {
    if (parent_)
        return IndexIn(parent_->children_, this);
    const auto* roots = gameObject_.runtime().SiblingsOf(gameObject_);
    return roots ? IndexIn<GameObject>(*roots, &gameObject_) : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        MoveTo(parent_->children_, this, index);
        return;
    }
    if (auto* roots = gameObject_.runtime().SiblingsOf(gameObject_))
        MoveTo(*roots, &gameObject_, index);
}

void Transform::SetAsLastSibling() {
    // Far beyond a real list's length; MoveTo clamps it to the end.
    SetSiblingIndex(1 << 30);
}

Transform& Transform::root() {
    Transform* current = this;
    while (current->parent_)
        current = current->parent_;
    return *current;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* current = this; current; current = current->parent_) {
        if (current == &other)
            return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        // Takes one name off the path per round. Empty parts are skipped, so "/Hull//Mast" finds
        // the same as "Hull/Mast". Among children with equal names the first in sibling order is
        // taken, and the search does not go back to the others when the rest of the path fails
        // below it.
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty())
            continue;
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->gameObject_.name() == part) {
                next = child;
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
    }
    // A path without names, such as "" or "/", never leaves the start and counts as absent.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
    // Loops over a copy, because re-parenting a child changes children_ during the loop.
    const auto children = children_;
    for (Transform* child : children)
        child->SetParent(nullptr, true);
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Keeps the stored rotation at unit length, which also removes the rounding drift that
    // repeated Rotate calls would build up.
    localRotation_ = glm::normalize(rotation);
}

glm::vec3 Transform::localEulerAngles() const {
    return rotation::ToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = rotation::FromEuler(degrees);
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    localPosition_ = position;
    SetLocalRotation(rotation);
}

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& position) {
    // Under a parent with an axis scaled to zero, that local component becomes 0, and position()
    // may then differ from the value given here.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
}

glm::quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
    const glm::quat normalized = glm::normalize(rotation);
    // World is parent times local, so local is the inverse parent times world: under a parent
    // turned 90 degrees about Y, a wanted 120 degrees about Y is stored as 30.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * normalized) : normalized;
}

glm::vec3 Transform::eulerAngles() const {
    return rotation::ToEuler(rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(rotation::FromEuler(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::lossyScale() const {
    if (!parent_)
        return localScale_;
    // Undo the world rotation and read the scale off the remaining diagonal.
    const glm::mat3 world(localToWorldMatrix());
    // For a parent scaled by 2 and a child by 3 the diagonal reads 6. A turned child under an
    // unevenly scaled parent also leaves skew beside the diagonal, which is dropped.
    const glm::mat3 unrotated = glm::mat3_cast(glm::inverse(rotation())) * world;
    return {unrotated[0][0], unrotated[1][1], unrotated[2][2]};
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

void Transform::SetForward(const glm::vec3& direction) {
    SetRotation(rotation::LookRotation(direction));
}

glm::mat4 Transform::localToWorldMatrix() const {
    // The product applies right to left, scale, rotation, then position, and must keep the same
    // order as TransformPoint.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    // With scale 2, a 90 degree turn about Y and position (1, 0, 0), the point (0, 0, 1) is scaled
    // to (0, 0, 2), turned to (2, 0, 0) and moved to (3, 0, 0).
    const glm::vec3 local = localPosition_ + localRotation_ * (localScale_ * point);
    return parent_ ? parent_->TransformPoint(local) : local;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    // Undoes TransformPoint in reverse: the recursion first brings the point into the parent's
    // space, then this object's position, rotation and scale are taken off in that order.
    const glm::vec3 inParent = parent_ ? parent_->InverseTransformPoint(point) : point;
    return SafeDivide(glm::inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
    return rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(rotation()) * direction;
}

glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
    // TransformPoint without the positions, so an offset comes out the same wherever the objects
    // stand.
    const glm::vec3 local = localRotation_ * (localScale_ * vector);
    return parent_ ? parent_->TransformVector(local) : local;
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const {
    const glm::vec3 inParent = parent_ ? parent_->InverseTransformVector(vector) : vector;
    return SafeDivide(glm::inverse(localRotation_) * inParent, localScale_);
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldPoint - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left as it
    // was.
    if (glm::dot(direction, direction) < 1e-12f)
        return;
    SetRotation(rotation::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    const glm::quat delta = rotation::FromEuler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // A delta multiplied on the right turns about the object's own axes; on the left, as in
        // the other branch, about the world's.
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * rotation::AngleAxis(degrees, axis));
    } else {
        SetRotation(rotation::AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat turn = rotation::AngleAxis(degrees, axis);
    // Turns the offset from the pivot: around the origin, an object at (0, 0, 2) turned 90 degrees
    // about Y lands at (2, 0, 0). The same turn is then applied to its rotation, so it keeps the
    // same side towards the pivot.
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::Translate(const glm::vec3& translation, Space relativeTo) {
    if (relativeTo == Space::Self) {
        // The object's axes give only the direction. Scale takes no part, so a translation of
        // length 1 moves one world unit however large the object is.
        SetPosition(position() + TransformDirection(translation));
    } else {
        SetPosition(position() + translation);
    }
}

} // namespace engine
