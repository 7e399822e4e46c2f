/*
 * Checks the weighted draw of an index and the reading of weights from JSON. The draw takes its
 * generator as an argument, so fixed seeds make the results repeatable. Config fills the weights
 * in memory and so bypasses the check that reading applies to them.
 */
#include "_OstrelCommon/Scripts/Util/WeightedRandom/WeightedRandomConfig.h"

#include "Engine/Assets/AssetError.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Assets/ReadContext.h"
#include "Engine/Core/Random.h"

#include <gtest/gtest.h>

#include <array>

namespace Ostrel::Common {
namespace {

WeightedRandomConfig Config(std::initializer_list<int> weights) {
    WeightedRandomConfig config;
    for (const int weight : weights) {
        config.weights.push_back({"w", weight});
    }
    return config;
}

TEST(WeightedRandomConfig, PicksInProportionToTheWeightsOnASeededGenerator) {
    // The weights sum to 4, so index 0 must not come up, index 1 gets 3/4 of the draws and index 2
    // gets 1/4.
    const WeightedRandomConfig config = Config({0, 3, 1});
    engine::Random random(12345);
    std::array<int, 3> counts{};
    // With this many draws the standard deviation of a share is about 0.002, so the tolerance of
    // 0.01 is more than four times as wide.
    constexpr int kDraws = 40000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[static_cast<std::size_t>(config.GetRandomIndex(random))];
    }
    EXPECT_EQ(counts[0], 0);
    EXPECT_NEAR(static_cast<double>(counts[1]) / kDraws, 0.75, 0.01);
    EXPECT_NEAR(static_cast<double>(counts[2]) / kDraws, 0.25, 0.01);

    // The same seed gives the same picks.
    engine::Random first(7);
    engine::Random second(7);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(config.GetRandomIndex(first), config.GetRandomIndex(second));
    }
}

TEST(WeightedRandomConfig, WithoutAnyPositiveWeightTheIndexIsZero) {
    engine::Random random(1);
    EXPECT_EQ(Config({0, 0}).GetRandomIndex(random), 0);
    // The result for an empty list is 0 too, which is no valid index there; a caller must check
    // before using it.
    EXPECT_EQ(Config({}).GetRandomIndex(random), 0);
    EXPECT_EQ(Config({0, 0, 5}).GetRandomIndex(random), 2);
}

TEST(WeightedRandomConfig, ANegativeWeightIsRefusedWhenRead) {
    WeightedRandomConfig config;
    engine::ReadContext context("Configs/Weights.json");
    EXPECT_THROW(
        engine::FieldTable<WeightedRandomConfig>::Of().Read(
            config,
            nlohmann::json::parse(R"({"weights":[{"name":"a","weight":2},{"name":"b","weight":-1}]})"),
            context),
        engine::AssetError);
    EXPECT_NO_THROW(engine::FieldTable<WeightedRandomConfig>::Of().Read(
        config, nlohmann::json::parse(R"({"weights":[{"name":"a","weight":2}]})"), context));
    // The same object was read twice: 2 and not 4 shows that the second read replaced the list
    // instead of adding to what the refused one left.
    EXPECT_EQ(config.Sum(), 2);
}

} // namespace
} // namespace Ostrel::Common
