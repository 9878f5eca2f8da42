/*
 * Checks how FitColumns divides the list's client width among its columns, and when the list
 * repeats this by itself. ClientWidth sets the exact width to be divided and Widths reads the
 * result, column 0 included. SetColumnShares stores weights and fixed widths, which later size
 * changes apply again except during a border drag.
 */
#include "grid/list/ListBase.h"

#include "platform/ui/input/KeyState.h"
#include "tests/grid/list/ListViewFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class ListColumnsTest : public ListViewFixture {
protected:
    // The list's client area made the width given.
    void ClientWidth(int width)
    {
        CRect window;
        CRect client;
        m_list->GetWindowRect(&window);
        m_list->GetClientRect(&client);
        // MoveWindow takes the outer width, so the frame's share is added: an outer 320 around a
        // client 300 needs 321 for a client width of 301.
        m_list->MoveWindow(0, 0, width + window.Width() - client.Width(), 100);
        m_list->GetClientRect(&client);
        ASSERT_EQ(client.Width(), width);
    }
    std::vector<int> Widths() const
    {
        std::vector<int> widths;
        for (int col = 0; col <= m_list->GetColCount(); ++col)
            widths.push_back(m_list->GetColWidth(col));
        return widths;
    }
};

TEST_F(ListColumnsTest, TheWidthIsSharedByWeightAfterTheFixedWidths)
{
    struct Case {
        const char* name;
        int client;
        std::vector<int> weights;
        std::vector<int> fixedWidths;
        std::vector<int> widths;
    };
    // One pixel of the client width stays unused, so 301 shares out 300. With 40 and 60 fixed, two
    // equal weights split the remaining 200. A weight of 1 against 100 would get about 2 pixels,
    // is raised to 10 and leaves 290. After a fixed 295 only 5 remain: the first weighted column
    // takes them and the next gets none.
    const Case cases[] = {
        {"equal weights", 301, {0, 1, 1, 1}, {0, 0, 0, 0}, {0, 100, 100, 100}},
        {"a pixel left over goes to the first", 302, {0, 1, 1, 1}, {0, 0, 0, 0}, {0, 101, 100, 100}},
        {"fixed widths first", 301, {0, 1, 0, 1}, {40, 0, 60, 0}, {40, 100, 60, 100}},
        {"a small share gets the least", 301, {0, 1, 100, 0}, {0, 0, 0, 0}, {0, 10, 290, 0}},
        {"a column left without room", 301, {0, 1, 1, 0}, {295, 0, 0, 0}, {295, 5, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClientWidth(c.client);
        m_list->FitColumns(c.weights, c.fixedWidths);
        EXPECT_EQ(Widths(), c.widths);
        // A width of zero and the hidden state go together, and a column hidden by one case has to
        // reappear when a later one gives it width.
        for (int col = 0; col <= 3; ++col)
            EXPECT_EQ(m_list->GetCells().IsColHidden(col), c.widths[static_cast<std::size_t>(col)] == 0) << col;
    }
}

TEST_F(ListColumnsTest, WeightsAndWidthsOfDifferentLengthsChangeNothing)
{
    ClientWidth(301);
    // Sets known widths, which the mismatched call after it must leave alone.
    m_list->FitColumns({0, 1, 1, 1}, {0, 0, 0, 0});
    m_list->FitColumns({1, 1, 1, 1}, {0, 0});
    EXPECT_EQ(Widths(), (std::vector<int>{0, 100, 100, 100}));
}

TEST_F(ListColumnsTest, TheColumnsAreFittedAgainAsTheWindowChangesButNotWhileABorderIsDragged)
{
    m_list->SetColumnShares({0, 1, 1, 1}, {0, 0, 0, 0});
    ClientWidth(301);
    EXPECT_EQ(Widths(), (std::vector<int>{0, 100, 100, 100}));
    // A press on column 1's right border in the header row starts its resize.
    const CRect header = m_list->CalcRectFromRowCol(0, 1);
    // A rectangle's right edge is exclusive, so one less is the last pixel inside column 1.
    const LPARAM border = MAKELPARAM(static_cast<WORD>(header.right - 1), static_cast<WORD>(header.CenterPoint().y));
    m_list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, border);
    ASSERT_EQ(m_list->GetResizeTracking(), kGridTrackResizing);
    // Fitting now would give 330 / 3 = 110 for each column, so the unchanged 100 shows that the
    // drag holds it back.
    ClientWidth(331);
    EXPECT_EQ(Widths(), (std::vector<int>{0, 100, 100, 100}));
    // Released where it was pressed, so the drag itself changes no width.
    m_list->SendMessage(WM_LBUTTONUP, 0, border);
    ClientWidth(361);
    EXPECT_EQ(Widths(), (std::vector<int>{0, 120, 120, 120}));
    // The shares are fitted to the window's pixels, so doubling the zoom leaves the columns at
    // 120.
    ASSERT_TRUE(m_list->SetZoom(200));
    EXPECT_EQ(Widths(), (std::vector<int>{0, 120, 120, 120}));
}

}  // namespace
