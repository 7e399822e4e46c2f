/*
 * Turns presses, moves and releases into touch events of one finger on the virtual input device,
 * and finds the objects and screen points to aim them at. The point overloads keep track of
 * whether the finger is down and where it last was; the object overloads first work out a screen
 * point and then call the point overloads. FindObjectByPath gives callers the object to pass in.
 */
#include "Engine/Ui/UiPointerDriver.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Input/VirtualInputDevice.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/RectTransformUtility.h"
#include "Engine/Ui/UiModule.h"

namespace engine {

void UiPointerDriver::Press(glm::vec2 point) {
    // A second press without a release lifts the finger at its last position first, so the device
    // gets an up between two downs.
    if (down_)
        Release();
    device_.TouchDown(finger_, point);
    down_ = true;
    position_ = point;
}

void UiPointerDriver::MoveTo(glm::vec2 point) {
    if (!down_)
        return;
    device_.TouchMove(finger_, point);
    position_ = point;
}

void UiPointerDriver::Release() {
    Release(position_);
}

void UiPointerDriver::Release(glm::vec2 point) {
    if (!down_)
        return;
    device_.TouchUp(finger_, point);
    down_ = false;
    position_ = point;
}

void UiPointerDriver::Click(glm::vec2 point) {
    Press(point);
    Release(point);
}

bool UiPointerDriver::Press(const GameObject& object) {
    const std::optional<glm::vec2> point = ScreenPointOf(module_, object);
    if (point)
        Press(*point);
    return point.has_value();
}

bool UiPointerDriver::Click(const GameObject& object) {
    const std::optional<glm::vec2> point = ScreenPointOf(module_, object);
    if (point)
        Click(*point);
    return point.has_value();
}

std::optional<glm::vec2> UiPointerDriver::ScreenPointOf(UiModule& module, const GameObject& object) {
    if (!object.activeInHierarchy())
        return std::nullopt;
    // Pending size changes must be laid out before the corners are read, or the point would come
    // from the old rectangle.
    module.UpdateLayout();
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect)
        return std::nullopt;
    Canvas* canvas = nullptr;
    // The walk goes on to the root and overwrites earlier finds, so the outermost active canvas
    // supplies the camera, even when the object sits in a nested one.
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (Canvas* found = o->GetComponent<Canvas>(); found && found->isActiveAndEnabled())
            canvas = found;
    }
    if (!canvas)
        return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite: (0, 0) and (200, 100) give the centre (100, 50).
    const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    return RectTransformUtility::WorldToScreenPoint(canvas->eventCamera(), centre);
}

GameObject* FindObjectByPath(Runtime& runtime, std::string_view path) {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    // For "/MainCanvas/TitleScreen/PlayButton" the root name is "MainCanvas" and the rest
    // "TitleScreen/PlayButton". Without a slash the whole path is the root name and the rest stays
    // empty, so the root itself is the match.
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    GameObject* inactiveMatch = nullptr;
    for (const SceneId scene : runtime.scenes()) {
        for (GameObject* root : runtime.RootObjects(scene)) {
            if (root->name() != rootName)
                continue;
            GameObject* found = root;
            if (!rest.empty()) {
                Transform* child = root->transform().Find(rest);
                found = child ? &child->gameObject() : nullptr;
            }
            if (!found)
                continue;
            if (found->activeInHierarchy())
                return found;
            // Root names may repeat, so the first inactive match is only kept as a fallback while
            // the search goes on for an active one.
            if (!inactiveMatch)
                inactiveMatch = found;
        }
    }
    return inactiveMatch;
}

} // namespace engine
