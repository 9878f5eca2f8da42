/*
 * Checks the id-to-group links that a record keeps: a map walked in id order, plus a list of the
 * groups marked as scored, which is held in address order. The groups are made-up addresses that
 * are compared but not dereferenced. Link, erase and SetScored all have to keep the map and the
 * scored list in step, and that is what the last test follows through a chain of changes.
 */
#include "engine/AutoGroupLinks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace test {
namespace {

// Stand-ins: the links never look at their groups.
CAutoGroup* FakeGroup(int n) { return reinterpret_cast<CAutoGroup*>(static_cast<uintptr_t>(0x1000 + 0x10 * n)); }

std::vector<int> Ids(const CAutoGroupLinks& links)
{
    std::vector<int> ids;
    for (const auto& [id, group] : links)
        ids.push_back(id);
    return ids;
}

TEST(AutoGroupLinksTest, LinksStayInIdOrderWhateverOrderTheyCameIn)
{
    const struct {
        std::vector<int> linked;
        std::vector<int> expected;
    } cases[] = {
        {{1, 2, 3}, {1, 2, 3}},
        {{3, 1, 2}, {1, 2, 3}},
        {{5, 9, 7, 1, 7, 9}, {1, 5, 7, 9}},
        {{}, {}},
    };
    for (const auto& test : cases) {
        CAutoGroupLinks links;
        // In the third case 7 and 9 come twice and must appear once, so the size is checked
        // against the expected list and not against the input.
        for (const int id : test.linked)
            links.Link(id, FakeGroup(id), false);
        EXPECT_EQ(Ids(links), test.expected);
        EXPECT_EQ(links.size(), test.expected.size());
        for (const int id : test.expected)
            EXPECT_EQ(links.at(id), FakeGroup(id));
    }
}

TEST(AutoGroupLinksTest, AWalkGivesEachIdWithItsOwnGroupAfterInsertsAndErases)
{
    CAutoGroupLinks links;
    for (const int id : {6, 2, 9, 4, 1})
        links.Link(id, FakeGroup(id), false);
    // Erasing from the middle and then inserting 3 shifts the entries behind them. If ids and
    // groups shifted differently, a later id would come out with its neighbour's group.
    links.erase(4);
    links.Link(3, FakeGroup(3), false);
    std::vector<std::pair<int, CAutoGroup*>> walked;
    for (const auto& [id, group] : links)
        walked.emplace_back(id, group);
    const std::vector<std::pair<int, CAutoGroup*>> expected = {
        {1, FakeGroup(1)}, {2, FakeGroup(2)}, {3, FakeGroup(3)}, {6, FakeGroup(6)}, {9, FakeGroup(9)}};
    EXPECT_EQ(walked, expected);
}

TEST(AutoGroupLinksTest, AnIdLinkedAgainKeepsItsGroupAndErasedIdsAreGone)
{
    CAutoGroupLinks links;
    links.Link(4, FakeGroup(4), false);
    // The first link wins: the second group offered for id 4 is ignored.
    links.Link(4, FakeGroup(8), false);
    EXPECT_EQ(links.at(4), FakeGroup(4));

    links.Link(2, FakeGroup(2), false);
    links.Link(6, FakeGroup(6), false);
    links.erase(4);
    // Id 5 was not linked, so this erase changes nothing.
    links.erase(5);
    EXPECT_EQ(Ids(links), (std::vector<int>{2, 6}));
    EXPECT_FALSE(links.contains(4));
    EXPECT_TRUE(links.contains(6));
    EXPECT_THROW(links.at(4), std::out_of_range);
    links.erase(2);
    links.erase(6);
    EXPECT_TRUE(links.empty());
    EXPECT_THROW(links.at(0), std::out_of_range);
}

TEST(AutoGroupLinksTest, TheScoredGroupsAreTheLinkedOnesMarkedSoInAddressOrderOnce)
{
    CAutoGroupLinks links;
    links.Link(7, FakeGroup(7), true);
    links.Link(3, FakeGroup(3), false);
    links.Link(5, FakeGroup(5), true);
    // Linking again keeps the entry as it was, scored or not.
    links.Link(3, FakeGroup(3), true);
    // FakeGroup's addresses rise with its argument, 0x1050 for 5 and 0x1070 for 7, so address
    // order gives 5 before 7 although 7 was linked first.
    EXPECT_EQ(links.GetScored(), (std::vector<CAutoGroup*>{FakeGroup(5), FakeGroup(7)}));

    links.SetScored(3, true);
    links.SetScored(3, true);
    // Marking twice lists the group once, and id 9, which is not linked, adds nothing.
    links.SetScored(9, true);
    EXPECT_EQ(links.GetScored(), (std::vector<CAutoGroup*>{FakeGroup(3), FakeGroup(5), FakeGroup(7)}));

    links.SetScored(5, false);
    links.SetScored(5, false);
    // Erasing a link also takes its group off the scored list, while unmarking 5 leaves its link
    // in place.
    links.erase(7);
    EXPECT_EQ(links.GetScored(), std::vector<CAutoGroup*>{FakeGroup(3)});
    EXPECT_EQ(Ids(links), (std::vector<int>{3, 5}));
    // An erased id marked again is not linked.
    links.SetScored(7, true);
    EXPECT_EQ(links.GetScored(), std::vector<CAutoGroup*>{FakeGroup(3)});
}

}  // namespace
}  // namespace test
