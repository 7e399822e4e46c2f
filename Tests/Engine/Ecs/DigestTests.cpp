/*
 * Checks that digests are equal for equal values and differ where the tests change a value. Each
 * comparison goes through DigestOf(), which feeds one value to a new writer through DigestField().
 * The cases cover plain values, objects behind shared pointers, functions and unordered
 * containers.
 */
#include "Engine/Ecs/Digest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ecs {
namespace {

// Uses a new writer for each call, so that earlier values cannot influence the result.
template <class T>
std::uint64_t DigestOf(const T& value) {
    DigestWriter writer;
    DigestField(writer, value);
    return writer.value();
}

struct State {
    int count = 0;
    std::vector<float> samples;
    void Digest(DigestWriter& writer) const {
        DigestField(writer, count);
        DigestField(writer, samples);
    }
};

// Has no Digest() member, so hidden cannot affect the digest of a pointer to it.
struct Opaque {
    int hidden = 0;
};

TEST(Digest, EqualValuesGiveEqualDigestsAndADifferenceShows) {
    EXPECT_EQ(DigestOf(glm::vec3(1.0f, 2.0f, 3.0f)), DigestOf(glm::vec3(1.0f, 2.0f, 3.0f)));
    EXPECT_NE(DigestOf(glm::vec3(1.0f, 2.0f, 3.0f)), DigestOf(glm::vec3(1.0f, 2.0f, 3.5f)));
    EXPECT_NE(DigestOf(std::string("ab")), DigestOf(std::string("ba")));
    // The two zeros compare equal although their bits differ, so their digests must agree too.
    EXPECT_EQ(DigestOf(0.0f), DigestOf(-0.0f));
    EXPECT_NE(DigestOf(1), DigestOf(2));
}

TEST(Digest, SharedStateIsReadThroughItsDigestMember) {
    auto a = std::make_shared<State>(State{3, {1.0f, 2.0f}});
    auto b = std::make_shared<State>(State{3, {1.0f, 2.0f}});
    EXPECT_EQ(DigestOf(a), DigestOf(b));
    b->samples.push_back(3.0f);
    EXPECT_NE(DigestOf(a), DigestOf(b));
    EXPECT_NE(DigestOf(std::shared_ptr<State>()), DigestOf(a));
    // Without a digest of its own only the presence of the object counts.
    EXPECT_EQ(DigestOf(std::make_shared<Opaque>(Opaque{1})), DigestOf(std::make_shared<Opaque>(Opaque{2})));
    EXPECT_NE(DigestOf(std::function<void()>([] {})), DigestOf(std::function<void()>()));
}

TEST(Digest, UnorderedContainersDoNotDependOnTheirIterationOrder) {
    std::unordered_set<int> forward;
    std::unordered_set<int> backward;
    for (int i = 0; i < 100; ++i) {
        forward.insert(i);
        backward.insert(99 - i);
    }
    // Both sets hold 0 to 99; the reversed insertion and the larger bucket table only change how
    // they are iterated.
    backward.rehash(512);
    EXPECT_EQ(DigestOf(forward), DigestOf(backward));
    backward.erase(50);
    EXPECT_NE(DigestOf(forward), DigestOf(backward));

    const std::unordered_map<std::string, int> one{{"a", 1}, {"b", 2}};
    const std::unordered_map<std::string, int> swapped{{"a", 2}, {"b", 1}};
    // Both maps have the same keys and the same values, paired differently. Digesting keys and
    // values apart from each other would miss this.
    EXPECT_NE(DigestOf(one), DigestOf(swapped));
}

} // namespace
} // namespace ecs
