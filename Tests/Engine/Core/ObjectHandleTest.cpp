/*
 * Checks that object handles work as hash keys made of slot index and generation, and that a clone
 * map lookup tells an object from a later one in the same slot. The first tests compare plain
 * handle values, while the last creates and destroys objects in a runtime.
 */
#include "Engine/Core/ObjectHandle.h"

#include "Engine/Core/CloneMap.h"
#include "Engine/Core/Runtime.h"

#include <gtest/gtest.h>

#include <unordered_set>
#include <utility>

namespace engine {
namespace {

struct HandlePair {
    ObjectHandle a;
    ObjectHandle b;
};

class DistinctHandles : public ::testing::TestWithParam<HandlePair> {};

// Slot and generation both take part in the key: a reused slot, or slot and
// generation swapped, is another object.
TEST_P(DistinctHandles, AreDifferentKeysOfAHashedSet) {
    const auto& [a, b] = GetParam();
    std::unordered_set<ObjectHandle> keys{a};
    EXPECT_EQ(keys.count(a), 1u);
    EXPECT_EQ(keys.count(b), 0u);
    EXPECT_TRUE(keys.insert(b).second);
    EXPECT_NE(a.Packed(), b.Packed());
}

// The pairs cover swapped fields, one slot with two generations and two slots with one generation.
// A key that merely added or xored the two numbers would fail on the swapped pairs: 1 and 2 give
// the same sum either way round.
INSTANTIATE_TEST_SUITE_P(Cases, DistinctHandles,
                         ::testing::Values(HandlePair{{1, 2}, {2, 1}}, HandlePair{{7, 1}, {7, 2}},
                                           HandlePair{{0, 1}, {1, 1}},
                                           HandlePair{{0xFFFFFFFFu, 1}, {1, 0xFFFFFFFFu}}));

TEST(ObjectHandleTest, EqualHandlesHashAlike) {
    const ObjectHandle a{5, 9};
    const ObjectHandle b{5, 9};
    EXPECT_EQ(std::hash<ObjectHandle>{}(a), std::hash<ObjectHandle>{}(b));
    EXPECT_TRUE(ObjectHandle{}.IsNull());
}

TEST(ObjectHandleTest, CloneMapDoesNotMistakeAnObjectInAReusedSlotForTheOriginal) {
    Runtime runtime;
    GameObject& original = runtime.CreateGameObject("Original");
    GameObject& copy = runtime.CreateGameObject("Copy");
    const ObjectHandle originalHandle = original.handle();
    CloneMap map;
    map.Add(original, copy);
    EXPECT_EQ(map.Find(original), &copy);

    // Destroying the original frees its slot for the successor. The lookup at the end proves
    // something only if the slot really is reused, hence the ASSERT on the index.
    runtime.DestroyImmediate(original);
    GameObject& successor = runtime.CreateGameObject("Successor");
    ASSERT_EQ(successor.handle().index, originalHandle.index) << "the freed slot is taken again";
    EXPECT_NE(successor.handle().generation, originalHandle.generation);
    EXPECT_EQ(map.Find(successor), nullptr);
}

} // namespace
} // namespace engine
