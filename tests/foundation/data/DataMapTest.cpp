/*
 * Checks a pointer map that leaves its values alone, and variants that delete a value once it is
 * replaced, removed or dropped with the map. The values append their id to a vector on deletion,
 * so the tests read ownership from that record.
 */
#include "foundation/data/DataMap.h"

#include "foundation/threads/UtilThreadSafe.h"
#include "platform/mfc/values/List.h"
#include "platform/mfc/values/String.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Notes its id in a shared record when it is deleted.
class Tracked {
public:
    Tracked(std::vector<int>& deleted, int id) : m_deleted(deleted), m_id(id) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { m_deleted.push_back(m_id); }

private:
    std::vector<int>& m_deleted;
    int m_id;
};

TEST(DataMap, FindAnswersNullForAMissingKey)
{
    CDataMap<int, int, Tracked*, Tracked*> map;
    std::vector<int> deleted;
    Tracked value(deleted, 1);
    EXPECT_EQ(map.Find(3), nullptr);
    map.SetAt(3, &value);
    EXPECT_EQ(map.Find(3), &value);
    EXPECT_EQ(map.Find(4), nullptr);
}

TEST(DataMapSelfDeleting, EveryValueIsDeletedWhenItLeavesTheMap)
{
    // Declared before the map, because the deletions at the end of the block still write into it.
    std::vector<int> deleted;
    {
        CDataMapSelfDeleting<int, Tracked*> map;
        for (int id = 1; id <= 4; ++id)
            map.SetAt(id, new Tracked(deleted, id));
        map.SetAt(5, nullptr);

        Tracked* kept = map.Find(2);
        // Storing the pointer that is already there must not delete it, or the map would hold a
        // dangling value.
        map.SetAt(2, kept);
        EXPECT_TRUE(deleted.empty());

        map.SetAt(1, new Tracked(deleted, 10));
        EXPECT_EQ(deleted, std::vector<int>{1});
        EXPECT_TRUE(map.RemoveKey(3));
        EXPECT_FALSE(map.RemoveKey(3));
        EXPECT_EQ(deleted, (std::vector<int>{1, 3}));
        EXPECT_TRUE(map.RemoveKey(5));
        // Keys 1, 2 and 4 are left, holding the ids 10, 2 and 4.
        EXPECT_EQ(map.GetCount(), 3);
    }
    // Ids 1 and 3 went earlier in a known order; 2, 4 and 10 go with the map in an order left
    // open, hence the sort.
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3, 4, 10}));

    deleted.clear();
    CDataMapSelfDeletingStringToPtr<Tracked*> byText;
    byText.SetAt(L"a", new Tracked(deleted, 1));
    byText.SetAt(CString(L"b"), new Tracked(deleted, 2));
    EXPECT_NE(byText.Find(L"a"), nullptr);
    EXPECT_EQ(byText.Find(L"c"), nullptr);
    byText.RemoveAll();
    EXPECT_EQ(deleted.size(), 2U);
    EXPECT_TRUE(byText.IsEmpty());
}

// The per-thread stacks of progress frames live in such a map behind its own lock.
TEST(DataMapSelfDeleting, ALockableMapOwnsItsListsToo)
{
    CLockable<CDataMapSelfDeleting<DWORD, CList<int>*>> stacks;
    {
        CUtilThreadSafeLock lock(stacks);
        stacks.SetAt(7, new CList<int>);
        stacks.Find(7)->AddHead(1);
    }
    EXPECT_EQ(stacks.Find(7)->GetHead(), 1);
    EXPECT_EQ(stacks.Find(8), nullptr);
}

}  // namespace
