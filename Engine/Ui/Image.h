#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/ImageTypes.h"
#include "Engine/Ui/LayoutInterfaces.h"
#include "Engine/Ui/Sprite.h"

namespace engine {

// A sprite drawn over the rectangle: stretched (simple), nine-sliced
// (corners kept at the sprite's border size), tiled, or filled (cut by
// `fillAmount`, which reads clamped to [0, 1]). Without a sprite it draws
// its colour. Its preferred size is the sprite's size in canvas units (the
// border size for sliced and tiled images).
class Image : public Cloneable<Image, Graphic>, public ILayoutElement {
public:
    const Sprite* sprite() const { return sprite_.get(); }
    void SetSprite(const Sprite* sprite);

    ImageType type() const { return type_; }
    void SetType(ImageType type);
    FillMethod fillMethod = FillMethod::Horizontal;
    // 0 starts at the left or bottom (or the first corner of a sweep).
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1.0f;

    float fillAmount() const;
    void SetFillAmount(float amount);

    // Sizes the rectangle to the sprite's size in canvas units.
    void SetNativeSize();

    DrawKind drawKind() const override { return DrawKind::Image; }
    void DescribeDraw(DrawItem& item) const override;
    std::string Summary() const override;

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    bool layoutActive() const override { return isActiveAndEnabled(); }

    static void DescribeFields(FieldTable<Image>& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    glm::vec2 PreferredSize() const;

    AssetRef<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    float fillAmount_ = 1.0f;
};

// A texture drawn over the rectangle through a UV window, for pictures that
// are no sprites.
class RawImage : public Cloneable<RawImage, Graphic> {
public:
    std::string texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    DrawKind drawKind() const override { return DrawKind::RawImage; }
    void DescribeDraw(DrawItem& item) const override;
    std::string Summary() const override;

    static void DescribeFields(FieldTable<RawImage>& fields);
};

} // namespace engine
