#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Tween/Tween.h"
#include "Sources/Features/Ui/UiObjectEntity/IUiObjectEntity.h"
#include "Sources/Features/Ui/Windows/Presentation/WindowOpenedListeners.h"
#include "Sources/Generated/Events/Interfaces/IUiOpenedListener.h"
#include "Sources/Generated/Events/Interfaces/IUiOpenedRemovedListener.h"

namespace engine {
class CanvasGroup;
class RectTransform;
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

// Opens a window by fading its background in and popping its panel, and
// closes it by shrinking the panel and fading the background out. Both
// sequences run on unscaled time, so windows opened while the game stands
// still (time scale 0) animate too.
class WindowAnimation : public engine::Cloneable<WindowAnimation, engine::Behaviour>,
                        public IUiObjectEntity,
                        public IUiOpenedListener,
                        public IUiOpenedRemovedListener,
                        public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "WindowAnimation";
    static constexpr float kBackgroundFade = 0.3f;
    static constexpr float kPanelOpen = 0.5f;
    static constexpr float kPanelOpenFromScale = 0.6f;
    static constexpr float kPanelClose = 0.5f;
    static constexpr float kBackgroundCloseDelay = 0.3f;

    WindowAnimation() = default;
    WindowAnimation(const WindowAnimation& other);
    WindowAnimation& operator=(const WindowAnimation&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(engine::tween::TweenManager& tweens) { _tweens = &tweens; }

    void OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnEntityDestroyed(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnOpened(UiEntity* entity) override;
    void OnOpenedRemoved(UiEntity* entity) override;
    void CreateOpenSequence();
    void CreateCloseSequence();
    void StopCurrentSequences();

    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeFields(engine::FieldTable<WindowAnimation>& fields);

    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::RectTransform> mainPanel;
    bool playCloseAnimation = true;

private:
    // The sequences are linked to the object, which ends them; the manager may be gone by then.
    engine::tween::TweenManager* _tweens = nullptr;
    engine::Ref<engine::CanvasGroup> _rootCanvas;
    engine::Ref<engine::CanvasGroup> _backgroundCanvas;
    engine::tween::Sequence _openSequence;
    engine::tween::Sequence _closeSequence;
    WindowOpenedListeners _listeners;
};

// Shows and hides the window's canvas group at once with its Opened flag.
class WindowCanvasGroup : public engine::Cloneable<WindowCanvasGroup, engine::Behaviour>,
                          public IUiPostObjectEntityCreation,
                          public IUiOpenedListener,
                          public IUiOpenedRemovedListener {
public:
    WindowCanvasGroup() = default;
    WindowCanvasGroup(const WindowCanvasGroup& other);
    WindowCanvasGroup& operator=(const WindowCanvasGroup&) = delete;

    void OnPostEntityCreation(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnOpened(UiEntity* entity) override;
    void OnOpenedRemoved(UiEntity* entity) override;

    static void DescribeFields(engine::FieldTable<WindowCanvasGroup>& fields);

    bool showOnOpened = true;
    bool hideOnClosed = true;
    bool controlInteractableState = true;

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::CanvasGroup> _group;
    WindowOpenedListeners _listeners;
};

} // namespace Ostrel
