#include "engine/containers/AutoCostHeap.h"
#include "foundation/data/DataPriorityQueue.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace test {
namespace {

// The placement's choices must come in the order the priority queue gave them, ties included.
std::vector<int> QueueOrder(const std::vector<int>& costs)
{
    CDataPriorityQueue<int, int, int> queue(false);
    for (size_t i = 0; i < costs.size(); ++i)
        queue.Push(static_cast<int>(i), costs[i]);
    std::vector<int> order;
    for (int element = 0, cost = 0; queue.Top(element, cost); queue.Remove(element))
        order.push_back(element);
    return order;
}

TEST(AutoCostHeapTest, GivesThePriorityQueuesOrderWithTiesAndKeepsNothingAfterADrain)
{
    std::mt19937 random(7);
    CAutoCostHeap<int> heap;
    // Few distinct costs make long runs of ties; sizes past the queue's first 50 slots too.
    for (const auto& [count, distinct] : {std::pair{0, 1}, {1, 1}, {2, 1}, {7, 2}, {20, 3}, {64, 4}, {130, 100}}) {
        for (int round = 0; round < 20; ++round) {
            std::vector<int> costs(static_cast<size_t>(count));
            for (int& cost : costs)
                cost = std::uniform_int_distribution<int>(0, distinct - 1)(random);
            for (size_t i = 0; i < costs.size(); ++i)
                heap.Push(static_cast<int>(i), costs[i]);
            std::vector<int> order;
            heap.DrainInto(order);
            ASSERT_EQ(order, QueueOrder(costs)) << count << " elements of " << distinct << " costs";
            EXPECT_TRUE(heap.IsEmpty());
        }
    }
}

}  // namespace
}  // namespace test
