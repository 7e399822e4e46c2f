#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Core/UpdateLoops/UpdateListeners.h"
#include "Sources/Features/SceneObjectEntity/Processors/ISceneObjectEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace Ostrel {

class EntitiesInsideTriggerDetector;
class FrameTimer;
class UpdateService;

// Pushes the entities inside the volume of the detector on its object away
// from its centre: at the start of each fixed step it adds step x force
// along the direction from the centre to each one's Position to its Velocity.
//
// Its injection registers it as a simulation-step listener and its entity's
// creation registers it again (one registration goes with the entity), so
// while the entity exists it pushes twice per step.
class EntitiesPushOutBehaviour : public engine::Cloneable<EntitiesPushOutBehaviour, engine::Behaviour>,
                                 public ISimulationStepListener,
                                 public ISceneObjectEntity,
                                 public engine::IInjectable {
public:
    EntitiesPushOutBehaviour() = default;
    // A copy keeps the editor data only; it registers when it is injected.
    EntitiesPushOutBehaviour(const EntitiesPushOutBehaviour& other)
        : Cloneable(other)
        , force(other.force) {}
    ~EntitiesPushOutBehaviour() override;

    float force = 5.0f;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, UpdateService& updateService, FrameTimer& frameTimer);

    void OnSimulationStep(float step) override;
    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& contexts, SceneObjectEntity& goe) override;

    static void DescribeFields(engine::FieldTable<EntitiesPushOutBehaviour>& fields) {
        fields.Add("force", &EntitiesPushOutBehaviour::force, "Speed added per second of simulation");
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Register();
    void Unregister();

    engine::Ref<EntitiesInsideTriggerDetector> _detector;
    engine::Ref<engine::Transform> _transform;
    Contexts* _contexts = nullptr;
    UpdateService* _updateService = nullptr;
    // Keeps the service until the last registration is taken back.
    std::shared_ptr<UpdateService> _keepUpdateService;
    FrameTimer* _frameTimer = nullptr;
    // One handle per registration: the entity's end takes one back, destruction all.
    std::vector<engine::ScopedConnection> _registrations;
};

} // namespace Ostrel
