/*
 * Checks the strip's tab list through its calls: labels, indexes, lookup by data, marks, tips and
 * the answer to bad arguments. Tabs are addressed by index, so much of this is about what an index
 * means after tabs are inserted, deleted or hidden. The tests also read the owner's log of notices
 * where a call is expected to stay silent.
 */
#include "controls/tabs/CtrlTabs.h"

#include "tests/controls/tabs/TestTabStrip.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

class CtrlTabsTest : public test::TabStripTest {};

TEST_F(CtrlTabsTest, LiteralLabelsLongerThan33CharactersAreCutTo30WithoutEndDots)
{
    // The limit is 33, but a longer label is cut to 30 so that the three dots bring it back to 33.
    // In the last case 38 characters are cut to two dots, 26 b's and two dots; the dots at both
    // ends are then dropped before "..." is added, which leaves 29.
    const struct {
        CString label;
        CString shown;
    } cases[] = {
        {CString(L'a', 33), CString(L'a', 33)},
        {CString(L'a', 34), CString(L'a', 30) + L"..."},
        {L".." + CString(L'b', 26) + L"...." + L"zzzzzz", CString(L'b', 26) + L"..."},
    };
    CCtrlTabs& strip = MakeStrip();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label.GetLength());
        // One strip serves all cases. Inserting at 0 puts the current case first, while AddTab
        // appends, so its label is read from the last index.
        strip.InsertTab(0, c.label, -1, nullptr, nullptr, nullptr);
        EXPECT_EQ(strip.GetTabLabel(0), c.shown) << "inserted";
        strip.SetTabLabel(0, CDataStringID(c.label), CDataStringID());
        EXPECT_EQ(strip.GetTabLabel(0), c.shown) << "renamed";
        // The label is held by the tab's button as well, and both must show the shortened text.
        EXPECT_EQ(strip.GetTabRecord(0).m_button.GetText(), c.shown);
        strip.AddTab(CDataStringID(c.label), CGrfxImage(), nullptr, nullptr, nullptr, CDataStringID());
        EXPECT_EQ(strip.GetTabLabel(strip.GetTabCount() - 1), c.label) << "added, never shortened";
    }
}

TEST_F(CtrlTabsTest, InsertingBeforeTheActiveTabMovesItsIndexWithIt)
{
    MakeStrip();
    AddTabs(3);
    m_strip->ActivateTab(1);
    // The active tab T1 moves from index 1 to 2. Index 4 below equals the number of tabs by then,
    // which is still a valid place to insert and lies after the active tab, so nothing shifts.
    m_strip->InsertTab(0, L"New", -1, nullptr, nullptr, nullptr);
    EXPECT_EQ(Active(), 2);
    m_strip->InsertTab(4, L"Last", -1, nullptr, nullptr, nullptr);
    EXPECT_EQ(Active(), 2);
    EXPECT_EQ(m_strip->GetTabLabel(2), L"T1");
}

TEST_F(CtrlTabsTest, TabsAreFoundByTheirDataAndAnswerPastTheEnd)
{
    MakeStrip();
    AddTabs(3);
    // Hidden and selected without telling the owner; the empty log at the end covers these calls
    // and all the ones below.
    m_strip->HideTab(2, true);
    m_strip->SetTabSelected(1, true, false);
    EXPECT_EQ(m_strip->FindTabByData(Data(1)), 1);
    // No tab carries this data. Lookups that fail answer with -1, an empty label or false and
    // don't throw, unlike a bad index in the next test.
    EXPECT_EQ(m_strip->FindTabByData(Data(9)), -1);
    EXPECT_EQ(m_strip->GetTabLabelByData(Data(0)), L"T0");
    EXPECT_EQ(m_strip->GetTabLabelByData(Data(9)), L"");
    EXPECT_TRUE(m_strip->IsTabShownByData(Data(1)));
    EXPECT_FALSE(m_strip->IsTabShownByData(Data(9)));
    EXPECT_EQ(m_strip->SetTabSelectedByData(Data(9), true, true), -1);
    EXPECT_EQ(m_strip->HideTabByData(Data(9), true), -1);
    EXPECT_EQ(m_strip->HideTabByData(Data(0), true), 0);
    EXPECT_FALSE(m_strip->IsTabVisible(0));
    // 3 is one past the last tab. These queries accept it, just as GetTabLabel accepts -1.
    EXPECT_FALSE(m_strip->IsTabVisible(3));
    EXPECT_FALSE(m_strip->IsTabShown(3));
    EXPECT_EQ(m_strip->GetTabLabel(3), L"");
    EXPECT_EQ(m_strip->GetTabLabel(-1), L"");
    // Tabs 0 and 2 are hidden by now, so tab 1 is both the one visible tab and the last.
    EXPECT_EQ(m_strip->GetVisibleTabCount(), 1);
    EXPECT_EQ(m_strip->GetLastVisibleTab(), 1);
    m_strip->SetTabData(1, Data(7));
    EXPECT_EQ(m_strip->GetTabData(1), Data(7));
    EXPECT_TRUE(m_owner.told.empty());
}

TEST_F(CtrlTabsTest, ABadIndexRaisesTheFrameworksExceptionAndChangesNothing)
{
    MakeStrip();
    AddTabs(2);
    m_strip->ActivateTab(0);
    m_owner.told.clear();
    // With two tabs, 2 is the first index out of range. InsertTab gets 4, since inserting at 2
    // would append. -1 isn't valid everywhere: SelectTab refuses it, whereas the calls at the end
    // of the test accept it.
    const std::function<void()> calls[] = {
        [&] { m_strip->DeleteTab(2); },
        [&] { m_strip->SetActiveTab(5); },
        [&] { m_strip->ActivateTab(-2); },
        [&] { m_strip->SetTabSelected(2, true, true); },
        [&] { m_strip->SelectTab(-1); },
        [&] { m_strip->HideTab(2, true); },
        [&] { m_strip->DisableTab(3, true); },
        [&] { m_strip->SetTabLabel(2, CDataStringID(L"x"), CDataStringID()); },
        [&] { m_strip->GetTabData(2); },
        [&] { m_strip->MarkTab(2); },
        [&] { m_strip->InsertTab(4, L"x", -1, nullptr, nullptr, nullptr); },
    };
    for (size_t call = 0; call < std::size(calls); ++call)
        EXPECT_THROW(calls[call](), std::invalid_argument) << "call " << call;
    // Looked at after all the calls, so a change made by any of them before it threw would show
    // here.
    EXPECT_EQ(m_strip->GetTabCount(), 2);
    EXPECT_EQ(Active(), 0);
    EXPECT_TRUE(m_owner.told.empty());
    // -1 is no tab where the operations take it so.
    m_strip->HideTab(-1, true);
    m_strip->DisableTab(-1, true);
    m_strip->SetActiveTab(-1);
    EXPECT_EQ(Active(), -1);
}

TEST_F(CtrlTabsTest, MarkingTheActiveTabLeavesNoActiveIndex)
{
    MakeStrip();
    AddTabs(2);
    m_strip->ActivateTab(1);
    // A marked tab is switched on and off apart from the active one, so marking the active tab has
    // to give up the active index.
    m_strip->MarkTab(1);
    EXPECT_TRUE(m_strip->IsTabMarked(1));
    EXPECT_FALSE(m_strip->IsTabMarked(0));
    EXPECT_EQ(Active(), -1);
    // A deleted marked tab's record is no longer marked, whatever record takes its place.
    m_strip->DeleteTab(1);
    // The new tab gets index 1, the place of the deleted one, so a mark remembered by index would
    // show up on it.
    m_strip->AddTab(CDataStringID(L"again"), CGrfxImage(), nullptr, nullptr, nullptr, CDataStringID());
    EXPECT_FALSE(m_strip->IsTabMarked(1));
}

TEST_F(CtrlTabsTest, TipsOfTabsAreToolsByIndexAndTheNewTabBecomesAnOrdinaryTabWhenRenamed)
{
    MakeStrip();
    AddTabs(1);
    // The image index is what makes this the new tab. Renaming sets it back to 0, and IsNewTab is
    // false from then on.
    m_strip->AddTab(CDataStringID(L"+"), CGrfxImage(nullptr, CCtrlTabsTab::kNewTabImage, 2), nullptr, nullptr,
        nullptr, CDataStringID(L"tip"));
    EXPECT_TRUE(m_strip->GetTabRecord(1).IsNewTab());
    EXPECT_EQ(m_strip->GetTabRecord(1).m_tip.GetText(), L"tip");
    m_strip->SetTabLabel(1, CDataStringID(L"Browse"), CDataStringID(L"other tip"));
    EXPECT_FALSE(m_strip->GetTabRecord(1).IsNewTab());
    EXPECT_EQ(m_strip->GetTabRecord(1).m_button.m_image.GetIndex(), 0);
    EXPECT_EQ(m_strip->GetTabRecord(1).m_tip.GetText(), L"other tip");
    // An empty tip keeps the one before.
    m_strip->SetTabLabel(1, CDataStringID(L"Browse 2"), CDataStringID());
    EXPECT_EQ(m_strip->GetTabRecord(1).m_tip.GetText(), L"other tip");
    EXPECT_EQ(m_strip->GetTabLabel(1), L"Browse 2");
}

}  // namespace
