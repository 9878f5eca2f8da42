#include "engine/AutoFlatMap.h"
#include "engine/AutoIDInfo.h"
#include "tests/engine/TestEngineSchool.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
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
        EXPECT_FALSE(map.try_emplace(records[1].get(), 99).second);
        EXPECT_EQ(map.erase(records[1].get()), 1U);
        EXPECT_EQ(map.erase(records[1].get()), 0U);
        EXPECT_FALSE(map.contains(records[1].get()));
        EXPECT_EQ(NumbersOf(map), (std::vector<int>{0, 20, 30}));
    }
}

TEST_F(AutoFlatMapTest, RecordsOfOneNumberStayApartKeys)
{
    CAutoIDInfo first(m_engine.get());
    CAutoIDInfo second(m_engine.get());
    Records map;
    map[&first] = 1;
    map[&second] = 2;
    EXPECT_EQ(map.size(), 2U);
    EXPECT_EQ(map.at(&first), 1);
    EXPECT_EQ(map.at(&second), 2);
}

}  // namespace
}  // namespace test
