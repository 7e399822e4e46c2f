#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"

#include <memory>

class Contexts;
class UiEntity;

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

class SmartReference;

// Leans the virtual camera of its panel's scene sideways as the panels
// slide: follow and aim offsets move along x with the scroll distance from
// its panel. Only a panel next to the current one (or the current one) moves;
// one further away keeps its offsets.
class PanelVCam final : public engine::Cloneable<PanelVCam, engine::Behaviour>, public engine::IInjectable {
public:
    std::shared_ptr<SmartReference> panelRef;
    float followMaxOffset = 5.0f;
    float trackMaxOffset = 8.0f;
    float lerpSpeed = 5.0f;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);

    static void DescribeFields(engine::FieldTable<PanelVCam>& fields);

protected:
    void Start() override;
    void Update() override;

private:
    UiEntity* Panel() const;

    Contexts* _contexts = nullptr;
    UiEntity* _panel = nullptr;
    int _panelCreationIndex = -1;
    bool _isReady = false;
};

} // namespace Ostrel
