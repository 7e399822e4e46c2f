// The item shop of a run: the draw of three offers, the buy, the skip and the
// reroll. Views show what it holds and forward the player's clicks.
#pragma once

#include "Sources/Features/Shop/ItemConfig.h"

#include <memory>
#include <string_view>
#include <vector>

class Contexts;
class GameEntity;

namespace engine {
class Log;
class Random;
} // namespace engine

namespace Ostrel {

class CaptainConfig;
class FrameTimer;
class GameStateService;
class PerksService;
class RoundResourcesService;

using ItemList = std::vector<std::shared_ptr<ItemConfig>>;

class ItemShop {
public:
    static constexpr std::string_view kLogSource = "ItemShop";
    static constexpr int kOfferCount = 3;

    ItemShop(Contexts& contexts, GameStateService& gameState, FrameTimer& timer, const PerksService& perks,
             RoundResourcesService& resources, const CaptainConfig& captainConfig, engine::Random& random);

    // Where openings, buys, rerolls and closes are told, with the time scale
    // and the ship's place on its course; none by default.
    void SetLog(engine::Log* log) { _log = log; }

    // One item drawn from the offers in a random order: the first below its
    // maximum that is not drawn yet, else the first costing 0 now; a heal is
    // never offered to a captain at full health. Null when none qualifies.
    static std::shared_ptr<ItemConfig> Draw(const ItemList& offers, const ItemList& drawn,
                                            const PerksService& perks, const GameEntity* captain,
                                            engine::Random& random);

    // Stops the time, sets the pick sub-state and draws from a copy of the
    // offers (the merchant's list is freed with the level).
    void Open(const ItemList* offers);
    // Draws three again from the offers of the last opening.
    void Redraw();
    // Index i holds the i-th drawn item, null when the draw gave none.
    const ItemList& Shown() const { return _shown; }
    bool IsOpen() const { return _open; }

    // Charges the button's own price for the item and makes it a held perk;
    // false (and nothing changes) without an item or the money for it.
    bool Buy(const std::shared_ptr<ItemConfig>& item, int price);
    void Skip();
    bool CanReroll() const;
    // Pays (or uses a free reroll) and counts the reroll, which redraws the view; false when not affordable.
    bool Reroll();
    // Every way the window goes ends the pick and lets the time run again.
    void Close();

private:
    int SoftCurrency() const;
    float ShipCourse() const;

    Contexts& _contexts;
    GameStateService& _gameState;
    FrameTimer& _timer;
    const PerksService& _perks;
    RoundResourcesService& _resources;
    const CaptainConfig& _captainConfig;
    engine::Random& _random;
    ItemList _offers;
    ItemList _shown;
    engine::Log* _log = nullptr;
    bool _open = false;
};

} // namespace Ostrel
