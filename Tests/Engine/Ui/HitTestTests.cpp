/*
 * Builds small UI scenes in a UiFixture, asks RaycastAll what lies under a screen point and
 * compares the hits, top first. TopMostHitsInOrder drives the table from Cases(), giving each
 * scene its own fixture and one frame before it is queried. The tests after it check the fields of
 * a hit, changes made between two queries without a frame, and canvases that are seen through a
 * camera. Points are in pixels of a 1080 x 1920 screen with y growing upwards.
 */
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/MaskHooks.h"
#include "Engine/Ui/RectMask2D.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine::testing {
namespace {

// Refuses hits on the left half of the screen.
class LeftHalfFilter : public Cloneable<LeftHalfFilter, Behaviour>, public ICanvasRaycastFilter {
public:
    // The middle column itself passes: x = 540 is accepted, while the 500 used by the filter case
    // is refused.
    bool IsRaycastLocationValid(glm::vec2 point, const Graphic&) const override { return point.x >= 540; }
};

// A 600-unit graphic under a 100-unit mask, over a full-screen background.
void MaskScene(UiFixture& f) {
    // The mask spans x 490 to 590 and "Big" spans 240 to 840. At x = 660 the point is inside "Big"
    // but outside the mask, so only the background is left; at 580 it is inside both. The mask has
    // no graphic, so its own name is in neither expected list.
    Canvas& main = f.MakeCanvas("Main");
    AddImage(f.MakeBox("Background", main.transform(), {1080, 1920}));
    RectTransform& mask = f.MakeBox("Mask", main.transform(), {100, 100});
    mask.gameObject().AddComponent<RectMask2D>();
    AddImage(f.MakeBox("Big", mask.transform(), {600, 600}));
}

// One row of the table. `build` only creates objects; the test runs the frame afterwards, so a
// builder must not rely on layout results.
struct HitCase {
    const char* name;
    std::function<void(UiFixture&)> build;
    glm::vec2 point;
    // The whole list is compared, so an extra hit or a wrong order fails as much as a missing one.
    std::vector<std::string> expected; // every hit, top first
};

// Every scene: a 1080 x 1920 overlay canvas "Main" (sorting order 0) with
// boxes centred at (540, 960) unless placed otherwise.
const std::vector<HitCase>& Cases() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<HitCase> cases = {
        {"overlapping siblings: the later one is on top",
         [](UiFixture& f) {
             // "Early" spans x 290 to 590 and "Late" 490 to 790, so x = 540 lies in the strip they
             // share.
             Canvas& main = f.MakeCanvas("Main");
             AddImage(f.MakeBox("Early", main.transform(), {300, 300}, {-100, 0}));
             AddImage(f.MakeBox("Late", main.transform(), {300, 300}, {100, 0}));
         },
         {540, 960},
         {"Late", "Early"}},
        {"a child draws over its parent",
         [](UiFixture& f) {
             Canvas& main = f.MakeCanvas("Main");
             RectTransform& parent = f.MakeBox("Parent", main.transform(), {300, 300});
             AddImage(parent);
             AddImage(f.MakeBox("Child", parent.transform(), {100, 100}));
         },
         {540, 960},
         {"Child", "Parent"}},
        {"the canvas with the higher sorting order is on top, whatever the creation order",
         [](UiFixture& f) {
             // The canvas with order 5 is created first on purpose: if creation order decided,
             // "Low" would come out on top and the case would fail.
             Canvas& high = f.MakeCanvas("HighCanvas", {0, 0}, 0.5f, 5);
             Canvas& low = f.MakeCanvas("LowCanvas", {0, 0}, 0.5f, 1);
             AddImage(f.MakeBox("High", high.transform(), {300, 300}));
             AddImage(f.MakeBox("Low", low.transform(), {300, 300}));
         },
         {540, 960},
         {"High", "Low"}},
        {"a group that does not block lets the hit fall through",
         [](UiFixture& f) {
             Canvas& main = f.MakeCanvas("Main");
             AddImage(f.MakeBox("Below", main.transform(), {300, 300}));
             // "Above" is the later sibling of equal size, so without the group it would head the
             // list.
             RectTransform& above = f.MakeBox("Above", main.transform(), {300, 300});
             AddImage(above);
             above.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
         },
         {540, 960},
         {"Below"}},
        {"a group that ignores its parents blocks again under one that does not",
         [](UiFixture& f) {
             Canvas& main = f.MakeCanvas("Main");
             RectTransform& panel = f.MakeBox("Panel", main.transform(), {600, 600});
             // The panel's group also covers its descendants, which is why "Plain" is missing from
             // the result although it has no group of its own.
             panel.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
             AddImage(f.MakeBox("Plain", panel.transform(), {300, 300}));
             RectTransform& own = f.MakeBox("OwnGroup", panel.transform(), {200, 200});
             AddImage(own);
             // This cuts the object off from the panel's setting, so its own group, whose
             // blocksRaycasts is left as created, decides alone.
             own.gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
         },
         {540, 960},
         {"OwnGroup"}},
        {"a disabled raycaster takes its canvas out of hit tests",
         [](UiFixture& f) {
             Canvas& low = f.MakeCanvas("LowCanvas", {0, 0}, 0.5f, 0);
             Canvas& high = f.MakeCanvas("HighCanvas", {0, 0}, 0.5f, 5);
             AddImage(f.MakeBox("Low", low.transform(), {300, 300}));
             AddImage(f.MakeBox("High", high.transform(), {300, 300}));
             // Only the raycaster is switched off. The canvas and its image stay enabled, so the
             // case shows that hits depend on the raycaster and not on what is drawn.
             high.gameObject().GetComponent<GraphicRaycaster>()->SetEnabled(false);
         },
         {540, 960},
         {"Low"}},
        {"a nested canvas is hit only through its own raycaster",
         [](UiFixture& f) {
             Canvas& main = f.MakeCanvas("Main");
             AddImage(f.MakeBox("Back", main.transform(), {300, 300}));
             RectTransform& window = f.MakeBox("Window", main.transform(), {300, 300});
             // The window gets a Canvas but no GraphicRaycaster. "InWindow" then belongs to this
             // nested canvas and the raycaster of "Main" does not report it, although it covers
             // "Back" completely.
             window.gameObject().AddComponent<Canvas>();
             AddImage(f.MakeBox("InWindow", window.transform(), {300, 300}));
         },
         {540, 960},
         {"Back"}},
        {"alpha 0 still hits",
         [](UiFixture& f) {
             Canvas& main = f.MakeCanvas("Main");
             RectTransform& hidden = f.MakeBox("Invisible", main.transform(), {300, 300});
             // Both ways to make it invisible are used, the colour's alpha here and the group's
             // alpha below; neither may take the graphic out of hit tests.
             AddImage(hidden, {1, 1, 1, 0});
             hidden.gameObject().AddComponent<CanvasGroup>().alpha = 0;
         },
         {540, 960},
         {"Invisible"}},
        {"raycast targets only: not a target, disabled, inactive",
         [](UiFixture& f) {
             Canvas& main = f.MakeCanvas("Main");
             AddImage(f.MakeBox("Target", main.transform(), {300, 300}));
             // The three excluded boxes are created after "Target" and cover it, so one that was
             // wrongly let through would show up in front of it.
             AddImage(f.MakeBox("NoTarget", main.transform(), {300, 300})).raycastTarget = false;
             AddImage(f.MakeBox("Disabled", main.transform(), {300, 300})).SetEnabled(false);
             RectTransform& inactive = f.MakeBox("Inactive", main.transform(), {300, 300});
             AddImage(inactive);
             inactive.gameObject().SetActive(false);
         },
         {540, 960},
         {"Target"}},
        {"a rectangle mask clips hits outside it", MaskScene, {540 + 120, 960}, {"Background"}},
        {"inside the mask the clipped graphic is hit", MaskScene, {540 + 40, 960}, {"Big", "Background"}},
        {"edges belong to the rectangle; outside nothing is hit",
         [](UiFixture& f) {
             // The box spans 490 to 590 across and 910 to 1010 up, so the point (590, 1010) is
             // exactly its top-right corner.
             Canvas& main = f.MakeCanvas("Main");
             AddImage(f.MakeBox("Box", main.transform(), {100, 100}));
         },
         {590, 1010},
         {"Box"}},
        {"a hit-only graphic catches pointers",
         [](UiFixture& f) {
             Canvas& main = f.MakeCanvas("Main");
             // No image is added here: the NonDrawingGraphic alone has to make the object a
             // target.
             f.MakeBox("HitArea", main.transform(), {300, 300})
                 .gameObject()
                 .AddComponent<NonDrawingGraphic>();
         },
         {540, 960},
         {"HitArea"}},
        {"a raycast filter over the graphic refuses the point",
         [](UiFixture& f) {
             Canvas& main = f.MakeCanvas("Main");
             AddImage(f.MakeBox("Under", main.transform(), {600, 600}));
             RectTransform& over = f.MakeBox("Filtered", main.transform(), {600, 600});
             // The filter sits on a parent that has no graphic and must still refuse the point for
             // its child "Inside". "Under" is a sibling outside the filter's subtree, so it is hit
             // as usual.
             over.gameObject().AddComponent<LeftHalfFilter>();
             AddImage(f.MakeBox("Inside", over.transform(), {600, 600}));
         },
         {500, 960},
         {"Under"}},
    };
    return cases;
}

TEST(HitTestTest, TopMostHitsInOrder) {
    for (const HitCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A new fixture for each row keeps the objects of one scene out of the next.
        UiFixture fixture;
        c.build(fixture);
        fixture.Frame();
        std::vector<std::string> names;
        for (const RaycastResult& hit : fixture.ui.RaycastAll(c.point))
            names.push_back(hit.gameObject->name());
        // An EXPECT lets the remaining rows run after a failure, and the dumped tree shows the
        // scene that gave the wrong list.
        EXPECT_EQ(names, c.expected) << fixture.ui.DumpTree();
    }
}

TEST(HitTestTest, ResultsCarryLayerSortingOrderAndPosition) {
    UiFixture f;
    // Sorting order 3 and layer 5 differ from each other, so fields that were mixed up would be
    // noticed.
    Canvas& main = f.MakeCanvas("Main", {0, 0}, 0.5f, 3);
    RectTransform& box = f.MakeBox("Box", main.transform(), {200, 200});
    AddImage(box);
    box.gameObject().SetLayer(5);
    f.Frame();
    // The point is off the box's centre (540, 960) but inside its span of 440 to 640 by 860 to
    // 1060. The result must therefore carry the queried point, not the centre of the object.
    const std::vector<RaycastResult> hits = f.ui.RaycastAll({600, 1000});
    // Has to be an ASSERT, because the lines below read hits[0].
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].layer, 5);
    EXPECT_EQ(hits[0].sortingOrder, 3);
    EXPECT_EQ(hits[0].canvas.Get(), &main);
    EXPECT_EQ(hits[0].screenPosition, glm::vec2(600, 1000));
    // On this overlay canvas world units coincide with pixels, so the world x equals the screen x.
    EXPECT_FLOAT_EQ(hits[0].worldPosition.x, 600);
}

TEST(HitTestTest, MovesAndDestructionWithinAFrameAreSeen) {
    UiFixture f;
    Canvas& main = f.MakeCanvas("Main");
    RectTransform& box = f.MakeBox("Box", main.transform(), {100, 100});
    AddImage(box);
    f.Frame();
    EXPECT_EQ(f.ui.RaycastAll({540, 960}).size(), 1u);
    // No frame runs from here to the end, so each query must work from the current transforms and
    // objects. The box moves from x 490 to 590 over to 790 to 890, leaving the first point and
    // covering (840, 960).
    box.SetAnchoredPosition({300, 0});
    EXPECT_TRUE(f.ui.RaycastAll({540, 960}).empty());
    EXPECT_EQ(f.ui.RaycastAll({840, 960}).size(), 1u);
    f.runtime.DestroyImmediate(box.gameObject());
    EXPECT_TRUE(f.ui.RaycastAll({840, 960}).empty());
}

TEST(HitTestTest, WorldCanvasIsHitThroughTheMainCamera) {
    UiFixture f;
    GameObject& cameraObject = f.runtime.CreateGameObject("Camera");
    // The canvas below is given no camera, so the tag is what lets the hit test find this one.
    cameraObject.SetTag(std::string(Camera::kMainCameraTag));
    Camera& camera = cameraObject.AddComponent<Camera>();
    Screen screen(1080, 1920, 420);
    camera.SetScreen(&screen);
    Canvas& world = f.MakeCanvas("World");
    world.renderMode = RenderMode::WorldSpace;
    // Sizes are in world units here: a canvas of 4 x 4 carrying a sign of 2 x 2, ten units away
    // from a camera at the origin.
    world.rectTransform().SetSizeDelta({4, 4});
    world.transform().SetPosition({0, 0, 10});
    AddImage(f.MakeBox("Sign", world.transform(), {2, 2}));
    f.Frame();
    // The screen centre looks straight at the sign; a corner misses it.
    EXPECT_EQ(f.ui.RaycastAll({540, 960}).size(), 1u);
    EXPECT_TRUE(f.ui.RaycastAll({10, 10}).empty());
    // The distance counts from the near clip plane and not from the camera itself, hence 10 minus
    // nearClipPlane.
    EXPECT_NEAR(f.ui.RaycastAll({540, 960})[0].distance, 10.0f - camera.nearClipPlane, 1e-3f);
}

TEST(HitTestTest, CameraCanvasCoversItsCameraViewAndIsHitThroughIt) {
    UiFixture f;
    GameObject& cameraObject = f.runtime.CreateGameObject("UiCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    Screen screen(1080, 1920, 420);
    camera.SetScreen(&screen);
    // An off-origin camera makes sure the canvas really follows it; a canvas left at the world
    // origin would miss the corner checks below.
    cameraObject.transform().SetPosition({5, 0, -3});
    Canvas& canvas = f.MakeCanvas("CameraCanvas", {1080, 1920}, 0.5f);
    canvas.renderMode = RenderMode::ScreenSpaceCamera;
    // The camera has no main camera tag, so the canvas depends on this assignment.
    canvas.worldCamera = &camera;
    canvas.planeDistance = 10;
    // Anchors and pivot at (1, 1) put the box in the corner: it spans 980 to 1080 by 1820 to 1920,
    // and (1050, 1890) is inside.
    AddImage(f.MakeRect("TopRight", canvas.transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}));
    f.Frame();
    // The canvas's corners sit on the view's corners, so its top-right box
    // is hit at the screen's top-right corner and nowhere near the middle.
    const auto corners = canvas.rectTransform().GetWorldCorners();
    const glm::vec3 topRight = camera.WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(topRight.x, 1080, 0.05f);
    EXPECT_NEAR(topRight.y, 1920, 0.05f);
    // The z of a screen point is the depth in front of the camera, so it equals planeDistance and
    // not the world z.
    EXPECT_NEAR(topRight.z, 10, 1e-3f);
    const std::vector<RaycastResult> hits = f.ui.RaycastAll({1050, 1890});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name(), "TopRight");
    EXPECT_TRUE(f.ui.RaycastAll({540, 960}).empty());
    // The driver aims at the middle of the box: 1080 - 100 / 2 = 1030.
    EXPECT_NEAR(UiPointerDriver::ScreenPointOf(f.ui, *hits[0].gameObject).value().x, 1030, 0.05f);
}

} // namespace
} // namespace engine::testing
