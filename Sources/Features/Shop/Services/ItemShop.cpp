/*
 * Runs the item shop: Open stops the time, sets the PerkPick sub-state and calls Redraw, which
 * calls Draw for each slot. Buy and Skip call Close, which resets the sub-state and the time
 * scale. Reroll only takes the payment and raises the reroll count; it does not call Redraw
 * itself. Offers, shown items and the open flag are kept between calls, while money and counts
 * live in the resources service and the game context.
 */
#include "Sources/Features/Shop/Services/ItemShop.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Features/Perks/Services/PerksService.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Units/UnitTypes.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace Ostrel {

namespace {

bool CaptainAtFullHealth(const GameEntity* captain) {
    // Without a captain there is nobody to heal.
    if (captain == nullptr || !captain->hasHealth() || !captain->hasMaxHealth())
        return true;
    return captain->health().value >= captain->maxHealth().value;
}

bool IsHeal(const ItemConfig& item) {
    return item.perkConfig && item.perkConfig->perkType == PerkType::Heal;
}

// Compares addresses, so two separate configs with equal contents count as different items.
bool Contains(const ItemList& items, const ItemConfig* item) {
    return std::any_of(items.begin(), items.end(), [item](const auto& drawn) { return drawn.get() == item; });
}

} // namespace

ItemShop::ItemShop(Contexts& contexts, GameStateService& gameState, FrameTimer& timer,
                   const PerksService& perks, RoundResourcesService& resources,
                   const CaptainConfig& captainConfig, engine::Random& random)
    : _contexts(contexts)
    , _gameState(gameState)
    , _timer(timer)
    , _perks(perks)
    , _resources(resources)
    , _captainConfig(captainConfig)
    , _random(random) {}

std::shared_ptr<ItemConfig> ItemShop::Draw(const ItemList& offers, const ItemList& drawn,
                                           const PerksService& perks, const GameEntity* captain,
                                           engine::Random& random) {
    // Each offer gets a random key, ties going to the earlier offer; the drawn item is the one
    // with the lowest key that can still be offered, else (items at their maximum) the one with
    // the lowest key that costs nothing. One pass finds both without sorting.
    const bool fullHealth = CaptainAtFullHealth(captain);
    // An item listed twice in the offers still fills at most one slot per redraw, because its
    // second entry points to the same config.
    const auto offered = [&](const ItemConfig& item) {
        return !(fullHealth && IsHeal(item)) && !Contains(drawn, &item);
    };
    // Fetched once per draw instead of once per offer; an item that is not in the list counts as
    // level 0.
    const auto levels = perks.GetItemLevels();
    const auto levelOf = [&levels](const ItemConfig* item) {
        for (const auto& [config, level] : levels)
            if (config == item)
                return level;
        return 0;
    };
    // Above every real key, because a key's top bit is always clear, so the first item that
    // qualifies always beats it.
    constexpr std::uint64_t kNone = ~std::uint64_t{0};
    std::uint64_t bestKey = kNone;
    std::uint64_t costlessKey = kNone;
    const std::shared_ptr<ItemConfig>* best = nullptr;
    const std::shared_ptr<ItemConfig>* costless = nullptr;
    std::uint64_t position = 0;
    for (const auto& offer : offers) {
        // The random value fills the upper half and the position the lower, so the position
        // matters only when random values are equal: value 5 at position 2 sorts before value 5 at
        // position 3. The key is made before any offer is skipped, so the number of random values
        // used depends only on the length of the list.
        const std::uint64_t key =
            (static_cast<std::uint64_t>(random.NextUInt() & 0x7fffffffu) << 32) | position++;
        const ItemConfig* item = offer.get();
        // An offer whose key beats neither candidate cannot change the result, so it is skipped
        // before the heal, drawn and level checks.
        if (item == nullptr || (key > bestKey && key > costlessKey) || !offered(*item))
            continue;
        const int level = levelOf(item);
        // An item below its maximum competes only for best, whatever its price. One at its maximum
        // must cost exactly 0: basePrice 10 with pricePerTier -5 qualifies at level 2. The 64-bit
        // product keeps large levels and prices from overflowing.
        if (level < item->maxAmount) {
            if (key < bestKey) {
                bestKey = key;
                best = &offer;
            }
        } else if (key < costlessKey &&
                   item->basePrice + static_cast<std::int64_t>(level) * item->pricePerTier == 0) {
            costlessKey = key;
            costless = &offer;
        }
    }
    if (best != nullptr)
        return *best;
    // Reached only when no offer that may be shown is below its maximum.
    if (costless != nullptr)
        return *costless;
    return nullptr;
}

void ItemShop::Open(const ItemList* offers) {
    _open = true;
    _gameState.SetSubState(GameSubState::PerkPick);
    _timer.TimeScale(0.0f);
    // The offers must be stored before Redraw, which reads them. A null list becomes an empty one,
    // so the shop still opens, with every slot null.
    _offers = offers != nullptr ? *offers : ItemList{};
    Redraw();
    if (_log != nullptr) {
        std::string names;
        for (const auto& item : _shown)
            names += (names.empty() ? "" : ", ") + (item ? item->displayName : std::string("none"));
        _log->Info(kLogSource, "open, showing {}; time scale {}; ship at {:.2f}", names, _timer.TimeScale(),
                   ShipCourse());
    }
}

// Serves the log lines only; a missing ship or transform is reported as 0.
float ItemShop::ShipCourse() const {
    GameEntity* ship = _contexts.game().shipEntity();
    const engine::Transform* transform =
        ship != nullptr && ship->hasTransform() ? ship->transform().instance.Get() : nullptr;
    return transform != nullptr ? transform->position().z : 0.0f;
}

void ItemShop::Redraw() {
    _shown.clear();
    ItemList drawn;
    const GameEntity* captain = _contexts.game().captainEntity();
    for (int i = 0; i < kOfferCount; ++i) {
        auto item = Draw(_offers, drawn, _perks, captain, _random);
        // Only real items count as drawn, but empty results are still shown, so slot numbers hold:
        // two eligible offers give two items and a null third slot.
        if (item)
            drawn.push_back(item);
        _shown.push_back(std::move(item));
    }
}

int ItemShop::SoftCurrency() const {
    return _resources.GetAmount(ResourceType::SoftCurrency);
}

bool ItemShop::Buy(const std::shared_ptr<ItemConfig>& item, int price) {
    // A balance equal to the price is enough: 10 coins buy an item priced at 10.
    if (!item || SoftCurrency() < price)
        return false;
    _contexts.game().CreateEntity()->AddActivePerk(item);
    Close();
    _resources.Subtract(ResourceType::SoftCurrency, price);
    if (_log != nullptr)
        _log->Info(kLogSource, "bought {} for {}; held at level {}", item->displayName, price,
                   _perks.GetItemLevel(item.get()));
    return true;
}

void ItemShop::Skip() {
    if (_log != nullptr)
        _log->Info(kLogSource, "skipped");
    Close();
    GameContext& game = _contexts.game();
    game.ReplaceItemSkipCount(game.hasItemSkipCount() ? game.itemSkipCount().value + 1 : 1);
}

// Either enough coins or one free reroll will do; Reroll decides which of them is spent.
bool ItemShop::CanReroll() const {
    GameContext& game = _contexts.game();
    const int free = game.hasFreeRerollsRemaining() ? game.freeRerollsRemaining().value : 0;
    return SoftCurrency() >= _captainConfig.rerollPrice || free > 0;
}

bool ItemShop::Reroll() {
    if (!CanReroll())
        return false;
    GameContext& game = _contexts.game();
    const int free = game.hasFreeRerollsRemaining() ? game.freeRerollsRemaining().value : 0;
    // Free rerolls go first: with 2 left the count drops to 1 and no coins are taken. Coins are
    // charged only with none left, and CanReroll has then already confirmed that they cover the
    // price.
    if (free <= 0)
        _resources.Subtract(ResourceType::SoftCurrency, _captainConfig.rerollPrice);
    else
        game.ReplaceFreeRerollsRemaining(free - 1);
    if (_log != nullptr)
        _log->Info(kLogSource, "rerolled for {}", free <= 0 ? _captainConfig.rerollPrice : 0);
    game.ReplaceRerollCount(game.hasRerollCount() ? game.rerollCount().value + 1 : 1);
    return true;
}

void ItemShop::Close() {
    // A repeated call does nothing, so it cannot overwrite a sub-state or time scale set by others
    // since the shop closed.
    if (!_open)
        return;
    _open = false;
    _gameState.SetSubState(GameSubState::None);
    _timer.TimeScale(1.0f);
    if (_log != nullptr)
        _log->Info(kLogSource, "closed; time scale {}; ship at {:.2f}", _timer.TimeScale(), ShipCourse());
}

} // namespace Ostrel
