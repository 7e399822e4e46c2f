/*
 * Tests that load the asset fixtures through an engine::AssetDatabase and check the objects,
 * references and callbacks that come back. A synchronous Load returns its object at once, together
 * with what its direct references lead to, while asynchronous loads are queued and finish inside
 * Update, so those tests have to call Update before they look at a result. Tests based on
 * AssetFixture share the fixture folder and collect reported errors. The last two write their own
 * documents into a temporary folder, because they need odd or very many files.
 */
#include "Tests/Engine/Assets/TestAssets.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace test_assets;

TEST(AssetDatabaseTest, LoadsFieldsAndKeepsCodeDefaultsForMissingOnes) {
    AssetFixture f;
    auto& ship = f.database.Load<ShipConfig>("Configs/Ship");
    EXPECT_EQ(ship.id(), "Configs/Ship");
    EXPECT_EQ(ship.name(), "Ship");
    EXPECT_EQ(ship.typeName(), "ShipConfig");
    EXPECT_FLOAT_EQ(ship.speed, 5.5f);
    EXPECT_EQ(ship.size, glm::vec2(2.0f, 3.0f));
    ASSERT_EQ(ship.waves.size(), 2u);
    EXPECT_EQ(ship.waves[0].offset, glm::vec3(0.0f, 1.0f, 2.0f));
    EXPECT_EQ(ship.waves[1].count, 5);
    EXPECT_EQ(ship.waves[1].offset, glm::vec3(0.0f)); // default of the nested record

    // The expected values are the member initialisers of ShipConfig, so changing those defaults in
    // TestAssets.h breaks these lines.
    auto& defaults = f.database.Load<ShipConfig>("Configs/Defaults");
    EXPECT_FLOAT_EQ(defaults.speed, 4.0f);
    EXPECT_EQ(defaults.size, glm::vec2(1.0f, 2.0f));
    EXPECT_FALSE(defaults.captain);
}

// One id stands for one object per database. The comparisons are on addresses, so an equal copy
// would fail: crew entries 0 and 2 name the same unit, and crew entry 1 is the captain.
TEST(AssetDatabaseTest, ReferencesHaveIdentitySemantics) {
    AssetFixture f;
    auto& ship = f.database.Load<ShipConfig>("Configs/Ship");
    ASSERT_EQ(ship.crew.size(), 3u);
    EXPECT_EQ(ship.crew[0].get(), ship.crew[2].get());
    EXPECT_EQ(ship.crew[1], ship.captain);
    // Loading an id that is already in memory hands back the existing object, here through the
    // base type of a CaptainConfig.
    EXPECT_EQ(ship.captain.get(), &f.database.Load<UnitConfig>("Units/Captain"));
    EXPECT_EQ(ship.crew[0]->title, "Gunner");
    EXPECT_EQ(ship.crew[0]->rarity, Rarity::Rare); // by number
}

TEST(AssetDatabaseTest, ReferenceCyclesResolveToTheSameObjects) {
    AssetFixture f;
    auto& ship = f.database.Load<ShipConfig>("Configs/Ship");
    ASSERT_TRUE(ship.escort);
    // Ship refers to an escort that refers back to Ship. The second step must land on the very
    // object that Load returned, not on a second copy.
    EXPECT_EQ(ship.escort->escort.get(), &ship);
}

// The list holds references to the base engine::Asset, so the type written in each document
// decides what is created, and dynamic_cast has to recover it.
TEST(AssetDatabaseTest, PolymorphicReferencesKeepTheirConcreteType) {
    AssetFixture f;
    auto& game = f.database.Load<GameConfiguration>("Configs/GameConfiguration");
    ASSERT_EQ(game.configs.size(), 4u);
    EXPECT_NE(dynamic_cast<ShipConfig*>(game.configs[0].get()), nullptr);
    auto* captain = dynamic_cast<CaptainConfig*>(game.configs[1].get());
    ASSERT_NE(captain, nullptr);
    EXPECT_EQ(captain->title, "Captain"); // inherited field
    EXPECT_FLOAT_EQ(captain->aura, 2.5f);
    EXPECT_EQ(captain->rarity, Rarity::Epic);
    EXPECT_NE(dynamic_cast<Signal*>(game.configs[2].get()), nullptr);
    // An empty reference keeps its place in the list, which is why the size above is four and not
    // three.
    EXPECT_FALSE(game.configs[3]);
}

TEST(AssetDatabaseTest, AddressableReferenceIsNotLoadedWithItsHolder) {
    AssetFixture f;
    auto& ship = f.database.Load<ShipConfig>("Configs/Ship");
    EXPECT_EQ(ship.reserve.id(), "Units/Reserve");
    // Find only looks among loaded assets and loads nothing itself. Using Load here would bring
    // the unit in and defeat the check.
    EXPECT_EQ(f.database.Find("Units/Reserve"), nullptr);
}

TEST(AssetDatabaseTest, AsyncLoadCompletesOnALaterUpdate) {
    AssetFixture f;
    auto& ship = f.database.Load<ShipConfig>("Configs/Ship");
    UnitConfig* received = nullptr;
    int calls = 0;
    // The callback writes to locals by reference, so they must still exist when Update runs it.
    // The returned handle reports the state apart from the callback.
    auto load = f.database.LoadAsync(ship.reserve, [&](UnitConfig* unit, const std::string& error) {
        received = unit;
        ++calls;
        EXPECT_TRUE(error.empty()) << error;
    });
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(calls, 0) << "never completed inside the request";
    f.database.Update();
    EXPECT_EQ(calls, 1);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->title, "Reserve");
    EXPECT_EQ(load->status(), engine::AssetLoad::Status::Succeeded);
    // A finished request has left the queue, so another Update must not call back a second time.
    f.database.Update();
    EXPECT_EQ(calls, 1);
}

// Update completes only what was queued before it began. The outer callback queues Reserve during
// the first Update, so inner stays 0 there and becomes 1 in the second. Without that rule, a
// callback that keeps requesting could hold one Update forever.
TEST(AssetDatabaseTest, AsyncLoadRequestedFromACallbackWaitsForTheNextUpdate) {
    AssetFixture f;
    int inner = 0;
    f.database.LoadAsync<UnitConfig>("Units/Gunner", [&](UnitConfig*, const std::string&) {
        f.database.LoadAsync<UnitConfig>("Units/Reserve", [&](UnitConfig*, const std::string&) { ++inner; });
    });
    f.database.Update();
    EXPECT_EQ(inner, 0);
    f.database.Update();
    EXPECT_EQ(inner, 1);
}

TEST(AssetDatabaseTest, FailedAsyncLoadReportsItsError) {
    AssetFixture f;
    std::string error;
    bool called = false;
    auto load = f.database.LoadAsync<UnitConfig>("Units/Nobody", [&](UnitConfig* unit, const std::string& e) {
        called = true;
        EXPECT_EQ(unit, nullptr);
        error = e;
    });
    // A null callback is allowed; the outcome is then read from the handle. The file itself is
    // good, and only the requested type does not match it.
    auto wrongType = f.database.LoadAsync<UnitConfig>("Configs/Ship", nullptr);
    f.database.Update();
    EXPECT_TRUE(called);
    EXPECT_NE(error.find("Units/Nobody.json: (document): file not found"), std::string::npos) << error;
    EXPECT_EQ(load->status(), engine::AssetLoad::Status::Failed);
    EXPECT_EQ(wrongType->status(), engine::AssetLoad::Status::Failed);
    EXPECT_NE(wrongType->error().find("expected an asset of type UnitConfig, found ShipConfig"),
              std::string::npos);
    // Failures also reach the error reporter, so a request without a callback does not fail
    // silently.
    EXPECT_FALSE(f.reported.empty());
}

// The id is taken by value because the coroutine outlives the call: its frame keeps its own copy
// across the suspension, where a reference to the caller's temporary would dangle. The database is
// held by reference and must outlive the task. A failed load ends the task at the co_await, so
// unit is not null at the co_return.
engine::Task<int> DamageOf(engine::AssetDatabase& database, std::string id) {
    UnitConfig* unit = co_await database.LoadTask<UnitConfig>(std::move(id));
    co_return unit->damage;
}

TEST(AssetDatabaseTest, LoadTaskCanBeAwaited) {
    AssetFixture f;
    auto gunner = DamageOf(f.database, "Units/Gunner");
    auto missing = DamageOf(f.database, "Units/Nobody");
    EXPECT_TRUE(gunner.IsPending());
    // One Update resumes both coroutines: the first returns the gunner's damage, the second takes
    // over the load's error.
    f.database.Update();
    ASSERT_TRUE(gunner.IsDone()) << gunner.error();
    EXPECT_EQ(gunner.result(), 2);
    ASSERT_TRUE(missing.IsFailed());
    EXPECT_NE(missing.error().find("file not found"), std::string::npos) << missing.error();
}

// Two requests for the same id each get their own callback. The first one throws, which must
// neither escape from Update nor keep the second from running. The pointer assigned to second
// turns into true only if a unit arrived.
TEST(AssetDatabaseTest, ThrowingCallbackIsReportedAndOthersStillComplete) {
    AssetFixture f;
    bool second = false;
    f.database.LoadAsync<UnitConfig>(
        "Units/Gunner", [](UnitConfig*, const std::string&) { throw std::runtime_error("view gone"); });
    f.database.LoadAsync<UnitConfig>("Units/Gunner",
                                     [&](UnitConfig* unit, const std::string&) { second = unit; });
    f.database.Update();
    EXPECT_TRUE(second);
    ASSERT_EQ(f.reported.size(), 1u);
    EXPECT_NE(f.reported[0].find("view gone"), std::string::npos);
}

TEST(AssetDatabaseTest, ListsIdsAndReadsDocuments) {
    AssetFixture f;
    // The ids come back sorted, without the .json ending and with their folder prefix.
    EXPECT_EQ(f.database.Ids("Units/"),
              (std::vector<std::string>{"Units/Captain", "Units/Gunner", "Units/Reserve"}));
    EXPECT_TRUE(f.database.Exists("Configs/Ship"));
    // This path leads back to the same existing file, yet it is refused because an id may not
    // climb out of the root.
    EXPECT_FALSE(f.database.Exists("../Assets/Configs/Ship"));
    EXPECT_EQ(f.database.ReadDocument("Signals/Start")["type"], "Signal");
}

// The document builder that tracks pointers and depth builds the same value
// as the plain parser, for every kind of value and nesting.
TEST(AssetDatabaseTest, DocumentsReadAsThePlainParserReadsThem) {
    // The samples cover a repeated key, where the later value wins (a becomes 2), empty
    // containers, the largest unsigned 64-bit integer, escapes, and documents that are a bare
    // string or number.
    const std::vector<std::string> texts = {
        R"({"a": 1, "b": [true, false, null], "c": {"d": [], "e": {}}, "a": 2})",
        R"([[1, [2, [3, {"x": [4.5, -6, 18446744073709551615]}]]], "\u00e9\n", {}])", R"("just a string")",
        R"(-0.0)",
        R"({"objects": [{"name": "A", "children": [{"name": "B", "position": [0, 1e300, -1e-300]}]}]})"};
    engine::test::TemporaryFolder folder;
    // The registry stays empty, as ReadDocument returns plain JSON and needs no asset types.
    engine::TypeRegistry types;
    engine::AssetDatabase database(folder.path(), types);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The temporary stream closes at the end of the statement, so the whole text is in the
        // file before it is read back.
        std::ofstream(folder.path() / ("Doc" + std::to_string(i) + ".json")) << texts[i];
        EXPECT_EQ(database.ReadDocument("Doc" + std::to_string(i)), nlohmann::json::parse(texts[i]))
            << texts[i];
    }
}

// Each asset of a long chain refers to the next one; loading the first loads
// them all without going one stack frame deeper per asset.
TEST(AssetDatabaseTest, ALongChainOfReferencesLoads) {
    engine::test::TemporaryFolder folder;
    constexpr int kLength = 3000;
    std::filesystem::create_directory(folder.path() / "Chain");
    for (int i = 0; i < kLength; ++i) {
        std::ofstream file(folder.path() / "Chain" / (std::to_string(i) + ".json"));
        // File 0 reads { "type": "ShipConfig", "fields": { "speed": 0, "escort": "Chain/1" } }.
        // The speed carries the index, which lets the walk below check the order.
        file << R"({ "type": "ShipConfig", "fields": { "speed": )" << i;
        // The last file, 2999, has no escort, and that ends the chain.
        if (i + 1 < kLength)
            file << R"(, "escort": "Chain/)" << i + 1 << '"';
        file << " } }\n";
    }
    engine::TypeRegistry types;
    RegisterTestTypes(types);
    engine::AssetDatabase database(folder.path(), types);

    const ShipConfig* ship = &database.Load<ShipConfig>("Chain/0");
    int length = 1;
    // The loop stops on the last ship without checking it in the body, so its speed is compared
    // afterwards. At length 1 the ship is Chain/0 with speed 0; at the end length is 3000 and the
    // speed 2999.
    for (; ship->escort; ship = ship->escort.get()) {
        ASSERT_FLOAT_EQ(ship->speed, static_cast<float>(length - 1));
        ++length;
    }
    EXPECT_EQ(length, kLength);
    EXPECT_FLOAT_EQ(ship->speed, static_cast<float>(kLength - 1)) << "the last one's fields are read too";
    EXPECT_EQ(database.loadedCount(), static_cast<std::size_t>(kLength));
}

} // namespace
