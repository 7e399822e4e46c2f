#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/GameMode/GameModeNames.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameModeListener.h"

#include <vector>

class Contexts;
class MetaEntity;

namespace engine {
class CanvasGroup;
}

namespace Ostrel {

// Shows its canvas group in the listed game modes and hides it in the others.
class GameModeCanvasGroup : public engine::Cloneable<GameModeCanvasGroup, engine::Behaviour>,
                            public engine::IInjectable,
                            public IAnyGameModeListener {
public:
    std::vector<GameMode> modes;
    bool disableSceneObject = false;

    GameModeCanvasGroup() = default;
    GameModeCanvasGroup(const GameModeCanvasGroup& other);

    static void DescribeFields(engine::FieldTable<GameModeCanvasGroup>& fields);

    void Inject(engine::InjectContext& context) override;
    // Registers on a listener entity of its own and shows the present mode at once.
    void Init(Contexts& contexts);

    void OnAnyGameMode(MetaEntity* entity, GameMode current, GameMode previous) override;

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    MetaEntity* _listenerEntity = nullptr;
};

} // namespace Ostrel
