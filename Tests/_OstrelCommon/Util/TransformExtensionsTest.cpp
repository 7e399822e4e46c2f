/*
 * Builds small object trees in a runtime and checks helpers that search below a transform, spell
 * out its path and switch its siblings. Make creates an object and attaches it to a parent if one
 * is given, so the order of the calls sets the order of the children, on which the search results
 * depend.
 */
#include "_OstrelCommon/Scripts/Util/TransformExtensions.h"

#include "Engine/Core/Runtime.h"

#include <gtest/gtest.h>

namespace Ostrel::Common {
namespace {

class TransformExtensionsTest : public ::testing::Test {
protected:
    engine::GameObject& Make(const char* name, engine::GameObject* parent = nullptr) {
        engine::GameObject& object = runtime_.CreateGameObject(name);
        if (parent != nullptr) {
            object.transform().SetParent(&parent->transform());
        }
        return object;
    }

    engine::Runtime runtime_;
};

TEST_F(TransformExtensionsTest, FindRecursivePrefersADirectChildThenTheEarlierSubtree) {
    engine::GameObject& root = Make("Root");
    engine::GameObject& a = Make("A", &root);
    engine::GameObject& b = Make("B", &root);
    // The target below B is nearer to the root than this one, yet this one is found: A's subtree
    // is searched to its end before B's.
    engine::GameObject& deepInA = Make("Target", &Make("A1", &a));
    Make("Target", &b);
    using TransformExtensions::FindRecursive;
    EXPECT_EQ(FindRecursive(root.transform(), "Target"), &deepInA.transform());
    // Added after A and B but found before the targets inside them, since the direct children are
    // tried first.
    engine::GameObject& direct = Make("Target", &root);
    EXPECT_EQ(FindRecursive(root.transform(), "Target"), &direct.transform());
    // A slash makes the argument a path of child names instead of a single name.
    EXPECT_EQ(FindRecursive(root.transform(), "A/A1"), &a.transform().GetChild(0));
    EXPECT_EQ(FindRecursive(root.transform(), "Nowhere"), nullptr);
}

TEST_F(TransformExtensionsTest, ScenePathNamesEveryLevel) {
    engine::GameObject& leaf = Make("Leaf", &Make("Child", &Make("Root")));
    EXPECT_EQ(TransformExtensions::GetScenePath(leaf.transform()), "/Root/Child/Leaf");
    EXPECT_EQ(TransformExtensions::GetScenePath(Make("Alone").transform()), "/Alone");
}

TEST_F(TransformExtensionsTest, SiblingsAreSwitchedAndAnOrphanOnlyWarns) {
    engine::GameObject& root = Make("Root");
    engine::GameObject& me = Make("Me", &root);
    engine::GameObject& first = Make("First", &root);
    engine::GameObject& second = Make("Second", &root);
    // The object passed in only leads to the parent; it keeps its own state while the parent's
    // other children are switched.
    TransformExtensions::SiblingsSetAcitve(me.transform(), false);
    EXPECT_TRUE(me.activeSelf());
    EXPECT_FALSE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());

    auto records = std::make_shared<engine::RecordingLogSink>();
    runtime_.log().AddSink(records);
    // Without a parent there are no siblings to walk, so the call changes nothing and logs a
    // warning with the object's name.
    TransformExtensions::SiblingsSetAcitve(root.transform(), false);
    EXPECT_TRUE(root.activeSelf());
    EXPECT_TRUE(
        records->Contains("SiblingsSetAcitve on 'Root', which has no parent", engine::LogLevel::Warning));
}

} // namespace
} // namespace Ostrel::Common
