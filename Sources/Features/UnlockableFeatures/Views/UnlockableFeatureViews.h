// Views of the unlocking of features: the announcement popup, elements shown
// only while a feature is locked or unlocked, and the tooltip of a locked one.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Tween/Tween.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Features/UnlockableFeatures/UnlockableFeatureTypes.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyLoadedLevelListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyLoadedZoneListener.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <string>
#include <string_view>

class Contexts;

namespace engine {
class CanvasGroup;
class TextLabel;
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

class UnlockableFeatureService;
class Window;

// Opens its window once, on entering `showAtState` when the player's progress
// is exactly the feature's unlock level. Nothing is stored: a new lifetime of
// the object may show it again.
class FeatureUnlockedPopup final : public engine::Cloneable<FeatureUnlockedPopup, engine::Behaviour>,
                                   public IAnyGameStateListener,
                                   public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "FeatureUnlockedPopup";

    FeatureUnlockedPopup() = default;
    FeatureUnlockedPopup(const FeatureUnlockedPopup& other)
        : Cloneable(other)
        , IAnyGameStateListener(other)
        , engine::IInjectable(other)
        , showAtState(other.showAtState)
        , featureType(other.featureType) {}
    FeatureUnlockedPopup& operator=(const FeatureUnlockedPopup&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, const UnlockableFeatureService& features);
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;
    bool shown() const { return _shown; }
    static void DescribeFields(engine::FieldTable<FeatureUnlockedPopup>& fields);

    GameState showAtState = GameState::None;
    UnlockableFeatureType featureType = UnlockableFeatureType::Empty;

protected:
    void OnDestroy() override;

private:
    Contexts* _contexts = nullptr;
    const UnlockableFeatureService* _features = nullptr;
    engine::Ref<Window> _window;
    ListenerEntity<MetaEntity> _listener;
    bool _shown = false;
};

// Shows its canvas group exactly while the feature is unlocked (Hide...) or
// exactly while it is locked (Show...), from the first level, zone or state
// event on.
class LockedFeatureViewBase : public engine::Behaviour,
                              public IAnyLoadedLevelListener,
                              public IAnyLoadedZoneListener,
                              public IAnyGameStateListener,
                              public engine::IInjectable {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, const UnlockableFeatureService& features);
    void OnAnyLoadedLevel(MetaEntity* entity, const std::shared_ptr<LevelConfig>& value, int index) override;
    void OnAnyLoadedZone(MetaEntity* entity, const std::shared_ptr<ZoneConfig>& value, int index,
                         const std::shared_ptr<ZoneList>& zoneList) override;
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;

    UnlockableFeatureType type = UnlockableFeatureType::Empty;

protected:
    LockedFeatureViewBase() = default;
    LockedFeatureViewBase(const LockedFeatureViewBase& other)
        : engine::Behaviour(other)
        , IAnyLoadedLevelListener(other)
        , IAnyLoadedZoneListener(other)
        , IAnyGameStateListener(other)
        , engine::IInjectable(other)
        , type(other.type) {}
    void OnDestroy() override;
    virtual bool ActiveWhenUnlocked() const = 0;

private:
    void Apply();

    const UnlockableFeatureService* _features = nullptr;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    ListenerEntity<MetaEntity> _listener;
};

class HideLockedFeatureView final : public engine::Cloneable<HideLockedFeatureView, LockedFeatureViewBase> {
public:
    static void DescribeFields(engine::FieldTable<HideLockedFeatureView>& fields);

protected:
    bool ActiveWhenUnlocked() const override { return true; }
};

class ShowLockedFeatureView final : public engine::Cloneable<ShowLockedFeatureView, LockedFeatureViewBase> {
public:
    static void DescribeFields(engine::FieldTable<ShowLockedFeatureView>& fields);

protected:
    bool ActiveWhenUnlocked() const override { return false; }
};

// A tooltip that grows open on SwitchOpen and shrinks closed on the next one,
// or by itself 5 s after it opened.
class UnlockedFeatureTooltip final : public engine::Cloneable<UnlockedFeatureTooltip, engine::Behaviour>,
                                     public engine::IInjectable {
public:
    static constexpr float kTweenDuration = 0.4f;
    static constexpr float kCloseDelay = 5.0f;

    UnlockedFeatureTooltip() = default;
    UnlockedFeatureTooltip(const UnlockedFeatureTooltip& other)
        : Cloneable(other)
        , engine::IInjectable(other) {}
    UnlockedFeatureTooltip& operator=(const UnlockedFeatureTooltip&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(engine::tween::TweenManager& tweens) { _tweens = &tweens; }
    void UpdateValue(std::string desc);
    void SwitchOpen();
    bool isOpen() const { return _open; }
    static void DescribeFields(engine::FieldTable<UnlockedFeatureTooltip>& /*fields*/) {}

protected:
    void Awake() override;

private:
    engine::TextLabel* Label();
    void ScaleTo(float scale);
    engine::Task<> CloseDelayed();

    engine::tween::TweenManager* _tweens = nullptr;
    engine::Ref<engine::TextLabel> _label;
    engine::tween::Tween _tween;
    bool _open = false;
};

} // namespace Ostrel
