/*
 * Hands sprite and texture settings to draw items and tells the layout how large an image would
 * like to be. Changing the sprite or type marks the layout, since the preferred size is derived
 * from both. Image adds itself to the object's layout parts after the base has claimed the graphic
 * slot, and undoes the two steps in reverse order.
 */
#include "Engine/Ui/Image.h"

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Math.h"
#include "Engine/Ui/Internal/LayoutParts.h"

#include <fmt/format.h>

namespace engine {

void Sprite::DescribeFields(FieldTable<Sprite>& fields) {
    fields.Add("texture", &Sprite::texture, "The texture the sprite is cut from (not read headless)");
    fields.Add("size", &Sprite::size, "Width and height in texture pixels");
    fields.Add("pivot", &Sprite::pivot);
    fields.Add("border", &Sprite::border, "Left, bottom, right, top slice borders in texture pixels");
    fields.Add("pixelsPerUnit", &Sprite::pixelsPerUnit);
}

void Image::DescribeFields(FieldTable<Image>& fields) {
    fields.Inherit<Graphic>();
    fields.Add("sprite", &Image::sprite_);
    fields.Add("type", &Image::type_);
    fields.Add("fillMethod", &Image::fillMethod);
    fields.Add("fillOrigin", &Image::fillOrigin);
    fields.Add("fillAmount", &Image::fillAmount_, "0..1; values outside read clamped");
    fields.Add("fillClockwise", &Image::fillClockwise);
    fields.Add("preserveAspect", &Image::preserveAspect);
    fields.Add("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
}

void Image::SetSprite(const Sprite* sprite) {
    // Setting the same sprite again returns early and so causes no layout work.
    if (sprite_.get() == sprite)
        return;
    sprite_ = AssetRef<Sprite>(const_cast<Sprite*>(sprite));
    MarkLayoutChanged();
}

void Image::SetType(ImageType type) {
    if (type_ == type)
        return;
    type_ = type;
    MarkLayoutChanged();
}

float Image::fillAmount() const {
    // Clamped on reading as well as in the setter, because the field table binds the raw member.
    return math::Clamp01(fillAmount_);
}

void Image::SetFillAmount(float amount) {
    // No layout mark is needed, as the preferred size does not depend on the fill.
    fillAmount_ = math::Clamp01(amount);
}

glm::vec2 Image::PreferredSize() const {
    const Sprite* sprite = sprite_.get();
    if (!sprite)
        return glm::vec2(0.0f);
    // A multiplier of zero or less counts as 1, which keeps the division below valid.
    const float multiplier = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
    const float scale = sprite->unitScale() / multiplier;
    // Sliced and tiled images ask only for room for their borders, left plus right and bottom plus
    // top. Borders of 8, 4, 8, 4 at a scale of 0.5 give 8 x 4.
    if (type_ == ImageType::Sliced || type_ == ImageType::Tiled)
        return glm::vec2(sprite->border.x + sprite->border.z, sprite->border.y + sprite->border.w) * scale;
    return sprite->size * scale;
}

float Image::preferredWidth() const {
    return PreferredSize().x;
}

float Image::preferredHeight() const {
    return PreferredSize().y;
}

void Image::SetNativeSize() {
    if (!sprite_)
        return;
    const float multiplier = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
    RectTransform& rect = rectTransform();
    // The anchors are brought together first so that the parent's size adds nothing and the size
    // delta alone is the size. The whole sprite counts here, even for sliced and tiled images.
    rect.SetAnchorMax(rect.anchorMin());
    rect.SetSizeDelta(sprite_->size * sprite_->unitScale() / multiplier);
}

void Image::DescribeDraw(DrawItem& item) const {
    item.sprite = sprite_.get();
    item.imageType = type_;
    item.fillMethod = fillMethod;
    item.fillOrigin = fillOrigin;
    // Other types report a full amount, so a value left over from a filled image does not cut
    // them.
    item.fillAmount = type_ == ImageType::Filled ? fillAmount() : 1.0f;
    item.fillClockwise = fillClockwise;
}

std::string Image::Summary() const {
    std::string summary = "image";
    // A sprite without an id is shown by its texture name.
    if (const Sprite* sprite = sprite_.get())
        summary += fmt::format(" sprite={}", sprite->id().empty() ? sprite->texture : sprite->id());
    if (type_ == ImageType::Filled)
        summary += fmt::format(" fill={:.2f}", fillAmount());
    summary += fmt::format(" color={:.2f},{:.2f},{:.2f},{:.2f}", color.r, color.g, color.b, color.a);
    if (!raycastTarget)
        summary += " no-raycast";
    return summary;
}

void Image::Awake() {
    Graphic::Awake();
    detail::AttachLayoutParts(gameObject(), this, nullptr);
}

void Image::OnDestroy() {
    detail::DetachLayoutParts(gameObject().GetComponent<RectTransform>(), this, nullptr);
    Graphic::OnDestroy();
}

void RawImage::DescribeFields(FieldTable<RawImage>& fields) {
    fields.Inherit<Graphic>();
    fields.Add("texture", &RawImage::texture, "The texture's name (not read headless)");
    fields.Add("uvRect", &RawImage::uvRect, "The part of the texture shown, 0..1");
}

void RawImage::DescribeDraw(DrawItem& item) const {
    item.texture = texture;
    item.uvRect = uvRect;
}

std::string RawImage::Summary() const {
    return fmt::format("raw-image texture={} color={:.2f},{:.2f},{:.2f},{:.2f}", texture, color.r, color.g,
                       color.b, color.a);
}

} // namespace engine
