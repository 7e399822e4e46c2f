// A character's nickname on its entity, and the label that shows it.
#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/SceneObjectEntity/Processors/ISceneObjectEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyNicknameListener.h"

#include <string>

namespace engine {
class Random;
class TextLabel;
} // namespace engine

namespace Ostrel {

class NicknameConfig;

// Gives the entity its nickname once: drawn from the rules, or the one set in the editor.
class AddNicknameComponent final : public engine::Cloneable<AddNicknameComponent, engine::Behaviour>,
                                   public ISceneObjectEntity,
                                   public engine::IInjectable {
public:
    AddNicknameComponent() = default;
    AddNicknameComponent(const AddNicknameComponent& other)
        : Cloneable(other)
        , pickRandom(other.pickRandom)
        , predefinedNickname(other.predefinedNickname) {}

    bool pickRandom = false;
    std::string predefinedNickname;

    void Inject(engine::InjectContext& context) override;
    void Init(const NicknameConfig& config, engine::Random& random) {
        _config = &config;
        _random = &random;
    }
    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}

    static void DescribeFields(engine::FieldTable<AddNicknameComponent>& fields) {
        fields.Add("pickRandom", &AddNicknameComponent::pickRandom);
        fields.Add("predefinedNickname", &AddNicknameComponent::predefinedNickname);
    }

private:
    const NicknameConfig* _config = nullptr;
    engine::Random* _random = nullptr;
};

// Shows the nickname of its own entity only, however many characters carry one.
class NicknameLabel final : public engine::Cloneable<NicknameLabel, engine::Behaviour>,
                            public ISceneObjectEntity,
                            public IAnyNicknameListener {
public:
    NicknameLabel() = default;
    NicknameLabel(const NicknameLabel& other)
        : Cloneable(other)
        , ISceneObjectEntity(other)
        , IAnyNicknameListener(other) {}

    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnAnyNickname(GameEntity* entity, const std::string& value) override;

    static void DescribeFields(engine::FieldTable<NicknameLabel>& /*fields*/) {}

private:
    void Show(const std::string& value);

    GameEntity* _entity = nullptr;
    int _creationIndex = -1;
};

} // namespace Ostrel
