/*
 * Runs the tree's column header inside a parent window that records the notices it receives, and
 * checks its answers, rectangles, titles, mouse handling and drawing. Tests add columns first,
 * then call the header directly or play mouse input and pump messages until idle, because the
 * parent's list is complete only once the input has been handled. That list keeps growing, so
 * tests with several steps empty it in between. Layout direction and box sizes are process-wide
 * values, swapped for a scope. The drawing tests build on the same fixture and read pixels back.
 */
#include "controls/tree/CtrlTreeHeader.h"

#include "graphics/theme/ThemeColors.h"
#include "controls/tree/CtrlTree.h"
#include "foundation/data/DataTree.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxServices.h"
#include "graphics/GrfxUiMetrics.h"
#include "vocabulary/PhraseLookup.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/controls/tree/TestTreeParent.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

// The mask names all four fields, so an insert takes each of them. HDITEMW has a non-const text
// pointer because it also serves for reading, hence the cast; the literals passed here must not be
// written through it.
HDITEMW HeaderColumn(int width, const wchar_t* text = L"", int format = HDF_LEFT, LPARAM data = 0)
{
    HDITEMW item;
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM;
    item.cxy = width;
    item.pszText = const_cast<LPWSTR>(text);
    item.fmt = format;
    item.lParam = data;
    return item;
}

// A header of 300 x 20 pixels at id 370 inside a tree of 300 x 200.
class CtrlTreeHeaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A popup without a border has its client area at the window's own corner, so client and
        // screen coordinates agree for the mouse tests.
        m_tree.CreateEx(0, nullptr, L"Tree", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr);
        // Windows sends double-click messages only to a window whose class has CS_DBLCLKS; without
        // it the double-click test would see plain presses.
        m_header.Create(AfxRegisterWndClass(CS_DBLCLKS), L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 20}, &m_tree, 370);
        m_header.Attach();
        PumpUntilIdle();
    }
    // The caches the header filled go before the process's handles do.
    void TearDown() override
    {
        m_tree.DestroyWindow();
        DeleteAllImageLists();
        DeleteAllFonts();
    }

    // Columns of 50, 8, 70 and 40 pixels.
    void AddColumns()
    {
        for (int width : {50, 8, 70, 40})
            m_header.InsertItem(m_header.GetItemCount(), HeaderColumn(width));
    }
    RECT RectOf(int index)
    {
        // Starts out empty, so a failed lookup gives a defined rectangle as well as a reported
        // index.
        RECT rect{};
        EXPECT_TRUE(m_header.GetItemRect(index, rect)) << index;
        return rect;
    }

    // The application object comes first, so it exists before the windows and outlives them.
    CWinApp m_app{L"CtrlTreeHeaderTest"};
    test::TestTreeParent m_tree{WM_NOTIFY};
    CCtrlTreeHeader m_header;
};

TEST_F(CtrlTreeHeaderTest, ItemsAnswerAsAHeaderControlsWould)
{
    EXPECT_EQ(m_header.InsertItem(0, HeaderColumn(120, L"Teachers", HDF_CENTER)), 0);
    // Inserting past the end grows the columns with empty ones up to it.
    EXPECT_EQ(m_header.InsertItem(3, HeaderColumn(30, L"Subjects")), 3);
    EXPECT_EQ(m_header.GetItemCount(), 4);
    EXPECT_EQ(m_header.GetItemWidth(1), 0);
    EXPECT_EQ(m_header.InsertItem(-1, HeaderColumn(30)), -1);

    wchar_t buffer[10];
    // Filling the buffer with a visible character makes a missing terminator show up in the
    // comparison.
    std::wmemset(buffer, L'#', 10);
    HDITEMW read;
    read.mask = HDI_TEXT;
    read.pszText = buffer;
    read.cchTextMax = 10;
    ASSERT_EQ(m_header.InsertItem(0, HeaderColumn(120, L"Classrooms and labs", HDF_LEFT, 0x1234)), 0);
    ASSERT_TRUE(m_header.GetItem(0, read));
    // Ten characters of room hold nine letters and the terminator, so the title is cut after
    // "Classroom".
    EXPECT_EQ(std::wstring(buffer), L"Classroom");
    // Width, format and data come whatever the mask asks.
    EXPECT_EQ(read.cxy, 120);
    EXPECT_EQ(read.fmt, HDF_LEFT);
    EXPECT_EQ(read.lParam, 0x1234);

    HDITEMW widthOnly;
    widthOnly.mask = HDI_WIDTH;
    widthOnly.cxy = 75;
    widthOnly.fmt = HDF_RIGHT;
    // Column 4 is Subjects: it went in at 3 and the insertion at 0 moved it up by one. Its width
    // goes from 30 to 75, while the HDF_RIGHT set above must be ignored because the mask asks for
    // the width alone.
    ASSERT_TRUE(m_header.SetItem(4, widthOnly, false));
    HDITEMW after;
    ASSERT_TRUE(m_header.GetItem(4, after));
    EXPECT_EQ(after.cxy, 75);
    EXPECT_EQ(after.fmt, HDF_LEFT) << "a field the mask leaves out stays";

    // There are five columns now, so 5 is the first index past the end.
    for (int bad : {-1, 5}) {
        HDITEMW ignored;
        EXPECT_FALSE(m_header.GetItem(bad, ignored)) << bad;
        EXPECT_FALSE(m_header.SetItem(bad, widthOnly, true)) << bad;
        EXPECT_FALSE(m_header.DeleteItem(bad)) << bad;
        EXPECT_EQ(m_header.GetItemWidth(bad), 0) << bad;
    }
    // The bad SetItem calls above asked for a notice, so this also shows that a refused change
    // sends none.
    EXPECT_TRUE(m_tree.told.empty());

    ASSERT_TRUE(m_header.DeleteItem(0));
    EXPECT_EQ(m_header.GetItemCount(), 4);
    // Deleting the first column moves Subjects back from 4 to 3 with its new width.
    EXPECT_EQ(m_header.GetItemWidth(3), 75);
}

TEST_F(CtrlTreeHeaderTest, InsertingMovesLaterColumnsWithTheirSettings)
{
    for (const wchar_t* title : {L"Teachers", L"Classes", L"Rooms"})
        m_header.InsertItem(m_header.GetItemCount(), HeaderColumn(40, title));
    // These settings are addressed by column index, so an insertion in front of a column has to
    // move them along with its text and width. Classes gets one setting and Rooms three, to show
    // that each stays with its own column.
    m_header.SetColumnHidden(1, true);
    m_header.SetColumnSpan(2, 3);
    m_header.SetCheckMode(2, 1);
    m_header.SetColumnCheck(2, true, 5, 0x10);

    EXPECT_EQ(m_header.InsertItem(1, HeaderColumn(60, L"Subjects")), 1);
    const std::vector<std::wstring> titles{L"Teachers", L"Subjects", L"Classes", L"Rooms"};
    ASSERT_EQ(m_header.GetItemCount(), 4);
    for (int i = 0; i < 4; ++i) {
        wchar_t buffer[16];
        HDITEMW read;
        read.mask = HDI_TEXT;
        read.pszText = buffer;
        read.cchTextMax = 16;
        ASSERT_TRUE(m_header.GetItem(i, read));
        EXPECT_EQ(buffer, titles[i]) << i;
        EXPECT_EQ(read.cxy, i == 1 ? 60 : 40) << i;
    }
    EXPECT_FALSE(m_header.IsColumnHidden(1));
    EXPECT_TRUE(m_header.IsColumnHidden(2));
    // Index 2 held the span before the insertion; now that Classes sits there it must read as
    // having none.
    EXPECT_EQ(m_header.GetColumnSpan(2), 0);
    EXPECT_EQ(m_header.GetColumnSpan(3), 3);
    EXPECT_EQ(m_header.GetCheckMode(3), 1);
    EXPECT_TRUE(m_header.IsColumnChecked(3));
    EXPECT_FALSE(m_header.IsColumnChecked(2));
    EXPECT_EQ(m_header.GetCheckFlags(3), 0x10u);
    // The title shows the count of 5 given to SetColumnCheck, so the count has moved together with
    // the check mode.
    EXPECT_EQ(m_header.GetColumnTitle(3), L"Rooms (5)");

    // An index equal to the count appends, so there are no later columns to shift.
    EXPECT_EQ(m_header.InsertItem(4, HeaderColumn(20, L"Groups")), 4);
    EXPECT_TRUE(m_header.IsColumnHidden(2)) << "a column added last moves none";
    EXPECT_EQ(m_header.GetCheckMode(3), 1);
    EXPECT_TRUE(m_tree.told.empty()) << "inserting tells no one";
}

TEST_F(CtrlTreeHeaderTest, OnlyAskedChangesTellTheTree)
{
    AddColumns();
    EXPECT_TRUE(m_tree.told.empty()) << "inserting tells no one";
    HDITEMW width;
    width.mask = HDI_WIDTH;
    width.cxy = 90;
    m_header.SetItem(2, width, false);
    EXPECT_TRUE(m_tree.told.empty());
    // The last argument alone decides whether the parent hears of the change; the same width is
    // set as in the silent call before, and a notice still goes out.
    m_header.SetItem(2, width, true);
    ASSERT_EQ(m_tree.told.size(), 1u);
    EXPECT_EQ(m_tree.told[0].header.hdr.code, HDN_ITEMCHANGEDW);
    // WM_NOTIFY carries the sender's control id in wParam, here the 370 given to Create.
    EXPECT_EQ(m_tree.told[0].wParam, 370u);
    EXPECT_EQ(m_tree.told[0].header.iItem, 2);
    EXPECT_EQ(m_tree.told[0].header.hdr.hwndFrom, m_header.GetSafeHwnd());
}

// A hidden column keeps its space but cannot be hit: the 8 pixels from 50 to 58 stay empty and the
// third column still starts at 58.
TEST_F(CtrlTreeHeaderTest, RectanglesAndHitsFollowOffsetHiddenColumnsAndLayout)
{
    AddColumns();
    m_header.SetColumnHidden(1, true);
    struct Case {
        const char* name;
        bool rightToLeft;
        int offset;
        RECT third;                       // of the 70-pixel column
        std::vector<std::pair<POINT, int>> hits;
    };
    // Right to left mirrors each edge in the width of 300, so 58 to 128 becomes 172 to 242, and
    // the offset moves columns the other way: -20 gives 38 to 108 in one direction and 192 to 262
    // in the other. The hit points sit on both sides of each boundary; a column's left pixel
    // belongs to it and its right edge does not.
    const Case cases[] = {
        {"left to right", false, 0, {58, 0, 128, 20}, {{{0, 5}, 0}, {{49, 5}, 0}, {{50, 5}, -1}, {{57, 5}, -1},
            {{58, 5}, 2}, {{167, 5}, 3}, {{168, 5}, -1}}},
        {"scrolled by 20", false, -20, {38, 0, 108, 20}, {{{0, 5}, 0}, {{29, 5}, 0}, {{30, 5}, -1}, {{38, 5}, 2},
            {{147, 5}, 3}, {{148, 5}, -1}}},
        {"right to left", true, 0, {172, 0, 242, 20}, {{{299, 5}, 0}, {{250, 5}, 0}, {{249, 5}, -1},
            {{242, 5}, -1}, {{241, 5}, 2}, {{132, 5}, 3}, {{131, 5}, -1}}},
        {"right to left, scrolled", true, -20, {192, 0, 262, 20}, {{{270, 5}, 0}, {{269, 5}, -1},
            {{152, 5}, 3}, {{151, 5}, -1}}},
    };
    for (const Case& c : cases) {
        ScopedValue<bool> rightToLeft(g_bRightToLeft, c.rightToLeft);
        m_header.m_nHorzOffset = c.offset;
        EXPECT_EQ(RectOf(2), c.third) << c.name;
        for (const auto& [point, column] : c.hits)
            EXPECT_EQ(m_header.HitTest(point), column) << c.name << " at " << point.x;
    }
    // Four columns make 4 the first bad index, and the values set here prove that a failed call
    // leaves the caller's rectangle alone.
    RECT unchanged{1, 2, 3, 4};
    EXPECT_FALSE(m_header.GetItemRect(4, unchanged));
    EXPECT_EQ(unchanged, (RECT{1, 2, 3, 4}));
}

TEST_F(CtrlTreeHeaderTest, ColumnSettingsAndReset)
{
    AddColumns();
    m_header.SetColumnSpan(1, 3);
    m_header.SetColumnImage(2, 5);
    m_header.SetCheckMode(0, 2);
    m_header.SetCheckMode(3, 1);
    m_header.SetColumnCheck(0, true, 4, 0x10);
    m_header.SetColumnCheck(3, true, 1, 0);
    m_header.SetColumnHidden(2, true);

    EXPECT_EQ(m_header.GetColumnSpan(1), 3);
    EXPECT_EQ(m_header.GetColumnSpan(0), 0);
    HDITEMW imaged;
    m_header.GetItem(2, imaged);
    // HeaderColumn passes HDF_LEFT, which is zero, so this bit can only have been set by the
    // header.
    EXPECT_EQ(imaged.fmt & HDF_STRING, HDF_STRING) << "an image keeps the title";
    EXPECT_EQ(m_header.GetCheckMode(0), 2);
    EXPECT_EQ(m_header.GetCheckMode(1), 0);
    EXPECT_TRUE(m_header.IsColumnChecked(0));
    EXPECT_FALSE(m_header.IsColumnChecked(1));
    EXPECT_TRUE(m_header.IsColumnHidden(2));

    m_header.SetColumnCheck(0, false, 0, 0);
    EXPECT_FALSE(m_header.IsColumnChecked(0));
    // Column 3 was checked above; taking its mark away is enough to make it read as unchecked.
    m_header.SetCheckMode(3, 0);
    EXPECT_EQ(m_header.GetCheckMode(3), 0);
    EXPECT_FALSE(m_header.IsColumnChecked(3)) << "a column without a mark is not checked";

    // Gives column 1 a mode and a check, so the defaults expected after the reset are not simply
    // what was there before.
    m_header.SetCheckMode(1, 1);
    m_header.SetColumnCheck(1, true, 2, 0);
    m_header.Reset();
    // With no columns left, the queries below use indexes past the end and must answer with
    // defaults, not with settings kept from before.
    EXPECT_EQ(m_header.GetItemCount(), 0);
    EXPECT_EQ(m_header.GetColumnSpan(1), 0);
    EXPECT_EQ(m_header.GetCheckMode(1), 0);
    EXPECT_FALSE(m_header.IsColumnChecked(1));
    EXPECT_FALSE(m_header.IsColumnHidden(2));
}

// Each step taken before the next, as the header reads the cursor where the system has it.
void DragHeaderSlowly(POINT from, POINT to)
{
    MoveTo(from);
    PumpUntilIdle();
    Press(from);
    PumpUntilIdle();
    for (int step = 1; step <= 4; ++step) {
        // Multiplying before dividing makes the last step land exactly on the target: from 54 to
        // 80 the cursor stops at 60, 67, 73 and 80. The height stays that of the start.
        MoveTo(POINT{from.x + (to.x - from.x) * step / 4, from.y});
        PumpUntilIdle();
    }
    Release(to);
    PumpUntilIdle();
}

// The tree sits at the screen's origin, so the header's points are the screen's.
TEST_F(CtrlTreeHeaderTest, DividersDraggedByTheMouse)
{
    // The new width is the old one plus the distance dragged, not the release position, and it
    // stops at zero. From 54 to 80 the first column becomes 50 + 26 = 76; from 128 to 30 the third
    // would be 70 - 98, so it is 0. Right to left the sign turns round: from 246 to 200 gives 50 +
    // 46 = 96.
    struct Case {
        const char* name;
        bool rightToLeft;
        int hiddenColumn;  // -1 for none
        int grabX, releaseX;
        int column;        // whose width changes, -1 for none
        int width;
        int emptyColumn = -1;  // a column of width 0
    };
    // No two presses in a row near each other, which would make a double click.
    const Case cases[] = {
        {"a narrow column's left edge is the column before's", false, -1, 54, 80, 0, 76},
        {"a drag past the column's left edge", false, -1, 128, 30, 2, 0},
        {"a narrow column's right edge is its own", false, -1, 57, 60, 1, 11},
        {"a hidden column's divider", false, 3, 167, 200, -1, 0},
        {"the edge after a hidden column", false, 1, 57, 80, -1, 0},
        {"right to left, a left edge ends its own column", true, -1, 246, 200, 0, 96},
        {"right to left, widened leftwards", true, -1, 173, 150, 2, 93},
        {"right to left, a drag past the column's right edge", true, -1, 247, 310, 0, 0},
        {"right to left, the edge after a hidden column", true, 2, 171, 120, -1, 0},
        {"right to left, an empty column's edge", true, -1, 298, 250, -1, 0, 0},
    };
    for (const Case& c : cases) {
        ScopedValue<bool> rightToLeft(g_bRightToLeft, c.rightToLeft);
        // AddColumns appends, so the previous case's columns must go first, along with their
        // hidden state and dragged widths.
        m_header.Reset();
        AddColumns();
        if (c.hiddenColumn >= 0)
            m_header.SetColumnHidden(c.hiddenColumn, true);
        std::vector<int> before{50, 8, 70, 40};
        if (c.emptyColumn >= 0) {
            HDITEMW empty;
            empty.mask = HDI_WIDTH;
            // Sets the item and the expected width together, so the comparison below still covers
            // the emptied column.
            empty.cxy = before[c.emptyColumn] = 0;
            m_header.SetItem(c.emptyColumn, empty, false);
        }
        m_tree.told.clear();

        MoveTo(POINT{c.grabX, 10});
        PumpUntilIdle();
        // The header takes the capture as soon as the cursor rests on a divider that can be
        // dragged, before any button is pressed. Over a divider that cannot be dragged it must
        // not.
        EXPECT_EQ(::GetCapture() == m_header.GetSafeHwnd(), c.column >= 0) << c.name;
        DragHeaderSlowly(POINT{c.grabX, 10}, POINT{c.releaseX, 10});
        // Every column is compared, so a drag that also disturbs a neighbour fails too.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(m_header.GetItemWidth(i), i == c.column ? c.width : before[i]) << c.name << ", column " << i;
        if (c.column < 0)
            continue;
        // A lower bound, because how many of the four moves send a notice is not what is tested;
        // each one that arrives must name the dragged column.
        ASSERT_GE(m_tree.told.size(), 2u) << c.name << ": a move and the release";
        for (const test::TestTreeParent::Told& heard : m_tree.told) {
            EXPECT_EQ(heard.header.hdr.code, HDN_ITEMCHANGEDW) << c.name;
            EXPECT_EQ(heard.header.iItem, c.column) << c.name;
        }
        // Pressing and releasing must end with the capture given back, or later input elsewhere
        // would still go to the header.
        EXPECT_NE(::GetCapture(), m_header.GetSafeHwnd()) << c.name;
    }
}

TEST_F(CtrlTreeHeaderTest, ClicksAndDoubleClicks)
{
    AddColumns();
    // Returns what the parent has heard and empties its list, so each expectation covers only the
    // input since the last call.
    const auto codes = [this] {
        std::vector<std::pair<UINT, int>> codes;
        for (const test::TestTreeParent::Told& heard : m_tree.told)
            codes.emplace_back(heard.header.hdr.code, heard.header.iItem);
        m_tree.told.clear();
        return codes;
    };
    using Codes = std::vector<std::pair<UINT, int>>;

    // The columns cover 0 to 50, 50 to 58, 58 to 128 and 128 to 168, so 90 is inside the third and
    // 250 is beyond the last.
    Click(POINT{90, 10});
    PumpUntilIdle();
    EXPECT_EQ(codes(), (Codes{{HDN_ITEMCLICKW, 2}}));
    Click(POINT{250, 10});
    PumpUntilIdle();
    EXPECT_EQ(codes(), Codes{}) << "outside every column";

    DoubleClick(POINT{20, 10});
    PumpUntilIdle();
    EXPECT_EQ(codes(), (Codes{{HDN_ITEMCLICKW, 0}, {HDN_ITEMCLICKW, 0}})) << "away from a divider, a click";

    DoubleClick(POINT{127, 10});
    PumpUntilIdle();
    // The first press and release count as a drag of no distance, which still reports column 2 as
    // changed. The double-click notice that follows carries 0, so its item field does not tell
    // which column was meant.
    EXPECT_EQ(codes(), (Codes{{HDN_ITEMCHANGEDW, 2}, {kHeaderDividerDoubleClick, 0}})) << "on a divider";

    Click(POINT{90, 10}, MouseButton::Right);
    PumpUntilIdle();
    // The click is over column 2, yet the notice carries 0 here as well.
    EXPECT_EQ(codes(), (Codes{{kHeaderRightButton, 0}}));
}

// Boxes of 15 and buttons of 13 pixels in glyphs of 24.
class UiBoxSizes {
    // The sizes hold only while an object of this class lives, so a test keeps one as a local
    // until its last click or drawing is done.
    ScopedValue<CSize> m_box{UiCheckBoxSize, CSize(15, 15)};
    ScopedValue<CSize> m_button{UiSmallCheckSize, CSize(13, 13)};
    ScopedValue<int> m_glyph{UiIconSize, 24};
};

TEST_F(CtrlTreeHeaderTest, TheExpandAllButtonAndCheckMarksTellTheTree)
{
    const UiBoxSizes sizes;
    AddColumns();
    EXPECT_TRUE(m_header.GetExpandAllRect().IsRectEmpty()) << "no button, no rectangle";
    m_header.SetExpandAll(true, false);
    m_header.SetCheckMode(0, 2);
    m_header.SetCheckMode(2, 2);
    // A button of 13 pixels is centred in the height of 20, which puts its top at (20 - 13) / 2 =
    // 3.
    EXPECT_EQ(m_header.GetExpandAllRect(), CRect(2, 3, 15, 16));

    // Each point falls in a different part: 8 on the button, 66 and 20 on the check marks at 59 to
    // 74 and 16 to 31, 100 and 40 on the titles beside them. Clicks in a row are far enough apart
    // not to become a double click.
    const std::pair<POINT, std::pair<UINT, int>> clicks[] = {
        {{8, 10}, {kHeaderExpandAllClick, 0}},
        {{66, 10}, {kHeaderCheckMarkClick, 2}},
        {{100, 10}, {HDN_ITEMCLICKW, 2}},
        {{20, 10}, {kHeaderCheckMarkClick, 0}},
        {{40, 10}, {HDN_ITEMCLICKW, 0}},
        {{9, 9}, {kHeaderExpandAllClick, 0}},
    };
    bool expanded = false;
    for (const auto& [point, told] : clicks) {
        m_tree.told.clear();
        Click(point);
        PumpUntilIdle();
        ASSERT_EQ(m_tree.told.size(), 1u) << point.x;
        EXPECT_EQ(m_tree.told[0].header.hdr.code, told.first) << point.x;
        EXPECT_EQ(m_tree.told[0].header.iItem, told.second) << point.x;
        // The header turns its own state over when the button is clicked, without waiting for the
        // tree, and clicks elsewhere leave it as it was. The last click therefore brings it back
        // to collapsed.
        if (told.first == kHeaderExpandAllClick)
            expanded = !expanded;
        EXPECT_EQ(m_header.GetExpandAllState(), expanded) << point.x;
    }
}

// Columns of 50, 8, 70 and 40 pixels in a header of 300 x 20.
TEST_F(CtrlTreeHeaderTest, CheckMarksSitAtTheLeadingEdge)
{
    const UiBoxSizes sizes;
    AddColumns();
    struct Case {
        const char* name;
        bool rightToLeft, topAligned, expandAll;
        int column;
        CRect mark;
    };
    // The mark starts one pixel inside its column, so 58 gives 59 to 74, and centring 15 in 20
    // gives a top of 2. In the first column it starts one pixel after the button's right edge at
    // 15. Right to left mirrors these in the width of 300: 16 to 31 becomes 269 to 284.
    const Case cases[] = {
        {"centred", false, false, false, 2, CRect(59, 2, 74, 17)},
        {"top-aligned", false, true, false, 2, CRect(59, 0, 74, 15)},
        {"after the expand-all button", false, false, true, 0, CRect(16, 2, 31, 17)},
        {"the button only in the first column", false, false, true, 2, CRect(59, 2, 74, 17)},
        {"right to left", true, false, false, 2, CRect(226, 2, 241, 17)},
        {"right to left, after the button", true, false, true, 0, CRect(269, 2, 284, 17)},
    };
    for (const Case& c : cases) {
        const ScopedValue<bool> direction(g_bRightToLeft, c.rightToLeft);
        m_header.m_bTopAligned = c.topAligned;
        m_header.SetExpandAll(c.expandAll, false);
        m_header.SetCheckMode(c.column, 2);
        // RectOf runs under the same direction as the call, so the column rectangle handed in is
        // already mirrored.
        EXPECT_EQ(m_header.GetCheckMarkRect(c.column, RectOf(c.column)), c.mark) << c.name;
    }
}

// A text that its owner may change under it.
class ChangingTitle : public CDataStringOwner {
public:
    CString GetText() const override { return text; }
    CString text = L"Teachers";
};

TEST_F(CtrlTreeHeaderTest, TitlesAreTheModelsAsShownWithCountsAndTheSearchText)
{
    // Declared before the model, which is given its address, so the text outlives its user.
    ChangingTitle title;
    CDataTree model(nullptr, 1);
    model.AddColumn(1, &title);
    model.AddColumn(26, L"Colour");
    // The item's data points to the model, and the title then comes from there: the item's own
    // text, Frozen, is not what the checks below expect.
    m_header.InsertItem(0, HeaderColumn(100, L"Frozen", HDF_LEFT, reinterpret_cast<LPARAM>(&model)));
    m_header.InsertItem(1, HeaderColumn(100, L"Own"));
    m_header.InsertItem(2, HeaderColumn(100, L"", HDF_LEFT, reinterpret_cast<LPARAM>(&model)));
    EXPECT_EQ(m_header.GetColumnTitle(2), CString()) << "a colour column shows its image alone";
    EXPECT_EQ(m_header.GetColumnTitle(0), CString(L"Teachers"));
    title.text = L"Lehrer";
    EXPECT_EQ(m_header.GetColumnTitle(0), CString(L"Lehrer")) << "read as it is shown";
    EXPECT_EQ(m_header.GetColumnTitle(1), CString(L"Own")) << "no model: the item's text";

    // The count is stored although nothing shows it yet; it appears as soon as the column gets a
    // check mode, without being set again.
    m_header.SetColumnCheck(1, true, 3, 0);
    EXPECT_EQ(m_header.GetColumnTitle(1), CString(L"Own")) << "a count without a check mark";
    m_header.SetCheckMode(1, 2);
    EXPECT_EQ(m_header.GetColumnTitle(1), CString(L"Own (3)"));
    m_header.SetColumnCheck(1, false, 0, 0);
    EXPECT_EQ(m_header.GetColumnTitle(1), CString(L"Own"));

    m_header.SetSearchText(L"maths");
    // The search text takes the place of the model's title with its first letter in upper case.
    // The column without a model keeps its own text.
    EXPECT_EQ(m_header.GetColumnTitle(0), CString(L"Maths"));
    const CGrfxImage search = GetPhraseImage(5430, 2);
    // An image is a list and an index into it, so both are compared.
    EXPECT_EQ(m_header.GetColumnTitleImage(0).GetImageList(), search.GetImageList());
    EXPECT_EQ(m_header.GetColumnTitleImage(0).GetIndex(), search.GetIndex());
    EXPECT_EQ(m_header.GetColumnTitle(1), CString(L"Own"));
    m_header.SetSearchText(L"");
    EXPECT_EQ(m_header.GetColumnTitle(0), CString(L"Lehrer"));
}

class CtrlTreeHeaderPaintTest : public CtrlTreeHeaderTest {
protected:
    // UpdateWindow paints at once, so the pixel read reflects the settings just made. The pixels
    // come from the parent window, where the header sits at the origin and needs no shift of
    // coordinates.
    std::uint32_t PixelAt(int x, int y)
    {
        m_header.Invalidate(FALSE);
        m_header.UpdateWindow();
        return PixelsOf(m_tree.GetSafeHwnd()).At(x, y);
    }

    CGrfxServices m_services;  // theme slots in their colours
};

// Lines at the columns' trailing edges and along the bottom, none for a hidden column or where a
// column meets the tree's edge.
TEST_F(CtrlTreeHeaderPaintTest, SeparatorsBetweenColumnsAndAlongTheBottom)
{
    AddColumns();
    // Colours are taken from the theme at run time, so the test does not depend on particular
    // values.
    const std::uint32_t line = PixelOf(GetThemeColor(THEME_LINE));
    const std::uint32_t background = PixelOf(GetThemeColor(THEME_LIST_BACK));
    // A separator is the last pixel inside its column: 49 for the column from 0 to 50, 57 for the
    // one from 50 to 58.
    EXPECT_EQ(PixelAt(49, 5), line);
    EXPECT_EQ(PixelAt(48, 5), background);
    EXPECT_EQ(PixelAt(57, 5), line);
    EXPECT_EQ(PixelAt(200, 19), line) << "the bottom line";
    EXPECT_EQ(PixelAt(200, 18), background);

    m_header.SetColumnHidden(1, true);
    EXPECT_EQ(PixelAt(57, 5), background) << "a hidden column is not drawn";
    // The third column has not moved up into the hidden one's space, so its line is still at 127.
    EXPECT_EQ(PixelAt(127, 5), line);
    HDITEMW toTheEdge;
    toTheEdge.mask = HDI_WIDTH;
    // The last column starts at 128, and 128 + 172 = 300 is exactly the width of the header.
    toTheEdge.cxy = 172;
    m_header.SetItem(3, toTheEdge, false);
    EXPECT_EQ(PixelAt(299, 5), background) << "the last column meets the tree's edge";

    {
        const ScopedValue<bool> direction(g_bRightToLeft, true);
        // Mirrored, each line is the leftmost pixel of its column: the first covers 250 to 300 and
        // the third 172 to 242. The last now reaches down to 0, where it meets the edge.
        EXPECT_EQ(PixelAt(250, 5), line) << "right to left, at the leading edge";
        EXPECT_EQ(PixelAt(172, 5), line);
        EXPECT_EQ(PixelAt(242, 5), background) << "the hidden column's";
        EXPECT_EQ(PixelAt(0, 5), background) << "the last column meets the tree's edge";
    }

    m_header.m_bTopAligned = true;
    EXPECT_EQ(PixelAt(200, 19), background) << "no bottom line when top-aligned";
    m_header.m_bSeparators = false;
    EXPECT_EQ(PixelAt(49, 5), background);
}

TEST_F(CtrlTreeHeaderPaintTest, TheBadgeLookFillsTheTitle)
{
    AddColumns();
    const std::uint32_t background = PixelOf(GetThemeColor(THEME_LIST_BACK));
    EXPECT_EQ(PixelAt(90, 10), background);
    m_header.m_bBadgeLook = true;
    // Compared only for being different, as the badge's exact shade is not part of the test.
    EXPECT_NE(PixelAt(90, 10), background);
    // The third column starts at 58, and its first pixel stays free so that the badge does not
    // touch the column's edge.
    EXPECT_EQ(PixelAt(58, 10), background) << "a pixel off the column's leading edge";
}

// A check-all mark of mode 2 over a model of three rows, checked for some or all of them.
TEST_F(CtrlTreeHeaderPaintTest, ModeTwoLooksPartlyCheckedBelowTheRowsAvailable)
{
    const UiBoxSizes sizes;
    test::TestTreeParent& parent = m_tree;
    m_header.ShowWindow(SW_HIDE);  // the tree's own header stands in its place
    CDataTree model(nullptr, 1);
    model.AddColumn(1, L"Name", 0, 100);
    for (const wchar_t* row : {L"a", L"b", L"c"})
        model.InsertItem(row, TVI_ROOT, TVI_LAST, nullptr, false);
    CCtrlTree tree;
    // Set before Create, so the header has this height from the start. The mark is then centred at
    // (24 - 15) / 2 = 4.
    tree.m_nHeaderHeight = 24;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 100));
    tree.SetDataTree(&model, true, true, true);
    CCtrlTreeHeader& header = tree.GetHeader();
    header.SetCheckMode(0, 2);
    // The box (1, 4) to (16, 19); the partial look fills its middle.
    const std::uint32_t partial = PixelOf(GetThemeColor(THEME_SELECTION));
    // The tree fills the parent from its origin, so (8, 11) in the parent is the middle of the box
    // in the header.
    const auto middle = [&] {
        header.Invalidate(FALSE);
        header.UpdateWindow();
        return PixelsOf(parent.GetSafeHwnd()).At(8, 11);
    };
    // Kept as a reference, so that a full check can be told apart from an empty box as well as
    // from the partial look.
    const std::uint32_t unchecked = middle();
    EXPECT_NE(unchecked, partial);
    // The flag is true in both calls; only the count differs. 2 of the model's 3 rows gives the
    // partial look and 3 of 3 the full one.
    header.SetColumnCheck(0, true, 2, 0);
    EXPECT_EQ(middle(), partial);
    header.SetColumnCheck(0, true, 3, 0);
    EXPECT_NE(middle(), partial);
    EXPECT_NE(middle(), unchecked) << "a full check";
    // The window goes while its model and its parent still exist.
    tree.DestroyWindow();
}

}  // namespace
