/*
 * Exercises the back and forward history of property selections: a list of at most ten entries
 * with a current position. Record appends a copy after the current entry and moves the position to
 * it, while GoBack and GoForward move the position and return the entry now shown. Selection makes
 * entries that differ by a number, and Ids reads those numbers back in order, so a test can
 * compare the whole history at once.
 */
#include "views/panes/model/VantorPropertyHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {
namespace {

// Selections told apart by their browse's subtitle, which equality compares.
CSchedPropBrowse Selection(int id)
{
    CSchedPropBrowse selection(3);
    selection.m_browse.m_subtitle.Format(L"%d", id);
    return selection;
}

// Reads the number back out of each subtitle, so it works only for entries made with a numeric
// subtitle, as Selection does.
std::vector<int> Ids(const CVantorPropertyHistory& history)
{
    std::vector<int> ids;
    for (int index = 0; index < history.GetCount(); ++index)
        ids.push_back(std::stoi(static_cast<const wchar_t*>(history.GetAt(index).m_browse.m_subtitle)));
    return ids;
}

TEST(PropertyHistoryTest, StartsEmptyAndGoesNowhere)
{
    CVantorPropertyHistory history;
    EXPECT_FALSE(history.HasPosition());
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_FALSE(history.CanGoForward());
    // Null comes back only while the history is empty; with entries, a move past either end
    // returns the entry already shown.
    EXPECT_EQ(history.GoBack(), nullptr);
    EXPECT_EQ(history.GoForward(), nullptr);
}

TEST(PropertyHistoryTest, EleventhEntryDropsTheOldest)
{
    CVantorPropertyHistory history;
    for (int id = 1; id <= 10; ++id)
        history.Record(Selection(id));
    EXPECT_EQ(Ids(history), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    history.Record(Selection(11));
    EXPECT_EQ(Ids(history), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // Dropping the oldest entry shifts the others down by one, so the position stays at index 9,
    // the last of ten, instead of growing to 10.
    EXPECT_EQ(history.GetPosition(), 9);
    EXPECT_TRUE(history.CanGoBack());
    EXPECT_FALSE(history.CanGoForward());
    EXPECT_TRUE(*history.GetCurrent() == Selection(11));
}

TEST(PropertyHistoryTest, BackThenANewSelectionCutsForward)
{
    CVantorPropertyHistory history;
    for (int id = 1; id <= 4; ++id)
        history.Record(Selection(id));
    // From entry 4 the two steps back pass 3 and stop at 2.
    ASSERT_NE(history.GoBack(), nullptr);
    const CSchedPropBrowse* shown = history.GoBack();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(*shown == Selection(2));
    EXPECT_TRUE(history.CanGoForward());

    // Recording from the middle discards the entries ahead, here 3 and 4, before 9 is added. Going
    // forward is then impossible, as 9 is the last entry.
    history.Record(Selection(9));
    EXPECT_EQ(Ids(history), (std::vector<int>{1, 2, 9}));
    EXPECT_FALSE(history.CanGoForward());
    EXPECT_TRUE(*history.GetCurrent() == Selection(9));
}

TEST(PropertyHistoryTest, BackAtTheFirstAndForwardAtTheLastStayOnTheEntry)
{
    CVantorPropertyHistory history;
    history.Record(Selection(1));
    history.Record(Selection(2));
    EXPECT_TRUE(*history.GoForward() == Selection(2));
    EXPECT_TRUE(*history.GoBack() == Selection(1));
    // CanGoBack is false at the first entry although GoBack still returns one, so a button's state
    // must come from CanGoBack and not from the returned pointer.
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_TRUE(*history.GoBack() == Selection(1));
    EXPECT_EQ(history.GetPosition(), 0);
    EXPECT_TRUE(*history.GoForward() == Selection(2));
}

TEST(PropertyHistoryTest, EntriesAreCopiesWithTheirTab)
{
    CVantorPropertyHistory history;
    CSchedPropBrowse selection = Selection(3);
    selection.m_index = 30;
    history.Record(selection);
    // The source is changed after recording; a history that kept a reference would now show tab 4
    // and subtitle 7.
    selection.m_index = 4;
    selection.m_browse.m_subtitle = L"7";
    EXPECT_EQ(history.GetCurrent()->m_index, 30);
    EXPECT_TRUE(*history.GetCurrent() == Selection(3));
}

}  // namespace
}  // namespace test
