/*
 * Checks where the popup opens and how large it gets by comparing its screen rectangle with worked
 * coordinates on one fixed monitor. The table test builds, opens, measures and destroys a drop for
 * each row, so no row depends on the drop of the one before it. The second test opens the popup
 * through the fixture's plain Open and expects it under the field.
 */
#include "controls/drop/CtrlDrop.h"

#include "tests/controls/drop/TestDropWindows.h"
#include "tests/support/ui/TestDisplay.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A monitor whose work area leaves a bar of 30 pixels above and one of 40 below.
const DisplayMonitor kMonitor{RECT{0, 0, 1920, 1080}, RECT{0, 30, 1920, 1040}};

class CtrlDropPlacementTest : public test::DropTest {
protected:
    void SetUp() override
    {
        // The monitor is in place before the base fixture starts and is replaced only after that
        // fixture has ended, so both run on one layout.
        ui::test::SetMonitors({kMonitor});
        DropTest::SetUp();
    }
    void TearDown() override
    {
        DropTest::TearDown();
        ui::test::SetMonitors(ui::test::DefaultMonitors());
    }
};

// The preferred width is 350; the field (or the rectangle given) is 23 high.
TEST_F(CtrlDropPlacementTest, ThePopupTakesThePagesSizeWithinItsLimitsAndFitsIntoTheWorkArea)
{
    // Widths start at 350, grow with the widest page up to 700, and are not less than the
    // rectangle's own width: a 900 page gives 700, but over a rectangle 800 wide the popup takes
    // 800. Heights are the tallest page plus a frame pixel above and below, so 120 becomes 122;
    // opening above a field at 1000 puts the top at 1000 - 122 = 878.
    const struct {
        const char* name;
        bool rightToLeft;
        std::vector<CSize> pages;
        RECT under;
        RECT popup;
    } cases[] = {
        {"narrow pages: the preferred width, the tallest + 2", false, {{100, 80}, {150, 120}}, {100, 200, 300, 223},
            {100, 223, 450, 345}},
        {"a page between the preferred width and 700: its own", false, {{500, 50}}, {100, 200, 300, 223},
            {100, 223, 600, 275}},
        {"a page wider than 700 and the field: 700", false, {{900, 50}}, {100, 200, 300, 223}, {100, 223, 800, 275}},
        {"a field wider than the preferred width: the field's", false, {{100, 50}}, {100, 200, 600, 223},
            {100, 223, 600, 275}},
        {"a field wider than 700 under a wider page: the field's", false, {{1000, 50}}, {100, 200, 900, 223},
            {100, 223, 900, 275}},
        {"near the bottom, room above: opens above", false, {{100, 120}}, {100, 1000, 300, 1023},
            {100, 878, 450, 1000}},
        {"near the bottom, no room above: cut at the work area", false, {{100, 1000}}, {100, 500, 300, 523},
            {100, 523, 450, 1040}},
        {"above the work area: one pixel inside", false, {{100, 120}}, {100, 0, 300, 20}, {100, 31, 450, 153}},
        {"past the left edge: one pixel inside", false, {{100, 120}}, {-50, 200, 150, 223}, {1, 223, 351, 345}},
        {"past the right edge: one pixel inside", false, {{100, 120}}, {1800, 200, 2000, 223},
            {1569, 223, 1919, 345}},
        {"right to left: the right edges line up", true, {{100, 120}}, {500, 200, 700, 223}, {350, 223, 700, 345}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the drop exists, so creation and placement both see the row's direction.
        g_bRightToLeft = c.rightToLeft;
        MakeDrop();
        m_drop->SetDropSize(350, 200);
        int id = 11;
        for (const CSize ideal : c.pages)
            AddPage("page", id++, ideal);
        CreateDrop();
        m_drop->ShowDropDown(true, c.under.left, c.under.top, c.under.right, c.under.bottom, false);
        EXPECT_EQ(PopupRect(), c.popup);
        RECT page;
        m_drop->GetCurCtrlWnd()->GetWindowRect(&page);
        EXPECT_EQ(page, (RECT{c.popup.left + 1, c.popup.top + 1, c.popup.right - 1, c.popup.bottom - 1}))
            << "the page fills the popup inside its frame, cut with it";
        Close();
        m_drop.reset();
    }
}

TEST_F(CtrlDropPlacementTest, WithoutARectangleThePopupOpensUnderTheField)
{
    MakeDrop();
    m_drop->SetDropSize(350, 200);
    AddPage("page", 11, CSize(100, 120));
    CreateDrop();
    Open();
    // The height is the page's 120 plus 2 for the frame; the width is the preferred 350, since the
    // page asks for only 100.
    EXPECT_EQ(PopupRect(), (RECT{kFieldRect.left, kFieldRect.bottom, kFieldRect.left + 350, kFieldRect.bottom + 122}));
}

}  // namespace
