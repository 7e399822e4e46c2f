/*
 * Gives an entity its nickname and keeps a text label in step with it. The two components meet
 * only through the entity, so either may be set up first: the label shows a nickname already there
 * and listens for later ones.
 */
#include "Sources/Features/Units/Nicknames/NicknameViews.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Text/TextLabel.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"
#include "Sources/Features/Units/Nicknames/NicknameTypes.h"

namespace Ostrel {

void AddNicknameComponent::Inject(engine::InjectContext& context) {
    Init(context.Resolve<NicknameConfig>(), context.Resolve<engine::Runtime>().random());
}

// Leaves an existing nickname alone. A random one needs Inject or Init to have run before;
// otherwise the predefined name is used.
void AddNicknameComponent::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    GameEntity* entity = goe.entity();
    if (entity == nullptr || entity->hasNickname())
        return;
    const bool canDraw = pickRandom && _config != nullptr && _random != nullptr;
    entity->AddNickname(canDraw ? _config->GetRandomNickname(Gender::NotDefined, *_random)
                                : predefinedNickname);
}

void NicknameLabel::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    _entity = goe.entity();
    if (_entity == nullptr)
        return;
    // Kept beside the pointer so that a later entity at the same address is not taken for this
    // one.
    _creationIndex = _entity->creationIndex();
    _entity->AddAnyNicknameListener(static_cast<IAnyNicknameListener*>(this));
    // The listener was added just now, so a nickname set earlier has to be shown by hand.
    if (_entity->hasNickname())
        Show(_entity->nickname().value);
}

void NicknameLabel::OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    if (GameEntity* entity = goe.entity(); entity != nullptr && entity->hasAnyNicknameListener())
        entity->RemoveAnyNicknameListener(static_cast<IAnyNicknameListener*>(this));
    // Makes OnAnyNickname ignore whatever still arrives.
    _entity = nullptr;
}

void NicknameLabel::OnAnyNickname(GameEntity* entity, const std::string& value) {
    // Every character's nickname reaches every label: only the own one is shown.
    if (entity == nullptr || entity != _entity || entity->creationIndex() != _creationIndex)
        return;
    Show(value);
}

void NicknameLabel::Show(const std::string& value) {
    if (auto* label = gameObject().GetComponent<engine::TextLabel>())
        label->SetText(value);
}

} // namespace Ostrel
