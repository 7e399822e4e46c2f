/*
 * Defines the small asset types, their field tables and the fixture that the asset tests share.
 * Each type with fields lists them in a static DescribeFields, and RegisterTestTypes ties the
 * types to the names used in the JSON documents. AssetFixture then joins a filled registry, a
 * database over the fixture folder and a list of reported errors. Field order, default values and
 * type names are all checked by tests, so a change here can break several of them.
 */
#pragma once

#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Assets/Fields.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test_assets {

enum class Rarity { Common, Rare, Epic };
// Maps names to values for reading and writing. The order also shows in the error that lists the
// allowed names.
inline constexpr std::array<std::pair<std::string_view, Rarity>, 3> kRarities{
    {{"Common", Rarity::Common}, {"Rare", Rarity::Rare}, {"Epic", Rarity::Epic}}};
// The unnamed parameter only selects the overload for this enum; its value is not used.
constexpr const auto& EnumEntries(Rarity) {
    return kRarities;
}

struct UnitConfig : engine::Asset {
    std::string title = "Deckhand";
    int damage = 1;
    Rarity rarity = Rarity::Common;
    static void DescribeFields(engine::FieldTable<UnitConfig>& f) {
        f.Add("title", &UnitConfig::title);
        f.Add("damage", &UnitConfig::damage, "Damage of one hit");
        f.Add("rarity", &UnitConfig::rarity);
    }
};

struct CaptainConfig : UnitConfig {
    float aura = 0.5f;
    static void DescribeFields(engine::FieldTable<CaptainConfig>& f) {
        // Called before Add so that the inherited fields take indexes 0 to 2 and aura index 3.
        f.Inherit<UnitConfig>();
        f.Add("aura", &CaptainConfig::aura);
    }
};

// Has no fields of its own, so a document that gives it some is refused.
struct Signal : engine::Asset {};

// A plain record, not an asset: it has no id and is stored by value inside its ship.
struct Wave {
    int count = 1;
    glm::vec3 offset{0.0f};
    static void DescribeFields(engine::FieldTable<Wave>& f) {
        f.Add("count", &Wave::count);
        f.Add("offset", &Wave::offset);
    }
};

struct ShipConfig : engine::Asset {
    float speed = 4.0f;
    glm::vec2 size{1.0f, 2.0f};
    engine::AssetRef<UnitConfig> captain;
    std::vector<engine::AssetRef<UnitConfig>> crew;
    std::vector<Wave> waves;
    // Holds only an id until it is loaded on request, unlike the AssetRef members, whose targets
    // are loaded with the ship.
    engine::AddressableRef<UnitConfig> reserve;
    // Refers to the type itself, which lets tests build cycles and long chains.
    engine::AssetRef<ShipConfig> escort;
    bool flagship = false;
    static void DescribeFields(engine::FieldTable<ShipConfig>& f) {
        f.Add("speed", &ShipConfig::speed);
        f.Add("size", &ShipConfig::size);
        f.Add("captain", &ShipConfig::captain);
        f.Add("crew", &ShipConfig::crew);
        f.Add("waves", &ShipConfig::waves);
        f.Add("reserve", &ShipConfig::reserve);
        f.Add("escort", &ShipConfig::escort);
        f.Add("flagship", &ShipConfig::flagship);
    }
};

struct GameConfiguration : engine::Asset {
    std::vector<engine::AssetRef<engine::Asset>> configs;
    static void DescribeFields(engine::FieldTable<GameConfiguration>& f) {
        f.Add("configs", &GameConfiguration::configs);
    }
};

inline void RegisterTestTypes(engine::TypeRegistry& registry) {
    registry.Register<UnitConfig>("UnitConfig");
    registry.Register<CaptainConfig>("CaptainConfig");
    registry.Register<Signal>("Signal");
    registry.Register<ShipConfig>("ShipConfig");
    registry.Register<GameConfiguration>("GameConfiguration");
}

inline std::string FixturesDir() {
    return std::string(OSTREL_FIXTURES_DIR) + "/Assets";
}

// A registry and a database over the asset fixtures, owned by one test.
struct AssetFixture {
    engine::TypeRegistry types;
    // The comma expression registers the types first and then passes the registry on. Members are
    // initialised in declaration order, so types must stay declared above database.
    engine::AssetDatabase database{FixturesDir(), (RegisterTestTypes(types), types)};
    std::vector<std::string> reported;
    AssetFixture() {
        // The callback keeps a pointer to this fixture, so the fixture must not be copied or
        // moved.
        database.SetErrorReporter([this](const std::string& message) { reported.push_back(message); });
    }
};

} // namespace test_assets
