// Badges on the main-menu tabs: a pulsing icon while the tab's panel has an
// upgrade to buy, never on the tab of the panel that is open.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Tween/Tween.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyCurrentPanelListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyPersistentResourcesListener.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

class Contexts;
class MetaEntity;
class UiEntity;

namespace engine {
class GameObject;
class Image;
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

class PersistentResourcesService;
class SimpleUpgradesService;
class SmartReference;
class UnitUpgradePanel;
class UnitsService;

// Subclasses supply HasSomethingToBuy and call Listen; the event handling, the icon and its tweens
// are shared here.
class TabNotification : public engine::Behaviour,
                        public IAnyPersistentResourcesListener,
                        public IAnyGameStateListener,
                        public IAnyCurrentPanelListener {
public:
    // A target scale, not a factor on the icon's own: an icon resting at 1 grows by half, one
    // resting at 2 would shrink to 1.5.
    static constexpr float kPulseScale = 1.5f;
    // One leg of the pulse, so out and back takes 2.0; also the length of the settling tween.
    static constexpr float kPulseDuration = 1.0f;

    TabNotification() = default;
    // Copies only the two set-up fields. Contexts, listeners and tweens start empty, so a copy
    // shares none of them with its source and stays passive until its own Listen.
    TabNotification(const TabNotification& other)
        : engine::Behaviour(other)
        , IAnyPersistentResourcesListener(other)
        , IAnyGameStateListener(other)
        , IAnyCurrentPanelListener(other)
        , icon(other.icon)
        , panelReference(other.panelReference) {}
    TabNotification& operator=(const TabNotification&) = delete;

    engine::Ref<engine::Image> icon;
    // Compared by pointer with the current panel's reference; when null, no panel counts as the
    // badge's own.
    std::shared_ptr<SmartReference> panelReference;

    void RefreshIcon();
    bool pulsing() const { return _pulse.IsActive(); }

    void
    OnAnyPersistentResources(MetaEntity* entity,
                             const std::shared_ptr<std::unordered_map<ResourceType, int>>& value) override;
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;
    void OnAnyCurrentPanel(UiEntity* entity) override;

protected:
    // Belongs at the end of a subclass's Init, once everything HasSomethingToBuy reads is in
    // place.
    void Listen(Contexts& contexts, engine::tween::TweenManager& tweens);
    void OnDestroy() override;
    // Whether the tab's panel has something to buy now.
    virtual bool HasSomethingToBuy() = 0;

private:
    // Reads _contexts without a check; RefreshIcon tests it first.
    bool OnItsOwnPanel() const;

    // Null until Listen, which sets it together with _tweens; RefreshIcon therefore tests only
    // this one.
    Contexts* _contexts = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    glm::vec3 _defaultScale{1.0f};
    // RefreshIcon leaves at most one of these two tweens running: _settle is killed before _pulse
    // starts.
    engine::tween::Tween _settle;
    engine::tween::Tween _pulse;
    ListenerEntity<MetaEntity> _resourcesListener;
    ListenerEntity<MetaEntity> _stateListener;
    ListenerEntity<UiEntity> _panelListener;
};

// Health, damage, then attack speed: the first not maxed whose price the coins cover.
class CaptainUpgradeTabNotification final
    : public engine::Cloneable<CaptainUpgradeTabNotification, TabNotification>,
      public engine::IInjectable {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, engine::tween::TweenManager& tweens, const SimpleUpgradesService& upgrades,
              PersistentResourcesService& resources);
    static void DescribeFields(engine::FieldTable<CaptainUpgradeTabNotification>& fields);

protected:
    bool HasSomethingToBuy() override;

private:
    // Both service pointers are null until Init and HasSomethingToBuy follows them unchecked; the
    // services must outlive the badge.
    const SimpleUpgradesService* _upgrades = nullptr;
    PersistentResourcesService* _resources = nullptr;
};

// The first crew upgrade row, among the active ones under `rows`, whose unit can be upgraded.
class CrewmatesUpgradeTabNotification final
    : public engine::Cloneable<CrewmatesUpgradeTabNotification, TabNotification>,
      public engine::IInjectable {
public:
    CrewmatesUpgradeTabNotification() = default;
    // Leaves out the service and the collected rows: a copy gathers its rows from `rows` in its
    // own Init instead of taking over the source's list.
    CrewmatesUpgradeTabNotification(const CrewmatesUpgradeTabNotification& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , rows(other.rows) {}
    CrewmatesUpgradeTabNotification& operator=(const CrewmatesUpgradeTabNotification&) = delete;

    // May be null: no rows are then collected and the badge never shows.
    engine::Ref<engine::GameObject> rows;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, engine::tween::TweenManager& tweens, const UnitsService& units);
    static void DescribeFields(engine::FieldTable<CrewmatesUpgradeTabNotification>& fields);

protected:
    bool HasSomethingToBuy() override;

private:
    const UnitsService* _units = nullptr;
    std::vector<engine::Ref<UnitUpgradePanel>> _unitUpgradePanels;
};

} // namespace Ostrel
