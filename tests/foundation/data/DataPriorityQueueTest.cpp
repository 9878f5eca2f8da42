#include "foundation/data/DataPriorityQueue.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using LongQueue = CDataPriorityQueue<long, long, long>;

// Pops the queue empty, top first.
std::vector<long> Drain(LongQueue& queue)
{
    std::vector<long> order;
    long element = 0;
    long priority = 0;
    while (queue.Top(element, priority)) {
        order.push_back(element);
        queue.Remove(element);
    }
    return order;
}

struct Counted {
    explicit Counted(int& deaths) : m_deaths(deaths) {}
    ~Counted() { ++m_deaths; }
    int& m_deaths;
};

} // namespace

TEST(DataPriorityQueue, OrdersByTheFlagAndKeepsEachElementOnce)
{
    const struct {
        bool greatestFirst;
        std::vector<long> expected;
    } cases[] = {{true, {9, 7, 5, 3, 1}}, {false, {1, 3, 5, 7, 9}}};
    for (const auto& c : cases) {
        LongQueue queue(c.greatestFirst);
        for (long value : {5L, 1L, 9L, 3L, 7L, 9L, 1L})
            queue.Push(value, value);
        EXPECT_EQ(queue.GetCount(), 5);
        EXPECT_EQ(Drain(queue), c.expected) << c.greatestFirst;
    }
}

TEST(DataPriorityQueue, PushOfAPresentElementKeepsItsPrioritySetReplacesIt)
{
    LongQueue queue(true);
    queue.Push(1, 10);
    queue.Push(2, 20);
    queue.Push(1, 30);
    long element = 0;
    long priority = 0;
    ASSERT_TRUE(queue.Top(element, priority));
    EXPECT_EQ(element, 2);
    queue.Set(1, 30);
    ASSERT_TRUE(queue.Top(element, priority));
    EXPECT_EQ(element, 1);
    EXPECT_EQ(priority, 30);
    EXPECT_EQ(queue.GetCount(), 2);
}

TEST(DataPriorityQueue, EqualPrioritiesNeverChangePlaces)
{
    LongQueue queue(true);
    for (long element = 1; element <= 8; ++element)
        queue.Push(element, 4);
    long element = 0;
    long priority = 0;
    ASSERT_TRUE(queue.Top(element, priority));
    EXPECT_EQ(element, 1);
    // A lower element among equals sinks no equal parent, and the first pushed still leads.
    queue.Push(9, 3);
    queue.Remove(5);
    ASSERT_TRUE(queue.Top(element, priority));
    EXPECT_EQ(element, 1);
    queue.Remove(1);
    ASSERT_TRUE(queue.Top(element, priority));
    EXPECT_EQ(priority, 4);
    EXPECT_NE(element, 9);
}

TEST(DataPriorityQueue, GrowsBy50SlotsAndKeepsThemWhenCleared)
{
    LongQueue queue(false);
    for (long element = 1; element <= 49; ++element)
        queue.Push(element, 100 - element);
    EXPECT_EQ(queue.GetCapacity(), 50);
    queue.Push(50, 50);
    EXPECT_EQ(queue.GetCapacity(), 100);
    std::vector<long> expected(50);
    for (int i = 0; i < 50; ++i)
        expected[i] = 50 - i;
    EXPECT_EQ(Drain(queue), expected);
    queue.Push(1, 1);
    queue.Clear();
    EXPECT_EQ(queue.GetCount(), 0);
    EXPECT_EQ(queue.GetCapacity(), 100);
    std::vector<long> elements{1};
    queue.GetElements(elements);
    EXPECT_TRUE(elements.empty());
}

TEST(DataPriorityQueue, RemovalByValueKeepsTheHeapOrder)
{
    // Every element in turn, from a heap of distinct priorities: the rest still drain in order.
    for (long removed = 1; removed <= 12; ++removed) {
        LongQueue queue(true);
        for (long element : {4L, 11L, 2L, 8L, 12L, 1L, 7L, 5L, 10L, 3L, 9L, 6L})
            queue.Push(element, element * 10);
        queue.Remove(removed);
        queue.Remove(99);
        EXPECT_FALSE(queue.Contains(removed));
        std::vector<long> expected;
        for (long element = 12; element >= 1; --element) {
            if (element != removed)
                expected.push_back(element);
        }
        EXPECT_EQ(Drain(queue), expected) << removed;
    }
    LongQueue single(true);
    single.Push(7, 7);
    single.Remove(7);
    long element = -1;
    long priority = -1;
    EXPECT_FALSE(single.Top(element, priority));
    EXPECT_EQ(element, -1);
    EXPECT_EQ(priority, -1);
}

TEST(DataPriorityQueue, AnOwningQueueDeletesWhatItRemovesAndClears)
{
    int deaths = 0;
    CDataPriorityQueue<Counted*, int, Counted> queue(true);
    queue.m_ownsElements = true;
    auto* second = new Counted(deaths);
    queue.Push(new Counted(deaths), 1);
    queue.Push(second, 2);
    queue.Push(nullptr, 0);
    queue.RemoveAndDelete(second);
    EXPECT_EQ(deaths, 1);
    queue.RemoveAndDelete(nullptr);
    queue.Clear();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(queue.GetCount(), 0);
}
