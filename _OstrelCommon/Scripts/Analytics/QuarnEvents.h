/*
 * Keeps the texts for game events and for the keys that go with them as compile-time constants.
 * Event names and parameter names share one scope, and the type does not tell them apart: both are
 * const char*, so the compiler accepts them in either position of a LogEvent call. The struct
 * holds no state.
 */
#pragma once

namespace Ostrel::Common {

// Names of game events and their parameters.
struct QuarnEvents {
    static constexpr const char* LEVEL_UP = "level_up";
    // Written in camel case, unlike the other values here, so it cannot be derived from the
    // constant's name.
    static constexpr const char* NEW_LEVEL = "newLevel";
    static constexpr const char* CURRENCY_CHANGED = "currency_changed";
    static constexpr const char* ROUND_CURR_GAINED = "round_currencies_gained";
    static constexpr const char* EXP = "exp";
    static constexpr const char* GOLD = "gold";
    static constexpr const char* QUEST_CURR_GAINED = "quest_currencies_gained";
    static constexpr const char* QUEST_COMPLETED = "quest_completed";
    static constexpr const char* QUEST_ID = "quest_id";
    // The revive constants say CONSUMED while their values end in "used"; this holds for the gold,
    // free and ad variants.
    static constexpr const char* GOLD_REVIVE_CONSUMED = "gold_revive_used";
    static constexpr const char* FREE = "free";
    static constexpr const char* AD = "ad";
    static constexpr const char* FREE_REVIVE_CONSUMED = "free_revive_used";
    static constexpr const char* AD_REVIVE_CONSUMED = "ad_revive_used";
    static constexpr const char* ROUND_GOLD_REVIVE_COUNT = "round_gold_revive_count";
    static constexpr const char* ROUND_GOLD_REVIVE_PRICE = "round_gold_revive_price";
    // The value has no "all" in it: the text is "round_revive_count", next to
    // "round_gold_revive_count" for the gold one.
    static constexpr const char* ROUND_ALL_REVIVE_COUNT = "round_revive_count";
    static constexpr const char* COUNT = "count";
    static constexpr const char* REWARDED_AD_REQUEST = "rewarded_ad_request";
    static constexpr const char* INTERSTITIAL_AD_REQUEST = "interstitial_ad_request";
    // The value is just "placement", without the "ad" prefix of the constant.
    static constexpr const char* AD_PLACEMENT = "placement";
    static constexpr const char* QUEST_DOUBLE_REWARDS = "quest_double_rewards";
    static constexpr const char* ROUND_DOUBLE_REWARDS = "round_double_rewards";
    // The word order differs from the other shop values, which begin with "shopitem", so a search
    // by that prefix misses this one.
    static constexpr const char* SHOP_ITEM_BUY_REQUEST = "buy_shopitem_request";
    static constexpr const char* SHOP_ITEM_NAME = "shopitem_name";
    static constexpr const char* SHOP_ITEM_PURCHASE_SUCCESFULL = "shopitem_purchase_succesfull";
    static constexpr const char* SHOP_ITEM_PURCHASE_FAILED = "shopitem_purchase_failed";
    static constexpr const char* SKIN_UNLOCKED = "skin_unlocked";
    static constexpr const char* SKIN_ID = "skin_id";
    static constexpr const char* SKIN_EQUIPPED = "skin_equipped";
    static constexpr const char* BIOME_UNLOCKED = "biome_unlocked";
    static constexpr const char* BIOME_EQUIPPED = "biome_equipped";
    static constexpr const char* BIOME_ID = "biome_id";
};

} // namespace Ostrel::Common
