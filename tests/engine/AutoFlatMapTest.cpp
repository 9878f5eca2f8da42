/*
 * Exercises a flat map keyed by record pointers and ordered by CAutoRecordOrder, on records made
 * for a small one-day engine. Order is checked through NumbersOf, which walks the map and lists
 * the record numbers, so a wrong place shows up as a wrong sequence. The tests move from single
 * inserts and erases, through keys whose numbers are equal, to MergeSorted, which takes a list of
 * changes already in key order and a callback that decides whether each entry stays.
 */
#include "engine/containers/AutoFlatMap.h"
#include "engine/AutoIDInfo.h"
#include "tests/engine/TestEngineSchool.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace test {
namespace {

using Records = CAutoFlatMap<CAutoIDInfo*, int, CAutoRecordOrder>;

std::vector<int> NumbersOf(const Records& map)
{
    std::vector<int> numbers;
    for (const auto& [record, value] : map)
        numbers.push_back(record->m_number);
    return numbers;
}

class AutoFlatMapTest : public EngineSchoolTest {
protected:
    EnginePtr MakeEngine()
    {
        AddShownWeek(1);
        AddPeriods(AddList(AddScale(L"S"), L"L"), 2);
        return BuildEngine();
    }

    EnginePtr m_engine = MakeEngine();
};

TEST_F(AutoFlatMapTest, RecordsComeInNumberOrderWhateverTheOrderOfInsertion)
{
    // Allocated in reverse, so that addresses and numbers disagree.
    std::array<std::unique_ptr<CAutoIDInfo>, 4> records;
    // The index is unsigned, so the loop tests and decrements in one step: it runs 3, 2, 1, 0 and
    // stops before the body could see a wrapped value.
    for (size_t i = records.size(); i-- > 0;) {
        records[i] = std::make_unique<CAutoIDInfo>(m_engine.get());
        records[i]->m_number = static_cast<int>(i) * 10;
    }
    const std::vector<std::vector<size_t>> insertions = {{0, 1, 2, 3}, {3, 2, 1, 0}, {2, 0, 3, 1}};
    for (const std::vector<size_t>& order : insertions) {
        Records map;
        for (const size_t i : order)
            map[records[i].get()] = static_cast<int>(i);
        EXPECT_EQ(NumbersOf(map), (std::vector<int>{0, 10, 20, 30}));
        for (const size_t i : order)
            EXPECT_EQ(map.at(records[i].get()), static_cast<int>(i));
        // A key already held is not inserted again. The erases that follow return how many entries
        // went: 1 for the held key, then 0.
        EXPECT_FALSE(map.try_emplace(records[1].get(), 99).second);
        EXPECT_EQ(map.erase(records[1].get()), 1U);
        EXPECT_EQ(map.erase(records[1].get()), 0U);
        EXPECT_FALSE(map.contains(records[1].get()));
        EXPECT_EQ(NumbersOf(map), (std::vector<int>{0, 20, 30}));
    }
}

TEST_F(AutoFlatMapTest, RecordsOfOneNumberStayApartKeys)
{
    // Neither record is given a number, so both have the one they were constructed with. The order
    // must still tell them apart, or the second assignment would overwrite the first and the size
    // would be 1.
    CAutoIDInfo first(m_engine.get());
    CAutoIDInfo second(m_engine.get());
    Records map;
    map[&first] = 1;
    map[&second] = 2;
    EXPECT_EQ(map.size(), 2U);
    EXPECT_EQ(map.at(&first), 1);
    EXPECT_EQ(map.at(&second), 2);
}

TEST_F(AutoFlatMapTest, ASortedMergeUpdatesHeldKeysMakesMissingOnesAndDropsThoseRefused)
{
    std::array<std::unique_ptr<CAutoIDInfo>, 6> records;
    for (size_t i = records.size(); i-- > 0;) {
        records[i] = std::make_unique<CAutoIDInfo>(m_engine.get());
        records[i]->m_number = static_cast<int>(i);
    }
    Records map;
    for (const size_t i : {1, 2, 4})
        map[records[i].get()] = 10;
    // Before, between and after the keys held, one of them, and one that comes to nothing.
    const std::vector<std::pair<CAutoIDInfo*, int>> changes = {
        {records[0].get(), 1}, {records[2].get(), -10}, {records[3].get(), 3}, {records[4].get(), 4}, {records[5].get(), 5}};
    std::vector<std::pair<CAutoIDInfo*, int>> seen;
    std::vector<Records::value_type> scratch;
    // The callback gets a reference to the stored value, or to a new zero for a missing key, and
    // its result says whether the entry stays. Record 2 goes from 10 to 10 - 10 = 0 and is
    // dropped; record 4 becomes 14; record 1 has no change and keeps its 10.
    map.MergeSorted(
        changes,
        [&](CAutoIDInfo* record, int& value, int change) {
            seen.emplace_back(record, value);
            value += change;
            return value != 0;
        },
        scratch);
    EXPECT_EQ(NumbersOf(map), (std::vector<int>{0, 1, 3, 4, 5}));
    const std::vector<int> values = {1, 10, 3, 14, 5};
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(std::next(map.begin(), static_cast<std::ptrdiff_t>(i))->second, values[i]) << i;
    // The values the callback saw before adding: 10 for held keys, 0 for new ones, with one call
    // per change in key order.
    const std::vector<std::pair<CAutoIDInfo*, int>> before = {
        {records[0].get(), 0}, {records[2].get(), 10}, {records[3].get(), 0}, {records[4].get(), 10}, {records[5].get(), 0}};
    EXPECT_EQ(seen, before);

    // From a key past the first ones held, which stay.
    const std::vector<std::pair<CAutoIDInfo*, int>> later = {{records[4].get(), -14}, {records[5].get(), 1}};
    // Record 4 falls from 14 to 0 and leaves, record 5 rises from 5 to 6. The same scratch vector
    // serves again, so what the first merge left in it must not matter.
    map.MergeSorted(
        later, [](CAutoIDInfo*, int& value, int change) { return (value += change) != 0; }, scratch);
    EXPECT_EQ(NumbersOf(map), (std::vector<int>{0, 1, 3, 5}));
    const std::vector<int> laterValues = {1, 10, 3, 6};
    for (size_t i = 0; i < laterValues.size(); ++i)
        EXPECT_EQ(std::next(map.begin(), static_cast<std::ptrdiff_t>(i))->second, laterValues[i]) << i;
}

}  // namespace
}  // namespace test
