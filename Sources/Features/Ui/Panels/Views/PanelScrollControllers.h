// Scroll views inside the main-menu panels yield to the horizontal swipe.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"

class Contexts;

namespace Ostrel {

// Keeps its object's scroll rectangle enabled only while the panels are not
// being dragged sideways.
class PanelScrollRectController final
    : public engine::Cloneable<PanelScrollRectController, engine::Behaviour>,
      public engine::IInjectable {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts) { _contexts = &contexts; }

protected:
    void Update() override;

private:
    Contexts* _contexts = nullptr;
};

// Cancels the drag of its object's scroller once the panels are dragged
// sideways.
class PanelUiScrollerController final
    : public engine::Cloneable<PanelUiScrollerController, engine::Behaviour>,
      public engine::IInjectable {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts) { _contexts = &contexts; }

protected:
    void Update() override;

private:
    Contexts* _contexts = nullptr;
};

} // namespace Ostrel
