#pragma once

#include "Engine/Core/Connection.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Core/UpdateLoops/UpdateListeners.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <string>
#include <vector>

class Contexts;
class InputEntity;

namespace engine {
class Camera;
class DebugDraw;
} // namespace engine

namespace Ostrel {

class UpdateService;
struct InputConfig;

// Draws every active touch into the game view when the configuration asks for
// it: its press and current positions with its id, its position history, and
// "Tap!" or "Swipe!" while those are set. It draws in the late update, after
// the fixed steps' reset, so the labels show only when the release frame ran
// no fixed step.
class InputVisualizationSystem final : public ecs::IInitializeSystem,
                                       public engine::IInjectable,
                                       public ILateUpdateListener {
public:
    static constexpr std::array<glm::vec4, 7> kPalette = {
        glm::vec4(1.0f, 1.0f, 1.0f, 1.0f), glm::vec4(0.0f, 1.0f, 0.0f, 1.0f),
        glm::vec4(0.0f, 1.0f, 1.0f, 1.0f), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f),
        glm::vec4(1.0f, 0.0f, 1.0f, 1.0f), glm::vec4(1.0f, 0.9216f, 0.0157f, 1.0f),
        glm::vec4(0.0f, 0.0f, 1.0f, 1.0f),
    };

    explicit InputVisualizationSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    // Stores the services and listens to every late update from then on.
    void Init(InputConfig& inputConfig, UpdateService& updateService, engine::DebugDraw& debugDraw);

    void Initialize() override {}
    void OnLateUpdate(float dt) override;

private:
    void DrawTouch(const engine::Camera& camera, const InputEntity& touch);
    glm::vec3 ToWorld(const engine::Camera& camera, float x, float y) const;

    Contexts& _contexts;
    ecs::Group<InputEntity>& _activeTouches;
    std::vector<InputEntity*> _buffer;
    std::vector<glm::vec3> _points;
    std::string _label;
    InputConfig* _inputConfig = nullptr;
    UpdateService* _updateService = nullptr;
    engine::DebugDraw* _debugDraw = nullptr;
    // Listens for the system's whole life, and no longer.
    engine::ScopedConnection _lateUpdate;
};

} // namespace Ostrel
