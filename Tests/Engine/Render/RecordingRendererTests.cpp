/*
 * Checks when sprite renderers share a material and when they have their own, and how a line
 * renderer guards its point list. sharedMaterial reaches the one common to all copies of a
 * template, material gives the renderer a private one, and drawnMaterial returns whichever
 * applies.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SpriteRenderer, AnOwnMaterialStartsAsTheSharedOneAndChangesOnlyThisRenderer) {
    Runtime runtime;
    GameObject& enemy = runtime.CreateGameObject("Enemy");
    SpriteRenderer& sprite = enemy.AddComponent<SpriteRenderer>();
    sprite.sharedMaterial().SetFloat("_Thickness", 0.0f);
    GameObject& copy = runtime.Instantiate(enemy);
    auto* copied = copy.GetComponent<SpriteRenderer>();
    ASSERT_NE(copied, nullptr);

    // The first call to material() makes the private copy, so the write cannot reach the
    // template's renderer.
    copied->material().SetFloat("_Thickness", 0.3f);
    EXPECT_FLOAT_EQ(copied->drawnMaterial().GetFloat("_Thickness"), 0.3f);
    EXPECT_FLOAT_EQ(sprite.drawnMaterial().GetFloat("_Thickness"), 0.0f);
    // Reading drawnMaterial above must not create a private material as a side effect.
    EXPECT_FALSE(sprite.hasOwnMaterial());

    // The shared material stays shared between copies of one template.
    sprite.sharedMaterial().SetFloat("_Glow", 1.0f);
    EXPECT_FLOAT_EQ(copied->sharedMaterial().GetFloat("_Glow"), 1.0f);
}

TEST(SpriteRenderer, ACopyOfARendererWithItsOwnMaterialGetsASeparateOne) {
    Runtime runtime;
    GameObject& unit = runtime.CreateGameObject("Unit");
    SpriteRenderer& sprite = unit.AddComponent<SpriteRenderer>();
    sprite.color = {1.0f, 0.0f, 0.0f, 1.0f};
    sprite.flipX = true;
    // The private material exists before the object is instantiated, so the copy must get a
    // duplicate; sharing the pointer would let the write below change the original.
    sprite.material().SetFloat("_Thickness", 0.5f);
    auto* copied = runtime.Instantiate(unit).GetComponent<SpriteRenderer>();
    ASSERT_NE(copied, nullptr);
    copied->material().SetFloat("_Thickness", 0.0f);
    EXPECT_FLOAT_EQ(sprite.material().GetFloat("_Thickness"), 0.5f);
    EXPECT_EQ(copied->color, sprite.color);
    EXPECT_TRUE(copied->flipX);
}

TEST(LineRenderer, KeepsItsPointsAndIgnoresIndicesOutsideThem) {
    Runtime runtime;
    LineRenderer& rope = runtime.CreateGameObject("Rope").AddComponent<LineRenderer>();
    rope.SetPositionCount(2);
    rope.SetPosition(0, {1.0f, 2.0f, 3.0f});
    rope.SetPosition(1, {4.0f, 5.0f, 6.0f});
    // With 2 points only indices 0 and 1 are valid. Writing just past the end must not grow the
    // list.
    rope.SetPosition(2, {9.0f, 9.0f, 9.0f});
    rope.SetPosition(-1, {9.0f, 9.0f, 9.0f});
    ASSERT_EQ(rope.positionCount(), 2);
    EXPECT_EQ(rope.GetPosition(1), glm::vec3(4.0f, 5.0f, 6.0f));
    // Reading outside the list gives a zero vector, which a caller cannot tell from a real point
    // at the origin.
    EXPECT_EQ(rope.GetPosition(5), glm::vec3(0.0f));

    // A negative count is treated as 0 and so clears the list.
    rope.SetPositionCount(-3);
    EXPECT_EQ(rope.positionCount(), 0);
    EXPECT_TRUE(rope.positions().empty());
}

} // namespace
} // namespace engine
