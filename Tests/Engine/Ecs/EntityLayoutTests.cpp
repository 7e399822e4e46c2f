// Entities of classes of every size and shape keep their components and hold
// counts apart: each finds its slots, bits and count from its own address, in
// chunks laid out for its class.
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

// Reads at indices fixed at compile time, as the generated accessors of a
// final entity class make them.
template <class TBase>
class Fixed final : public TBase {
public:
    template <int kIndex>
    const Number& Read() const {
        return this->template GetAt<Fixed, kIndex, Number>();
    }
    template <int kIndex>
    bool Has() const noexcept {
        return this->template HasAt<Fixed, kIndex>();
    }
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

using EntityClasses = ::testing::Types<Fixed<PlainEntity>, Fixed<ListeningEntity>, Fixed<SecondBaseEntity>,
                                       Fixed<LargestEntity>>;

// The fixed-index read of `kIndex` agrees with the read by index: present
// with the same record, or absent and refused with EntityError. An index
// past the context is absent.
template <int kIndex, class TEntity>
void ExpectFixedReadAgrees(const TEntity& entity, int e) {
    const bool held = kIndex < kComponents && entity.HasComponent(kIndex);
    ASSERT_EQ(entity.template Has<kIndex>(), held) << "entity " << e << ", index " << kIndex;
    if (held) {
        ASSERT_EQ(&entity.template Read<kIndex>(), &entity.template Get<Number>(kIndex))
            << "entity " << e << ", index " << kIndex;
    } else {
        ASSERT_THROW(entity.template Read<kIndex>(), ecs::EntityError)
            << "entity " << e << ", index " << kIndex;
    }
}
TYPED_TEST_SUITE(EntityLayout, EntityClasses);

TYPED_TEST(EntityLayout, EachEntityReadsItsOwnSlotsBitsAndHolds) {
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
        // The first and last index of both bits words, one every entity
        // holds, and one past the context.
        ExpectFixedReadAgrees<0>(entity, e);
        ExpectFixedReadAgrees<3>(entity, e);
        ExpectFixedReadAgrees<63>(entity, e);
        ExpectFixedReadAgrees<64>(entity, e);
        ExpectFixedReadAgrees<kComponents - 1>(entity, e);
        ExpectFixedReadAgrees<kComponents>(entity, e);
        ASSERT_EQ(entity.componentBits(0), bits[0]) << "entity " << e;
        ASSERT_EQ(entity.componentBits(1), bits[1]) << "entity " << e;
        ASSERT_EQ(entity.componentBits(2), 0u) << "entity " << e;
    }
    // Each entity's hold count is its own: neighbours in a chunk and across
    // chunks count apart.
    std::array<int, 3> owners{};
    const auto ownersOf = [](int e) { return e % 4; };
    for (int e = 0; e < kEntities; ++e) {
        for (int o = 0; o < ownersOf(e); ++o) {
            entities[static_cast<std::size_t>(e)]->Retain(&owners[static_cast<std::size_t>(o)]);
        }
    }
    for (int e = 0; e < kEntities; ++e) {
        ASSERT_EQ(entities[static_cast<std::size_t>(e)]->retainCount(), 1 + ownersOf(e)) << "entity " << e;
    }
    for (int e = 0; e < kEntities; e += 2) {
        for (int o = 0; o < ownersOf(e); ++o) {
            entities[static_cast<std::size_t>(e)]->Release(&owners[static_cast<std::size_t>(o)]);
        }
    }
    for (int e = 0; e < kEntities; ++e) {
        ASSERT_EQ(entities[static_cast<std::size_t>(e)]->retainCount(), 1 + (e % 2 == 0 ? 0 : ownersOf(e)))
            << "entity " << e;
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
