/*
 * Exercises a combo whose dropped list can carry check boxes and counters, using real windows and
 * scripted input. Tests make the combo, add items, open the list and then click or hover at a row
 * and an x offset: in a check item a small offset toggles its box, a larger one lands on the text
 * and chooses that item alone. What the parent is told is read from its recorded notices, cleared
 * after opening so that the closing ones stand alone. The global g_pDroppedCombo names the combo
 * whose list is open, separately for each thread.
 */
#include "controls/combo/CtrlCombo.h"

#include "graphics/theme/ThemeColors.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/controls/combo/TestComboWindows.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test::ComboTest;

constexpr POINT kOnFace{100, 30};

TEST_F(ComboTest, SubclassingMakesTheComboOwnerDrawnWithoutTheExtendedKeysAndKeysGoStraightToIt)
{
    CComboBox plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{20, 20, 220, 220}, &m_parent, kComboId));
    // Turned on beforehand so that the FALSE read below has to come from the subclassing. With the
    // extended keys Down would open the list instead of moving the selection.
    plain.SetExtendedUI(TRUE);
    const HWND window = plain.UnsubclassWindow();
    CCtrlCombo combo;
    ASSERT_TRUE(combo.SubclassWindow(window));
    EXPECT_EQ(combo.GetStyle() & (CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS), CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS);
    EXPECT_EQ(::SendMessage(window, CB_GETEXTENDEDUI, 0, 0), FALSE);

    for (const wchar_t* text : {L"Monday", L"Tuesday", L"Wednesday"})
        combo.AddItem(text);
    EXPECT_GE(combo.GetItemHeight(0), 2);
    combo.SetCurSel(0);
    combo.SetFocus();
    // The message goes straight to PreTranslateMessage and is never dispatched: TRUE means the key
    // has been dealt with, and the selection has already gone from 0 to 1. WM_CHAR is left to the
    // normal route.
    MSG down{window, WM_KEYDOWN, VK_DOWN, 0, 0, {}};
    EXPECT_TRUE(combo.PreTranslateMessage(&down));
    EXPECT_EQ(combo.GetCurSel(), 1) << "without the extended keys Down moves the selection";
    MSG other{window, WM_CHAR, L'x', 0, 0, {}};
    EXPECT_FALSE(combo.PreTranslateMessage(&other));
    combo.DestroyWindow();
}

// Rows of 15 or more pixels: the check area of a plain item starts 2 pixels in, a counter's arrows
// are its last 8 of 32 pixels, split 8 pixels below the row's top.
TEST_F(ComboTest, APointHitsTheItemOfItsRowAndTheAreaUnderIt)
{
    Make();
    m_combo->AddItem(L"Lessons", kComboItemCounter);
    m_combo->AddItem(L"Monday", kComboItemCheck);
    m_combo->AddItem(L"Plain");
    m_combo->AddItem(L"Indented", kComboItemCheck, 0, 2);
    Open();
    const RECT last = ItemRect(3);
    // On the counter, x 30 falls in the arrows, where dy 2 lies above the split at 8 and dy 10
    // below it. The last item's indent of 2 pushes its box past x 10, which therefore hits the
    // plain row, while 30 hits the box.
    const struct {
        const char* name;
        int item;  // the row whose top the point is measured from
        int x;
        int dy;
        int hit;
        int area;
    } cases[] = {
        {"counter value box", 0, 10, 4, 0, kComboHitCheck},
        {"counter up half", 0, 30, 2, 0, kComboHitCounterUp},
        {"counter down half", 0, 30, 10, 0, kComboHitCounterDown},
        {"counter's text", 0, 60, 4, 0, kComboHitRow},
        {"check box", 1, 10, 4, 1, kComboHitCheck},
        {"right of the check box", 1, 19, 4, 1, kComboHitRow},
        {"where a plain item has no check area", 2, 10, 4, 2, kComboHitRow},
        {"an indent before the check box", 3, 10, 4, 3, kComboHitRow},
        {"an indented check box", 3, 30, 4, 3, kComboHitCheck},
        {"below the last item", 3, 10, last.bottom - last.top + 2, -1, 0},
    };
    // Right to left, every item is mirrored inside its row.
    for (const bool rightToLeft : {false, true}) {
        g_bRightToLeft = rightToLeft;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (rightToLeft ? ", mirrored" : ""));
            const RECT row = ItemRect(c.item);
            // The right edge is exclusive, so offset 0 mirrors to right - 1: in a row from 0 to
            // 200, offset 10 becomes 189.
            const int x = rightToLeft ? row.right - 1 - c.x : row.left + c.x;
            // Differs from the 0 expected below the last item, which shows that the area is
            // written even when the hit is -1.
            int area = -5;
            EXPECT_EQ(m_combo->HitTest(List(), x, row.top + c.dy, &area), c.hit);
            EXPECT_EQ(area, c.area);
        }
    }
}

TEST_F(ComboTest, AClickOnATextChoosesThatItemAloneAndClosesWithTheChangeAfterTheCloseUp)
{
    Make();
    for (const wchar_t* text : {L"Ann", L"Bob", L"Cleo"})
        m_combo->AddItem(text, kComboItemCheck);
    m_combo->SetCheck(0, 1);
    m_combo->SetCheck(2, 1);
    Click(kOnFace);
    PumpUntilIdle();
    ASSERT_TRUE(Dropped());
    EXPECT_EQ(g_pDroppedCombo, m_combo.get());
    m_parent.notices.clear();

    // Offset 120 is right of the check area, so this is a choice and not a toggle: the checks on
    // items 0 and 2 go and item 1 alone is set.
    ClickItem(1, 120);
    EXPECT_EQ(States(), (std::vector<int>{0, 1, 0}));
    EXPECT_FALSE(Dropped());
    EXPECT_EQ(g_pDroppedCombo, nullptr);
    // A parent reacting to CBN_SELCHANGE can count on the list being closed by then. The assertion
    // also guards the index 1 used below.
    ASSERT_EQ(m_parent.Codes(), (std::vector<int>{CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_FALSE(m_parent.notices[1].dropped);
}

TEST_F(ComboTest, AComboMadeAgainStartsEmptyAndTakesOverItsNewList)
{
    Make();
    m_combo->AddItem(L"Ann", kComboItemCheck);
    m_combo->SetCheck(0, 1);
    Open();
    m_combo->ShowDropDown(FALSE);
    m_combo->DestroyWindow();
    ASSERT_TRUE(m_combo->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{20, 20, 220, 220}, &m_parent, kComboId));
    EXPECT_EQ(m_combo->GetCheckedCount(), 0);
    m_combo->AddItem(L"Bob", kComboItemCheck);
    Open();
    // The new window has a list of its own, so the combo must not hold on to the handle of the
    // destroyed one.
    EXPECT_EQ(m_combo->GetListWindow(), List());
    ClickItem(0, 120);
    EXPECT_EQ(m_combo->GetItem(0)->state, 1);
    EXPECT_FALSE(Dropped());
}

TEST_F(ComboTest, AClickInACheckAreaKeepsTheListOpenAndOnlyAChangeIsToldAtTheClose)
{
    Make();
    for (const wchar_t* text : {L"Ann", L"Bob"})
        m_combo->AddItem(text, kComboItemCheck);
    Open();
    m_parent.notices.clear();
    Click(test::ComboTest::kAway);
    PumpUntilIdle();
    EXPECT_FALSE(Dropped()) << "a click outside closes";
    EXPECT_EQ(m_parent.Codes(), (std::vector<int>{CBN_CLOSEUP})) << "nothing changed";

    Open();
    m_parent.notices.clear();
    ClickItem(0, 10);
    ClickItem(1, 10);
    EXPECT_TRUE(Dropped());
    EXPECT_TRUE(m_parent.notices.empty());
    Click(test::ComboTest::kAway);
    PumpUntilIdle();
    EXPECT_EQ(States(), (std::vector<int>{1, 1}));
    // Two toggles make one CBN_SELCHANGE, held back until the list has closed.
    EXPECT_EQ(m_parent.Codes(), (std::vector<int>{CBN_CLOSEUP, CBN_SELCHANGE}));
}

TEST_F(ComboTest, MovingTheHotItemRedrawsOnlyTheOldAndTheNewItem)
{
    Make();
    for (int item = 0; item < 6; ++item)
        m_combo->AddItem(L"Room", kComboItemCheck);
    Open();
    MoveTo(ItemPoint(1, 100));
    PumpUntilIdle();
    EXPECT_EQ(m_combo->GetHotItem(), 1);
    EXPECT_EQ(m_combo->draws, (std::map<int, int>{{1, 1}}));
    m_combo->draws.clear();
    MoveTo(ItemPoint(4, 100));
    PumpUntilIdle();
    // One draw takes the highlight off item 1 and one puts it on item 4; the rows between stay
    // untouched.
    EXPECT_EQ(m_combo->draws, (std::map<int, int>{{1, 1}, {4, 1}}));
    m_combo->draws.clear();
    MoveTo(ItemPoint(4, 20));
    PumpUntilIdle();
    EXPECT_TRUE(m_combo->draws.empty()) << "the same item";

    // A check change redraws its item only, until badges come or go.
    m_combo->draws.clear();
    ClickItem(2, 10);
    // On a map, count tells whether the item was drawn at all, not how often. The cursor also left
    // item 4 on its way here, so the checks keep to item 2 and the uninvolved item 0.
    EXPECT_EQ(m_combo->draws.count(2), 1u);
    EXPECT_EQ(m_combo->draws.count(0), 0u);
}

TEST_F(ComboTest, TheWindowTextIsTheDisplayText)
{
    Make();
    m_combo->AddItem(L"Ann", kComboItemCheck);
    m_combo->SetCurSel(0);
    m_combo->SetDisplayText(L"Two teachers");
    wchar_t buffer[64] = {};
    EXPECT_EQ(::SendMessage(m_combo->m_hWnd, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(buffer)), 12);
    EXPECT_STREQ(buffer, L"Two teachers");
    // The size given to WM_GETTEXT includes the terminating null, the answer does not: 4 leaves
    // room for three characters.
    EXPECT_EQ(::SendMessage(m_combo->m_hWnd, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 3);
    EXPECT_STREQ(buffer, L"Two");
    EXPECT_EQ(::SendMessage(m_combo->m_hWnd, WM_GETTEXTLENGTH, 0, 0), 12);
}

TEST_F(ComboTest, AClickOpensTheListWithTheAnimationOffAndPutsItBack)
{
    Make();
    m_combo->AddItem(L"Ann");
    ::SystemParametersInfo(SPI_SETCOMBOBOXANIMATION, 0, reinterpret_cast<PVOID>(TRUE), 0);
    m_parent.SetFocus();
    Click(kOnFace);
    PumpUntilIdle();
    EXPECT_TRUE(Dropped());
    EXPECT_FALSE(m_combo->animatedAtFocus);
    // Starts as FALSE so that a failed query cannot pass for a restored setting.
    BOOL animated = FALSE;
    ::SystemParametersInfo(SPI_GETCOMBOBOXANIMATION, 0, &animated, 0);
    EXPECT_TRUE(animated);
}

TEST_F(ComboTest, ARightToLeftListEndsAtMostFivePixelsRightOfTheCombo)
{
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft);
        g_bRightToLeft = rightToLeft;
        Make(CBS_DROPDOWNLIST, RECT{100, 20, 250, 220});
        m_combo->AddItem(L"Ann");
        // The list is 90 pixels wider than the 150-pixel combo. Left to right the surplus hangs
        // out on the right; right to left it has to go left, with 5 pixels of leeway.
        m_combo->SetDroppedWidth(240);
        Open();
        RECT combo{};
        RECT list{};
        ::GetWindowRect(m_combo->m_hWnd, &combo);
        ::GetWindowRect(List(), &list);
        EXPECT_EQ(list.right - list.left, 240);
        if (rightToLeft)
            EXPECT_LE(list.right, combo.right + 5);
        else
            EXPECT_EQ(list.left, combo.left);
    }
}

TEST_F(ComboTest, TheOpenListShowsTheThemedBarsFramedInSlotFiveUntilTheComboGoes)
{
    Make();
    m_combo->columnWidths = {50, 50};
    for (int item = 0; item < 40; ++item)
        m_combo->AddItem(L"Room\t12");
    Open();
    const HWND list = List();
    EXPECT_EQ(m_combo->GetListWindow(), list);
    // Belongs to the combo, so it must not be used after the reset below. The checks there rely on
    // the saved list handle and a static function instead.
    const CCtrlScrollBars& bars = m_combo->GetScrollBars();
    ASSERT_TRUE(bars.IsAttached());
    EXPECT_TRUE(CCtrlScrollBars::IsAttachedTarget(list));
    const COLORREF line = GetThemeColor(THEME_LINE);
    for (int border = 0; border < 4; ++border) {
        EXPECT_EQ(bars.m_colors.Rgb(CCtrlScrollBarColors::kVerticalBorders + border), line);
        EXPECT_EQ(bars.m_colors.Rgb(CCtrlScrollBarColors::kHorizontalBorders + border), line);
    }
    EXPECT_EQ(bars.m_colors.Rgb(CCtrlScrollBarColors::kBackgroundStart), m_combo->alternateColumnColor)
        << "two columns put the bar beside an alternate one";
    CCtrlScrollBar* const vertical = bars.GetBar(SB_VERT);
    ASSERT_NE(vertical, nullptr);
    EXPECT_TRUE(::IsWindowVisible(vertical->m_hWnd));
    const std::optional<PixelImage> pixels = RenderWindow(vertical->m_hWnd);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->At(0, pixels->Height() / 2), PixelOf(line));

    // The list is still open here, so destroying the combo has to take the list along, detach the
    // bars and clear the global.
    m_combo.reset();
    PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(list));
    EXPECT_FALSE(CCtrlScrollBars::IsAttachedTarget(list));
    EXPECT_EQ(g_pDroppedCombo, nullptr);
}

// Every document window runs its own thread, each of which may have a list open: each thread's
// capture is its own, so a list opened on one thread leaves the other's open.
TEST_F(ComboTest, EachThreadKeepsTheComboWhoseListIsOpen)
{
    UiThread other;
    CWnd otherParent;
    std::unique_ptr<CCtrlCombo> otherCombo;
    CCtrlCombo* seenThere = nullptr;
    // Windows can be destroyed only by the thread that made them, so creation and teardown both
    // happen inside Run. It has to finish the lambda before returning, because the results are
    // read right after.
    other.Run([&] {
        otherParent.CreateEx(0, nullptr, L"Other", WS_POPUP | WS_VISIBLE, 420, 0, 300, 300, nullptr, nullptr);
        otherCombo = std::make_unique<CCtrlCombo>();
        otherCombo->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{20, 20, 220, 220}, &otherParent, kComboId);
        otherCombo->AddItem(L"Ann", kComboItemCheck);
        otherCombo->ShowDropDown(TRUE);
        seenThere = g_pDroppedCombo;
    });
    EXPECT_EQ(seenThere, otherCombo.get());
    EXPECT_EQ(g_pDroppedCombo, nullptr) << "another thread's list is not this thread's";

    Make();
    m_combo->AddItem(L"Bob", kComboItemCheck);
    Open();
    EXPECT_EQ(g_pDroppedCombo, m_combo.get());
    ClickItem(0, 10);
    EXPECT_EQ(States(), (std::vector<int>{1}));
    // Both start at values the checks below reject, so those pass only once the lambda has filled
    // them in.
    int otherState = -1;
    bool otherStillOpen = false;
    other.Run([&] {
        otherStillOpen = g_pDroppedCombo == otherCombo.get();
        otherState = otherCombo->GetItem(0)->state;
        otherCombo.reset();
        otherParent.DestroyWindow();
    });
    EXPECT_TRUE(otherStillOpen) << "still its own list, never this thread's combo";
    EXPECT_EQ(otherState, 0);
    // The other thread's combo went while its list was open, which must not clear this thread's
    // pointer.
    EXPECT_EQ(g_pDroppedCombo, m_combo.get());
}

}  // namespace
