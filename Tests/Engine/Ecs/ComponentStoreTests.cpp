// The records a context makes: laid out one after the other per index,
// aligned, never overlapping, across the ends of the store's chunks; and a
// pool that holds a record of another class is caught in checked builds.
#include "Engine/Ecs/Internal/ComponentStore.h"
#include "Tests/Engine/Ecs/TestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ecs_test {
namespace {

// Sizes that do not divide the store's chunks, and an over-aligned class.
// Fill() writes every field, so that the sanitizers see a record that
// leaves its chunk.
struct ThreeInts : ecs::IComponent {
    int a = 0;
    int b = 0;
    int c = 0;
    void Fill(int value) { a = b = c = value; }
};
struct alignas(32) Aligned : ecs::IComponent {
    char data[70] = {};
    void Fill(int value) { std::memset(data, value, sizeof(data)); }
};
struct Large : ecs::IComponent {
    char data[5000] = {};
    void Fill(int value) { std::memset(data, value, sizeof(data)); }
};

template <class T>
class ComponentStoreLayout : public ::testing::Test {};

using RecordClasses = ::testing::Types<ThreeInts, Aligned, Large>;
TYPED_TEST_SUITE(ComponentStoreLayout, RecordClasses);

TYPED_TEST(ComponentStoreLayout, RecordsAreAlignedAndApartOverManyChunks) {
    ecs::detail::ComponentStore store(2);
    constexpr std::size_t kRecords = 1000;
    std::vector<TypeParam*> records;
    for (std::size_t i = 0; i < kRecords; ++i) {
        TypeParam* record = store.template Create<TypeParam>(static_cast<int>(i % 2));
        record->Fill(static_cast<int>(i % 100));
        records.push_back(record);
    }
    EXPECT_EQ(store.recordCount(), kRecords);
    std::vector<std::uintptr_t> starts;
    for (TypeParam* record : records) {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the address's value
        const auto start = reinterpret_cast<std::uintptr_t>(record);
        ASSERT_EQ(start % alignof(TypeParam), 0u);
        starts.push_back(start);
    }
    std::sort(starts.begin(), starts.end());
    for (std::size_t i = 1; i < starts.size(); ++i) {
        ASSERT_GE(starts[i] - starts[i - 1], sizeof(TypeParam)) << "records overlap";
    }
}

TEST(ComponentPool, ARecordOfAnotherClassIsCaughtWhereAssertionsAreOn) {
#ifdef NDEBUG
    GTEST_SKIP() << "pooled records are checked only in builds with assertions";
#else
    TestContext context;
    TestEntity* e = context.CreateEntity();
    // A record made for Id, added as Health: it goes to Health's pool.
    e->AddComponent(TestComponentsLookup::Health, e->CreateComponent<IdComponent>(TestComponentsLookup::Id));
    e->RemoveHealth();
    EXPECT_THROW(e->AddHealth(1), ecs::EntityError);
    EXPECT_EQ(context.GetComponentPool(TestComponentsLookup::Health).size(), 1u);
    EXPECT_FALSE(e->hasHealth());
#endif
}

} // namespace
} // namespace ecs_test
