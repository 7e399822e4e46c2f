/*
 * Pins down how a growable list handles capacity, edge indices, buffer sharing, sorting and
 * iteration. The list keeps a size apart from its buffer, so slots beyond the size can exist and
 * be read, and several tests look at the buffer directly. ToArray hands out that same buffer, so a
 * holder shares later writes until the list moves to a new one.
 */
#include "_OstrelCommon/Scripts/Util/BetterList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ostrel::Common {
namespace {

// Collects the items by iterating, so comparisons cover the elements in use and not the spare
// slots.
std::vector<int> Items(const BetterList<int>& list) {
    std::vector<int> items;
    for (const int item : list) {
        items.push_back(item);
    }
    return items;
}

TEST(BetterList, GrowsBy32ThenDoubles) {
    BetterList<int> list;
    EXPECT_EQ(list.buffer, nullptr);
    for (int i = 0; i < 32; ++i) {
        list.Add(i);
    }
    EXPECT_EQ(list.capacity(), 32);
    list.Add(32); // the 33rd
    EXPECT_EQ(list.capacity(), 64);
    EXPECT_EQ(list.size, 33);
    EXPECT_EQ(list[32], 32);
    EXPECT_EQ(list[0], 0);
}

TEST(BetterList, InsertRemoveAndPopAtTheEdges) {
    BetterList<int> list;
    list.Add(1);
    list.Add(2);
    list.Add(3);
    list.Insert(5, 9); // beyond the list: appended
    // A negative index appends as well, so the list goes from 1, 2, 3, 9 to 1, 2, 3, 9, 8 before
    // the 0 is put in front.
    list.Insert(-1, 8);
    list.Insert(0, 0);
    EXPECT_EQ(Items(list), (std::vector<int>{0, 1, 2, 3, 9, 8}));
    list.RemoveAt(6); // not below size: nothing
    list.RemoveAt(-1);
    EXPECT_EQ(list.size, 6);
    list.RemoveAt(1);
    EXPECT_EQ(Items(list), (std::vector<int>{0, 2, 3, 9, 8}));
    // The size is now 5, so this reads a slot past the items but still inside the buffer.
    EXPECT_EQ(list[5], 0); // the freed slot holds the default
    EXPECT_TRUE(list.Remove(9));
    EXPECT_FALSE(list.Remove(7));
    EXPECT_EQ(list.IndexOf(8), 3);
    EXPECT_TRUE(list.Contains(0));
    EXPECT_EQ(list.Pop(), 8);
    EXPECT_EQ(Items(list), (std::vector<int>{0, 2, 3}));

    BetterList<std::string> empty;
    EXPECT_EQ(empty.Pop(), "");
    EXPECT_FALSE(empty.Contains(""));
    EXPECT_FALSE(empty.Remove(""));
    EXPECT_EQ(empty.IndexOf("x"), -1);
}

TEST(BetterList, AnIndexOutsideTheBufferThrows) {
    BetterList<int> list;
    EXPECT_THROW(list[0], std::out_of_range);
    list.Add(1);
    // Indexing is checked against the capacity, not the size: one Add makes 32 slots, so 31 is
    // accepted and 32 throws.
    EXPECT_NO_THROW(list[31]); // in the buffer though not in use
    EXPECT_THROW(list[32], std::out_of_range);
    EXPECT_THROW(list[-1], std::out_of_range);
}

TEST(BetterList, ToArrayTrimsAndSharesItsBufferWhichOutlivesGrowth) {
    BetterList<int> empty;
    EXPECT_EQ(empty.ToArray(), nullptr);
    EXPECT_EQ(empty.buffer, nullptr);

    BetterList<int> list;
    for (int i = 0; i < 32; ++i) {
        list.Add(i);
    }
    const auto before = list.buffer;
    const auto full = list.ToArray(); // size equals capacity: the buffer itself
    EXPECT_EQ(full, before);
    // The buffer held by full stays alive through its shared pointer and keeps its 32 items, while
    // the list goes on with a new one.
    list.Add(99); // grows into a new buffer
    EXPECT_NE(list.buffer, full);
    EXPECT_EQ(full->size(), 32U);
    EXPECT_EQ((*full)[31], 31);

    list.Clear();
    list.Add(5);
    // The list had grown to 64 slots, so a buffer of exactly one element has to be made, and it
    // becomes the list's own buffer too.
    const auto trimmed = list.ToArray();
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->size(), 1U);
    (*trimmed)[0] = 6; // shared: the list sees it
    EXPECT_EQ(list[0], 6);
    list.Add(7); // full at 1: grows back to 32
    EXPECT_EQ(list.capacity(), 32);
    list.Release();
    EXPECT_EQ(list.buffer, nullptr);
    EXPECT_EQ(list.size, 0);
}

TEST(BetterList, SortIsStableAndKeepsOrderUnderAnAllEqualComparer) {
    struct Card {
        int rank = 0;
        char suit = ' ';
        bool operator==(const Card&) const = default;
    };
    BetterList<Card> cards;
    for (const Card card : {Card{3, 'a'}, Card{1, 'b'}, Card{3, 'c'}, Card{2, 'd'}, Card{1, 'e'}}) {
        cards.Add(card);
    }
    // A comparer that finds everything equal must leave the order alone.
    cards.Sort([](const Card&, const Card&) { return 0; });
    std::string order;
    for (const Card& card : cards) {
        order += card.suit;
    }
    EXPECT_EQ(order, "abcde");
    cards.Sort([](const Card& a, const Card& b) { return a.rank - b.rank; });
    order.clear();
    for (const Card& card : cards) {
        order += card.suit;
    }
    // Ranks 1, 2 and 3 come out as b e, d, a c: within a rank the cards keep the order in which
    // they were added.
    EXPECT_EQ(order, "bedac");

    BetterList<int> numbers;
    for (const int n : {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 5, 5}) {
        numbers.Add(n);
    }
    numbers.Sort([](int a, int b) { return a - b; });
    EXPECT_EQ(Items(numbers), (std::vector<int>{0, 1, 2, 3, 4, 5, 5, 5, 6, 7, 8, 9}));
}

TEST(BetterList, EnumerationRereadsTheSizeAtEachStep) {
    BetterList<int> list;
    list.Add(1);
    list.Add(2);
    list.Add(3);
    std::vector<int> seen;
    for (const int item : list) {
        seen.push_back(item);
        if (item == 1) {
            // Removing index 2 while at the first item brings the size to 2, so the walk goes on
            // to the 2 and ends. An end fixed at the start would have visited a third slot.
            list.RemoveAt(2); // shrinks the list being walked
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace Ostrel::Common
