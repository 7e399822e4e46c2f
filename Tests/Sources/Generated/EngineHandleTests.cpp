// Components that hold engine objects keep weak handles: the object's owner
// decides its life, and a handle to a destroyed one reads as null.
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Core/Ecs/Contexts.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineHandleTest, UiRectTransformReadsNullOnceItsObjectIsGone) {
    engine::Runtime runtime;
    Contexts contexts;
    engine::GameObject& object = runtime.CreateGameObject("Button");
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    UiEntity* entity = contexts.ui().CreateEntity();
    entity->AddRectTransform(&rect);
    EXPECT_EQ(entity->rectTransform().value.Get(), &rect);
    runtime.DestroyImmediate(object);
    EXPECT_TRUE(entity->rectTransform().value.IsNull());
}

} // namespace
