/*
 * Taps on units placed in front of a real camera and checks which one ends up picked. Placed
 * builds an object with a collider and ties it to a unit entity, and TapAt turns a world position
 * into a screen point, adds a press there and runs the pick system once. A hit moves the pick if
 * the unit is on the right layer, is not the captain and the game is in Gameplay.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Device/Screen.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/Camera.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Input/InputTypes.h"
#include "Sources/Features/Merging/Systems/PickUnitOnClickSystem.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Tests/Sources/Features/Support/BridgeFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

class PickUnitOnClickTest : public ::testing::Test, protected Testing::BridgeWorld {
protected:
    static constexpr int kUnitsLayer = 8;

    PickUnitOnClickTest() {
        engine::GameObject& cameraObject = runtime.CreateGameObject("Camera");
        camera_ = &cameraObject.AddComponent<engine::Camera>();
        // The screen gives the camera the size it needs to turn world positions into pixels.
        camera_->SetScreen(&screen_);
        contexts.meta().ReplaceMainCamera(
            engine::Ref<engine::Camera>(*camera_),
            engine::Ref<engine::Transform>(cameraObject, &cameraObject.transform()));
        contexts.meta().ReplaceGameState(GameState::Gameplay, GameState::PreGameplay);
        // The mask holds one bit, 1 << 8 = 256, so other layers are ignored. The pointer is passed
        // as a function and is read when the system runs, not here.
        pick_->Init(world_, 1u << kUnitsLayer, [this] { return pointer_; });
    }

    GameEntity& Placed(glm::vec3 position, int layer = kUnitsLayer) {
        engine::GameObject& object = runtime.CreateGameObject("Unit");
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        object.AddComponent<engine::SphereCollider>();
        GameEntity* entity = contexts.game().CreateEntity();
        entity->AddTransform(engine::Ref<engine::Transform>(object, &object.transform()));
        entity->AddSceneObject(engine::Ref<engine::GameObject>(object));
        entity->AddUnit(std::make_shared<UnitConfig>());
        // The physics world has to take over the new position before a tap can hit the collider
        // there.
        world_.SyncTransforms();
        return *entity;
    }
    void TapAt(glm::vec3 world) {
        const glm::vec3 screen = camera_->WorldToScreenPoint(world);
        // Set before the system runs, which reads the pointer through the function given to Init.
        pointer_ = {screen.x, screen.y};
        InputEntity* press = contexts.input().CreateEntity();
        press->AddPressed(InputPressDetails{pointer_, pointer_, 0.0f, true});
        pick_->Run();
        // The press is removed again, so each tap is a new one and none is left over for the next.
        press->Destroy();
    }

    engine::Screen screen_{1080, 1920, 420.0f};
    engine::Camera* camera_ = nullptr;
    engine::PhysicsWorld& world_ = engine::PhysicsWorld::Of(runtime);
    glm::vec2 pointer_{};
    std::unique_ptr<PickUnitOnClickSystem> pick_ = ecs::MakeReactiveSystem<PickUnitOnClickSystem>(contexts);
};

TEST_F(PickUnitOnClickTest, ATapMovesPickedToTheUnitHitButNeverToTheCaptain) {
    GameEntity& first = Placed({0, 0, 10});
    GameEntity& second = Placed({3, 0, 10});
    GameEntity& captain = Placed({-3, 0, 10});
    captain.isCaptain(true);
    Placed({0, 3, 10}, kUnitsLayer + 1); // on another layer
    struct Step {
        const char* what;
        glm::vec3 at;
        GameEntity* picked;
    };
    // The steps build on each other: the last three hit nothing that may be picked, so the pick
    // has to stay on the second unit.
    const Step steps[] = {
        {"a unit", {0, 0, 10}, &first},
        {"another unit takes it over", {3, 0, 10}, &second},
        {"the captain keeps it where it was", {-3, 0, 10}, &second},
        {"a unit of another layer", {0, 3, 10}, &second},
        {"empty water", {0, -3, 10}, &second},
    };
    for (const Step& step : steps) {
        TapAt(step.at);
        EXPECT_EQ(contexts.game().pickedEntity(), step.picked) << step.what;
    }
    // The pick has moved and was not copied: the first unit lost it to the second.
    EXPECT_FALSE(first.isPicked());
}

TEST_F(PickUnitOnClickTest, OutsideGameplayATapPicksNothing) {
    Placed({0, 0, 10});
    // The new state comes first and the previous one second. The tap then goes exactly where the
    // unit stands, so the state alone keeps it from being picked.
    contexts.meta().ReplaceGameState(GameState::GameOver, GameState::Gameplay);
    TapAt({0, 0, 10});
    EXPECT_FALSE(contexts.game().isPicked());
}

} // namespace
} // namespace Ostrel
