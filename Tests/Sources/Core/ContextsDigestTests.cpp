/*
 * Checks that DigestContexts follows the content of a Contexts root and not the identity of the
 * root that holds it. Populate writes the same entities into separate roots, so their digests must
 * first agree. After that, single changes are made and each result is compared with the digest
 * saved at the start.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/Ecs/ContextsDigest.h"
#include "Sources/Generated/Input/InputMatcher.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

// Fills a root with the same few entities every time.
void Populate(Contexts& contexts, engine::GameObject& object) {
    InputEntity* touch = contexts.input().CreateEntity();
    touch->AddTouchId(0);
    // Each call makes its own data object, so a later change through one root leaves the others as
    // they were.
    auto data = std::make_shared<TouchInternalData>(4);
    data->PushSnapshot(0.5f, {10.0f, 20.0f});
    touch->AddTouchInternalData(data);
    touch->AddTouchType(TouchType::Default);
    touch->isTap(true);
    contexts.meta().SetGameState(GameState::TitleScreen, GameState::None);
    contexts.game().CreateEntity()->AddSceneObject(engine::Ref<engine::GameObject>(&object));
}

TEST(ContextsDigest, TheSameContentGivesTheSameDigestAndAnyFieldChangesIt) {
    engine::Runtime runtime;
    engine::GameObject& object = runtime.CreateGameObject("Ship");
    Contexts first;
    Contexts second;
    Populate(first, object);
    Populate(second, object);
    const std::uint64_t digest = DigestContexts(first);
    EXPECT_EQ(digest, DigestContexts(second));

    // Inside a shared state object, in a flag, in a weak handle.
    second.input()
        .GetGroup(InputMatcher::TouchId())
        .GetSingleEntity()
        ->touchInternalData()
        .value->pressDuration = 0.25f;
    EXPECT_NE(DigestContexts(second), digest);
    Contexts third;
    Populate(third, object);
    third.input().GetGroup(InputMatcher::TouchId()).GetSingleEntity()->isTap(false);
    EXPECT_NE(DigestContexts(third), digest);
    // Nothing in the root itself is written here; only what its handle reads as changes. This
    // comes last because filling the third root still needs the live object.
    runtime.DestroyImmediate(object);
    EXPECT_NE(DigestContexts(first), digest) << "a handle to a destroyed object reads as none";
}

TEST(ContextsDigest, EmptyRootsAgreeAndAnEntityMoreDoesNot) {
    Contexts a;
    Contexts b;
    EXPECT_EQ(DigestContexts(a), DigestContexts(b));
    // The new entity carries no component, so its mere presence has to count.
    b.ui().CreateEntity();
    EXPECT_NE(DigestContexts(a), DigestContexts(b));
}

} // namespace
} // namespace Ostrel
