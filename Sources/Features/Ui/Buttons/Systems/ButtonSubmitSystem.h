#pragma once

#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Generated/Input/InputEntity.h"
#include "Sources/Generated/Ui/UiEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace Ostrel {

// Runs the buttons named by the submit requests of one step, each button at
// most once: its submit event when it is interactable, its non-interactable
// event otherwise. Duplicate requests are destroyed; the rest are left to
// the input cleanup.
class ButtonSubmitSystem final : public ecs::ReactiveSystem<InputEntity> {
public:
    explicit ButtonSubmitSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override;
    bool Filter(InputEntity& entity) override;
    void Execute(const std::vector<InputEntity*>& entities) override;

private:
    Contexts& _contexts;
    std::vector<UiEntity*> _executedBuffer;
};

// The same for the hold-submit requests of hold buttons.
class ButtonHoldSubmitSystem final : public ecs::ReactiveSystem<InputEntity> {
public:
    explicit ButtonHoldSubmitSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override;
    bool Filter(InputEntity& entity) override;
    void Execute(const std::vector<InputEntity*>& entities) override;

private:
    Contexts& _contexts;
    std::vector<UiEntity*> _executedBuffer;
};

// A button selected while it submits on selection gets a submit request,
// which the submit system next in the feature runs in the same step.
class ButtonAutoSubmitSystem final : public ecs::ReactiveSystem<UiEntity> {
public:
    explicit ButtonAutoSubmitSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<UiEntity>> GetTrigger(ecs::Context<UiEntity>& context) override;
    bool Filter(UiEntity& entity) override;
    void Execute(const std::vector<UiEntity*>& entities) override;

private:
    Contexts& _contexts;
};

} // namespace Ostrel
