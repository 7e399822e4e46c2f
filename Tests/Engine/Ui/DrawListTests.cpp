/*
 * Builds small canvas trees and checks what the UI system reports about them: a flat draw list
 * with resolved colour, corners and clip for each item, and a text dump of the tree. A frame is
 * run after the tree is built so that the layout is resolved before either is read. Rectangles are
 * in screen pixels with y pointing up.
 */
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/MaskHooks.h"
#include "Engine/Render/Material.h"
#include "Engine/Ui/RectMask2D.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// Marks every item under its object as cut out by its own rectangle.
class CutOut : public Cloneable<CutOut, Behaviour>, public IDrawModifier {
public:
    void ModifyDrawItem(DrawItem& item) const override {
        item.cutout = true;
        // The object must have a RectTransform, since the corners are read straight from it.
        item.cutoutCorners = gameObject().GetComponent<RectTransform>()->GetWorldCorners();
    }
};

class DrawListTest : public ::testing::Test, public UiFixture {};

TEST_F(DrawListTest, ItemsComeBackToFrontWithEffectiveColourSpriteFillAndClip) {
    // Made first but given the higher order, so the list must follow the sorting order and not the
    // order of creation.
    Canvas& front = MakeCanvas("Front", {0, 0}, 0.5f, 1);
    Canvas& back = MakeCanvas("Back", {0, 0}, 0.5f, 0);
    AddImage(MakeBox("Backdrop", back.transform(), {1080, 1920}), {0, 0, 1, 1});
    RectTransform& panel = MakeBox("Panel", front.transform(), {400, 400});
    panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    panel.gameObject().AddComponent<RectMask2D>().padding = {10, 20, 30, 40};
    Sprite sprite;
    sprite.texture = "Ui/Bar";
    Image& bar = AddImage(MakeBox("Bar", panel.transform(), {600, 100}), {1, 0, 0, 0.8f});
    bar.SetSprite(&sprite);
    bar.SetType(ImageType::Filled);
    bar.SetFillAmount(0.3f);
    bar.SetMaterial(std::make_shared<Material>("Ui/Glow"));
    // Must add no item to the list, hence two items for three graphics.
    MakeBox("HitOnly", panel.transform(), {50, 50}).gameObject().AddComponent<NonDrawingGraphic>();
    Frame();

    const DrawList list = ui.BuildDrawList();
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].graphic->name(), "Backdrop");
    EXPECT_FALSE(list.items[0].clipped);
    const DrawItem& item = list.items[1];
    EXPECT_EQ(item.graphic->name(), "Bar");
    EXPECT_EQ(item.kind, DrawKind::Image);
    EXPECT_EQ(item.sortingOrder, 1);
    EXPECT_EQ(item.sprite, &sprite);
    EXPECT_EQ(item.imageType, ImageType::Filled);
    EXPECT_FLOAT_EQ(item.fillAmount, 0.3f);
    EXPECT_EQ(item.material->shader(), "Ui/Glow");
    // The bar's own alpha times that of the panel's group: 0.8 * 0.5 = 0.4.
    EXPECT_EQ(item.color, glm::vec4(1, 0, 0, 0.4f));
    // The bar is wider than the panel, 540 - 300 = 240 to 840, and its corners stay uncut; the
    // clip is reported separately.
    EXPECT_EQ(item.corners[0], glm::vec3(240, 910, 0));
    EXPECT_EQ(item.corners[2], glm::vec3(840, 1010, 0));
    // The panel covers 340..740 x 760..1160, less the padding (left 10,
    // bottom 20, right 30, top 40).
    EXPECT_TRUE(item.clipped);
    // Left 340 + 10, bottom 760 + 20, width 400 - 10 - 30, height 400 - 20 - 40.
    EXPECT_EQ(item.clip, (Rect{350, 780, 360, 340}));
    EXPECT_FALSE(item.cutout);

    // No frame is run after this, so the modifier is found while the list is built. It sits on the
    // panel and yet marks the bar, its child.
    panel.gameObject().AddComponent<CutOut>();
    EXPECT_TRUE(ui.BuildDrawList().items[1].cutout);
}

TEST_F(DrawListTest, DumpShowsTheResolvedTreeWithWhatEachObjectShows) {
    Canvas& main = MakeCanvas("Main", {1080, 1920}, 0.5f);
    RectTransform& panel = MakeBox("Panel", main.transform(), {400, 200});
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.25f;
    group.interactable = false;
    AddImage(MakeBox("Icon", panel.transform(), {50, 50}), {1, 1, 1, 1});
    MakeBox("Hidden", panel.transform(), {50, 50}).gameObject().SetActive(false);
    // Half the reference size on both axes, so the scale is 0.5. The panel becomes 200 x 100
    // around (270, 480), which puts its corner at (170, 430).
    screen = {540, 960};
    Frame();
    // The group's alpha is shown on its own line and is not multiplied into the icon's colour. An
    // inactive object is listed without a rectangle.
    EXPECT_EQ(ui.DumpTree(), "Main [0.0, 0.0, 540.0 x 960.0] canvas(overlay, order 0, scale 0.500)\n"
                             "  Panel [170.0, 430.0, 200.0 x 100.0] group(alpha 0.25, not interactable)\n"
                             "    Icon [257.5, 467.5, 25.0 x 25.0] image color=1.00,1.00,1.00,1.00\n"
                             "    Hidden (inactive)\n");
}

} // namespace
} // namespace engine::testing
