#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"
#include "Sources/Features/SmartReferences/UiEntityReference.h"
#include "Sources/Features/Ui/UiObjectEntity/IUiObjectEntity.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyWindowStackListener.h"

#include <glm/vec2.hpp>

class UiEntity;

namespace engine {
class RectTransform;
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

class ButtonWrapper;

// The base of the behaviours that give a ButtonWrapper on their object one
// submit callback; the callback is taken off the button when they go.
class WindowButtonBase : public engine::Behaviour {
protected:
    WindowButtonBase() = default;
    WindowButtonBase(const WindowButtonBase& other)
        : engine::Behaviour(other) {}
    // Adds OnSubmit to the button's submit callbacks, once.
    void Hook();
    void OnDestroy() override;
    virtual void OnSubmit() = 0;

    Contexts* _contexts = nullptr;

private:
    void Submit() { OnSubmit(); }

    engine::Ref<ButtonWrapper> _button;
};

// Opens its window on submit.
class WindowOpenButton : public engine::Cloneable<WindowOpenButton, WindowButtonBase>,
                         public engine::IInjectable {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);
    void RemapReferences(const engine::CloneMap& map) override { windowToOpen.RemapReferences(map); }
    static void DescribeFields(engine::FieldTable<WindowOpenButton>& fields);

    UiEntityReference windowToOpen;

protected:
    void OnSubmit() override;
};

// Closes its window, or else the window it sits in, on submit.
class WindowCloseButton : public engine::Cloneable<WindowCloseButton, WindowButtonBase>,
                          public IUiObjectEntity {
public:
    void OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, UiObjectEntity& /*uoe*/) override {}
    void RemapReferences(const engine::CloneMap& map) override { windowToClose.RemapReferences(map); }
    static void DescribeFields(engine::FieldTable<WindowCloseButton>& fields);

    UiEntityReference windowToClose;

protected:
    void OnSubmit() override;

private:
    engine::Ref<UiObjectEntity> _uoe;
};

// Closes the current window, if any, on submit.
class CurrentWindowCloseButton : public engine::Cloneable<CurrentWindowCloseButton, WindowButtonBase>,
                                 public IUiObjectEntity {
public:
    void OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, UiObjectEntity& /*uoe*/) override {}

protected:
    void OnSubmit() override;
};

// Closes the window it sits in `closeDelay` seconds of real time after the
// submit, unless the window was closed meanwhile.
class WindowDelayedCloseButton : public engine::Cloneable<WindowDelayedCloseButton, WindowButtonBase>,
                                 public IUiObjectEntity {
public:
    void OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, UiObjectEntity& /*uoe*/) override {}
    static void DescribeFields(engine::FieldTable<WindowDelayedCloseButton>& fields);

    float closeDelay = 0.1f;

protected:
    void OnSubmit() override;

private:
    engine::Task<> CloseAfterDelay(UiEntity* window, int creationIndex);

    engine::Ref<UiObjectEntity> _uoe;
};

// A close button that slides in while a full-screen window is stacked and
// out again when none is.
class FullScreenWindowCloseButton : public engine::Cloneable<FullScreenWindowCloseButton, engine::Behaviour>,
                                    public IUiObjectEntity,
                                    public IAnyWindowStackListener,
                                    public engine::IInjectable {
public:
    FullScreenWindowCloseButton() = default;
    FullScreenWindowCloseButton(const FullScreenWindowCloseButton& other);
    FullScreenWindowCloseButton& operator=(const FullScreenWindowCloseButton&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(engine::tween::TweenManager& tweens) { _tweens = &tweens; }
    void OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnEntityDestroyed(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnAnyWindowStack(UiEntity* entity, const std::shared_ptr<std::vector<UiEntity*>>& value) override;
    void ShowButton();
    void HideButton();
    bool hidden() const { return _hidden; }

    static void DescribeFields(engine::FieldTable<FullScreenWindowCloseButton>& fields);

    float showDuration = 0.3f;
    float showDelay = 0.0f;
    engine::tween::Ease showEase = engine::tween::Ease::OutBack;
    float hideOffset = -300.0f;
    float hideDuration = 0.3f;
    float hideDelay = 0.0f;
    engine::tween::Ease hideEase = engine::tween::Ease::InBack;

private:
    void MoveTo(float y, float duration, float delay, engine::tween::Ease ease);

    engine::tween::TweenManager* _tweens = nullptr;
    bool _hidden = false;
    engine::Ref<engine::RectTransform> _rect;
    glm::vec2 _defaultPos{0.0f};
    engine::tween::Tween _tween;
    UiEntity* _entity = nullptr;
    int _entityCreationIndex = -1;
};

} // namespace Ostrel
