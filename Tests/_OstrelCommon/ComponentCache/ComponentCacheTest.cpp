/*
 * Exercises a component cache that answers repeated look-ups from stored entries, keyed by the
 * object and by the type asked for, until it is told to search again. Two tests drive a cache
 * against components on one runtime object and compare the answers by address. The last test
 * builds a container from the installer and checks that two resolutions give the same cache.
 */
#include "_OstrelCommon/Scripts/ComponentCache/ComponentCache.h"

#include "Engine/Core/Runtime.h"
#include "_OstrelCommon/Scripts/ComponentCache/ComponentCacheInstaller.h"

#include <gtest/gtest.h>

namespace Ostrel::Common {
namespace {

class Sail final : public engine::Cloneable<Sail, engine::Behaviour> {};
class IRigging {
public:
    virtual ~IRigging() = default;
};
class Mast final : public engine::Cloneable<Mast, engine::Behaviour>, public IRigging {};

TEST(ComponentCache, ALookUpIsKeptPerObjectAndRequestedTypeNullIncluded) {
    engine::Runtime runtime;
    ComponentCache cache;
    engine::GameObject& ship = runtime.CreateGameObject("Ship");
    // This look-up stores the null, so the Sail added next goes unnoticed until
    // GetAndCacheComponent searches afresh and replaces the entry.
    EXPECT_EQ(cache.GetComponent<Sail>(ship), nullptr);
    Sail& sail = ship.AddComponent<Sail>();
    EXPECT_EQ(cache.GetComponent<Sail>(ship), nullptr); // the miss stays cached
    EXPECT_EQ(cache.GetAndCacheComponent<Sail>(ship), &sail);
    EXPECT_EQ(cache.GetComponent<Sail>(ship), &sail);

    // Keyed by the type asked for: an interface is its own entry.
    Mast& mast = ship.AddComponent<Mast>();
    EXPECT_EQ(cache.GetComponent<IRigging>(ship), &mast);
    EXPECT_EQ(cache.GetComponent<Mast>(ship), &mast);
    cache.CacheComponent<Sail>(ship, nullptr);
    EXPECT_EQ(cache.GetComponent<Sail>(ship), nullptr);
    // Sail, IRigging and Mast were all asked for, yet the count is 1 because it counts objects,
    // not entries.
    EXPECT_EQ(cache.ObjectCount(), 1U);
}

TEST(ComponentCache, ADestroyedComponentReadsNullNeverDangles) {
    engine::Runtime runtime;
    ComponentCache cache;
    engine::GameObject& ship = runtime.CreateGameObject("Ship");
    Mast& mast = ship.AddComponent<Mast>();
    ASSERT_EQ(cache.GetComponent<IRigging>(ship), &mast);
    runtime.DestroyImmediate(mast);
    // The IRigging entry was filled before the component was destroyed, while Mast is asked for
    // here for the first time; both must read null.
    EXPECT_EQ(cache.GetComponent<IRigging>(ship), nullptr);
    EXPECT_EQ(cache.GetComponent<Mast>(ship), nullptr);
}

TEST(ComponentCacheInstaller, BindsOneCache) {
    auto container = engine::DiContainer::Create("core");
    ComponentCacheInstaller installer;
    container->Install(installer);
    container->Build();
    EXPECT_EQ(&container->Resolve<ComponentCache>(), &container->Resolve<ComponentCache>());
}

} // namespace
} // namespace Ostrel::Common
