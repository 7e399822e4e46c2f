/*
 * Checks three helpers on engine types: a layer test against a 32-bit mask, a random pick from a
 * list of clips, and a layer change that runs down a transform tree.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Sources/Core/Utils/VxEngineExtensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Ostrel {
namespace {

TEST(VxEngineExtensions, ContainsReadsTheLayersBitModulo32) {
    struct Case {
        std::uint32_t mask;
        int layer;
        bool contains;
    };
    // The layer wraps modulo 32, negatives included: 35 reads bit 3, 32 reads bit 0, -1 reads bit
    // 31 and -2 reads bit 30.
    const Case cases[] = {
        {1U << 3, 3, true},   {1U << 3, 35, true},     {1U << 3, 4, false}, {1U << 31, -1, true},
        {1U << 31, 31, true}, {0xFFFFFFFEU, 0, false}, {1U, 32, true},      {1U << 30, -2, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VxEngineExtensions::Contains(c.mask, c.layer), c.contains) << c.mask << " " << c.layer;
}

TEST(VxEngineExtensions, GetRandomIsNullForNoClipsAndDrawsEveryClip) {
    engine::Random random(11);
    // An empty list gives null instead of an index out of range.
    EXPECT_EQ(VxEngineExtensions::GetRandom({}, random), nullptr);
    const std::vector<std::shared_ptr<engine::AudioClip>> clips = {std::make_shared<engine::AudioClip>(),
                                                                   std::make_shared<engine::AudioClip>()};
    bool seen[2] = {false, false};
    // With two clips, an even pick would miss one of them in 50 draws only about twice in 2^50
    // runs.
    for (int i = 0; i < 50; ++i) {
        const auto clip = VxEngineExtensions::GetRandom(clips, random);
        ASSERT_NE(clip, nullptr);
        seen[clip == clips[0] ? 0 : 1] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST(VxEngineExtensions, ChangeLayersRecursivelyReachesEveryDescendant) {
    engine::Runtime runtime;
    engine::GameObject& root = runtime.CreateGameObject("Root");
    engine::GameObject& child = runtime.CreateGameObject("Child");
    engine::GameObject& grandchild = runtime.CreateGameObject("Grandchild");
    // A chain of three levels, because a change that stopped at direct children would pass with
    // only two.
    child.transform().SetParent(&root.transform());
    grandchild.transform().SetParent(&child.transform());
    VxEngineExtensions::ChangeLayersRecursively(root, 5);
    EXPECT_EQ(root.layer(), 5);
    EXPECT_EQ(child.layer(), 5);
    EXPECT_EQ(grandchild.layer(), 5);
}

} // namespace
} // namespace Ostrel
