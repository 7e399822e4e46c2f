/*
 * Two switchable views over UI components: one drives a canvas group, the other swaps an image's
 * sprite and colour. Both hold a weak handle to a component on their own object; the group is
 * looked up while the handle is empty, the image only in Awake. The group's state is read back
 * from its alpha, the image's from a stored flag.
 */
#include "Sources/Features/_Common/Views/Activables.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Sprite.h"
#include "Sources/Features/Ui/Utils/CanvasGroupExtensions.h"

namespace Ostrel {

void ActivableCanvasGroup::Awake() {
    Group();
}

engine::CanvasGroup* ActivableCanvasGroup::Group() {
    // Looked up when first needed too: it may be switched before its first activation.
    if (!_canvasGroup) {
        if (auto* group = gameObject().GetComponent<engine::CanvasGroup>())
            _canvasGroup = engine::Ref<engine::CanvasGroup>(*group);
    }
    return _canvasGroup.Get();
}

void ActivableCanvasGroup::SetActive(bool value) {
    if (engine::CanvasGroup* group = Group())
        CanvasGroupExtensions::SetActive(*group, value);
}

bool ActivableCanvasGroup::IsActive() {
    engine::CanvasGroup* group = Group();
    // Any alpha above zero counts as active, so a group halfway through a fade reads as on.
    return group != nullptr && group->alpha > 0.0f;
}

void ActivableImage::DescribeFields(engine::FieldTable<ActivableImage>& fields) {
    fields.Add("activeSprite", &ActivableImage::activeSprite);
    fields.Add("activeColor", &ActivableImage::activeColor);
    fields.Add("inactiveSprite", &ActivableImage::inactiveSprite);
    fields.Add("inactiveColor", &ActivableImage::inactiveColor);
}

void ActivableImage::Awake() {
    if (auto* image = gameObject().GetComponent<engine::Image>())
        _image = engine::Ref<engine::Image>(*image);
    SetActive(false);
}

void ActivableImage::SetActive(bool value) {
    // Stored before the image check, so IsActive follows the last call even when there is no image
    // to update.
    _isActive = value;
    engine::Image* image = _image.Get();
    if (image == nullptr)
        return;
    image->SetSprite(value ? activeSprite.get() : inactiveSprite.get());
    image->color = value ? activeColor : inactiveColor;
}

} // namespace Ostrel
