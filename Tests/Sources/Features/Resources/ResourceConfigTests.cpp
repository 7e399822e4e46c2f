/*
 * Checks how a currency asset ties its code name to its enum number, and how the registry finds a
 * currency by type. The registry remembers the outcome of a lookup, whether hit or miss, so its
 * list has to be complete before the first lookup of a type. The load tests write a small JSON
 * file into a temporary folder and read it through an asset database, where a mismatch between
 * name and number must fail the load.
 */
#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Assets/TypeRegistry.h"
#include "Sources/Features/Resources/ResourceConfig.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace Ostrel {
namespace {

std::shared_ptr<ResourceConfig> Currency(ResourceType type) {
    auto config = std::make_shared<ResourceConfig>();
    config->resourceType = type;
    return config;
}

TEST(ResourcesRegistryConfig, ALookupSearchesOncePerTypeMissesIncluded) {
    ResourcesRegistryConfig registry;
    registry.availableResources = {Currency(ResourceType::SoftCurrency),
                                   Currency(ResourceType::HardCurrency)};
    // One hit and one miss cost a search each, which gives the count of 2. The repeated lookups
    // further down are answered from memory and leave it at 2.
    EXPECT_EQ(registry[ResourceType::HardCurrency], registry.availableResources[1].get());
    EXPECT_EQ(registry[ResourceType::Experience], nullptr);
    EXPECT_EQ(registry.searchCount(), 2);
    // The miss is remembered: a currency added later is not found for that type.
    registry.availableResources.push_back(Currency(ResourceType::Experience));
    EXPECT_EQ(registry[ResourceType::Experience], nullptr);
    EXPECT_EQ(registry[ResourceType::HardCurrency], registry.availableResources[1].get());
    EXPECT_EQ(registry.searchCount(), 2);
}

TEST(ResourceConfig, TheEnumNumberGivesTheCurrency) {
    ResourceConfig config;
    config.enumIntegerValue = static_cast<std::int32_t>(ResourceType::SoftCurrency);
    // The type is derived from the number by this call; setting enumIntegerValue alone is not what
    // the check relies on.
    config.OnEnumableConfigUpdate();
    EXPECT_EQ(config.resourceType, ResourceType::SoftCurrency);
}

class ResourceConfigLoadTest : public ::testing::Test {
protected:
    // The JSON names its type as text, so the type must be registered under that same name before
    // a load.
    ResourceConfigLoadTest() { types_.Register<ResourceConfig>("ResourceConfig"); }
    // Overwrites the same file on each call. The resourceType field stays SoftCurrency, so the
    // cases differ only in code name and number.
    void Write(const std::string& codeName, long long number) {
        std::filesystem::create_directories(folder_.path() / "Currencies");
        std::ofstream(folder_.path() / "Currencies/Soft.json")
            << R"({"type": "ResourceConfig", "fields": {"codeName": ")" << codeName
            << R"(", "resourceType": "SoftCurrency", "enumIntegerValue": )" << number << "}}";
    }
    engine::test::TemporaryFolder folder_;
    engine::TypeRegistry types_;
};

TEST_F(ResourceConfigLoadTest, ACodeNameThatIsNotItsNumbersNameFailsTheLoadNamingTheFile) {
    struct Case {
        std::string codeName;
        long long number;
        bool loads;
    };
    for (const Case& c : {Case{"SoftCurrency", -1805717780, true}, Case{"HardCurrency", -1805717780, false},
                          Case{"SoftCurrency", 12345, false}}) {
        Write(c.codeName, c.number);
        // A new database for each case, so that an asset loaded from the previous contents cannot
        // answer for the new ones.
        engine::AssetDatabase assets(folder_.path(), types_);
        if (c.loads) {
            EXPECT_EQ(assets.Load<ResourceConfig>("Currencies/Soft").GetEnumName(), "SoftCurrency");
            continue;
        }
        // A refused load must throw an AssetError whose text names the file. Returning normally is
        // recorded as a failure.
        try {
            assets.Load("Currencies/Soft");
            ADD_FAILURE() << c.codeName << " " << c.number << " loaded";
        } catch (const engine::AssetError& error) {
            EXPECT_NE(std::string(error.what()).find("Soft.json"), std::string::npos) << error.what();
        }
        EXPECT_EQ(assets.Find("Currencies/Soft"), nullptr) << "a refused asset is not kept";
    }
}

} // namespace
} // namespace Ostrel
