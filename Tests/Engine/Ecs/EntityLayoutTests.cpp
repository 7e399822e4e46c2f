// Entities of classes of every size and shape keep their components apart:
// each finds its slots and bits from its own address, in chunks laid out for
// its class.
#include "Engine/Ecs/Ecs.h"
#include "Engine/Ecs/Internal/EntityChunk.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <typeindex>
#include <vector>

namespace ecs_test {
namespace {

struct Number : ecs::IComponent {
    int value = 0;
};

constexpr int kComponents = 70; // two bits words
constexpr int kEntities = 200;  // four chunks

// The framework's entity as it is.
class PlainEntity : public ecs::Entity {};
// Larger than a cache line and not a multiple of one, as the generated
// entity classes with their accessor interfaces are.
class ListeningEntity : public ecs::Entity {
    [[maybe_unused]] std::array<char, 80> payload_{};
};
// The entity base behind another base, so it does not start its object.
struct Tag {
    virtual ~Tag() = default;
    std::array<char, 40> tag{};
};
class SecondBaseEntity : public Tag, public ecs::Entity {};
// The largest class a chunk takes.
class LargestEntity : public ecs::Entity {
    [[maybe_unused]] std::array<char, ecs::detail::EntityStore::kLargestObject - sizeof(ecs::Entity)>
        payload_{};
};

ecs::ContextInfo Info() {
    ecs::ContextInfo info{"Layout", {}, {}};
    for (int i = 0; i < kComponents; ++i) {
        info.componentNames.push_back("C" + std::to_string(i));
        info.componentTypes.emplace_back(typeid(Number));
    }
    return info;
}

template <class TEntity>
class LayoutContext : public ecs::Context<TEntity> {
public:
    LayoutContext()
        : ecs::Context<TEntity>(kComponents, 0, Info()) {}
};

// The components entity `e` gets: three of its own, one every entity has.
std::vector<int> IndicesOf(int e) {
    return {e % kComponents, (e * 7 + 3) % kComponents, 64 + e % 5, kComponents - 1};
}

template <class TEntity>
class EntityLayout : public ::testing::Test {};

using EntityClasses = ::testing::Types<PlainEntity, ListeningEntity, SecondBaseEntity, LargestEntity>;
TYPED_TEST_SUITE(EntityLayout, EntityClasses);

TYPED_TEST(EntityLayout, EachEntityReadsItsOwnSlotsAndBits) {
    LayoutContext<TypeParam> context;
    std::vector<TypeParam*> entities;
    for (int e = 0; e < kEntities; ++e) {
        TypeParam* entity = context.CreateEntity();
        for (int index : IndicesOf(e)) {
            if (!entity->HasComponent(index)) {
                auto* record = entity->template CreateComponent<Number>(index);
                record->value = e * 1000 + index;
                entity->AddComponent(index, record);
            }
        }
        entities.push_back(entity);
    }
    // Entities made one after the other fill the columns of a chunk in order,
    // 64 to a chunk.
    for (int e = 0; e < kEntities; ++e) {
        const auto place =
            ecs::detail::LocateInChunk(static_cast<ecs::Entity*>(entities[static_cast<std::size_t>(e)]));
        const auto first = ecs::detail::LocateInChunk(
            static_cast<ecs::Entity*>(entities[static_cast<std::size_t>(e) / 64 * 64]));
        ASSERT_EQ(place.chunk, first.chunk) << "entity " << e;
        ASSERT_EQ(place.element, static_cast<std::size_t>(e % 64 + 1)) << "entity " << e;
        ASSERT_EQ(place.chunk->totalComponents, static_cast<std::uint32_t>(kComponents));
    }
    for (int e = 0; e < kEntities; ++e) {
        const TypeParam& entity = *entities[static_cast<std::size_t>(e)];
        std::array<std::uint64_t, 2> bits{};
        for (int index : IndicesOf(e)) {
            bits[static_cast<std::size_t>(index / 64)] |= std::uint64_t{1} << (index % 64);
        }
        for (int index = 0; index < kComponents; ++index) {
            const bool held = (bits[static_cast<std::size_t>(index / 64)] >> (index % 64) & 1) != 0;
            ASSERT_EQ(entity.HasComponent(index), held) << "entity " << e << ", index " << index;
            if (held) {
                ASSERT_EQ(entity.template Get<Number>(index).value, e * 1000 + index)
                    << "entity " << e << ", index " << index;
            }
        }
        ASSERT_EQ(entity.componentBits(0), bits[0]) << "entity " << e;
        ASSERT_EQ(entity.componentBits(1), bits[1]) << "entity " << e;
        ASSERT_EQ(entity.componentBits(2), 0u) << "entity " << e;
    }
    // Emptying one entity leaves its neighbours on both sides untouched.
    entities[64]->RemoveAllComponents();
    EXPECT_EQ(entities[64]->componentBits(0) | entities[64]->componentBits(1), 0u);
    EXPECT_EQ(entities[63]->template Get<Number>(kComponents - 1).value, 63 * 1000 + kComponents - 1);
    EXPECT_EQ(entities[65]->template Get<Number>(kComponents - 1).value, 65 * 1000 + kComponents - 1);
    EXPECT_EQ(entities[0]->totalComponents(), kComponents);
}

// A context base given an entity class that no chunk can hold.
class RawLayoutContext : public ecs::ContextBase {
public:
    explicit RawLayoutContext(std::size_t size)
        : ContextBase(1, 0, ecs::ContextInfo{"Raw", {"C0"}, {typeid(Number)}},
                      ecs::detail::EntityLayout{size, alignof(ecs::Entity)}) {}

protected:
    ecs::Entity* ConstructEntity(void*) override { return nullptr; }
    std::unique_ptr<ecs::GroupBase> NewGroup(const ecs::MatcherBase&) override { return nullptr; }
};

TEST(EntityLayoutLimit, AnEntityClassTooLargeForAChunkIsRefused) {
    constexpr std::size_t kLargest = ecs::detail::EntityStore::kLargestObject;
    EXPECT_NO_THROW(RawLayoutContext{kLargest});
    try {
        RawLayoutContext context{kLargest + 8};
        FAIL() << "an entity class larger than a chunk holds was taken";
    } catch (const ecs::ContextInfoError& error) {
        const std::string expected =
            "Context Raw was given an entity class of " + std::to_string(kLargest + 8) + " bytes";
        EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
    }
    EXPECT_THROW(RawLayoutContext{0}, ecs::ContextInfoError);
}

} // namespace
} // namespace ecs_test
