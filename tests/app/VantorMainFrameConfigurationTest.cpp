/*
 * Changes rows in the main frame's settings tree and checks what the frame then stores in the
 * profile. Some tests only edit the tree and send the notification that a drop field would send,
 * while others open the popup and close it again, once with a real mouse click. These also check
 * where the popup stands and whether the restart balloon appears. The last test covers the balloon
 * of the first run. Balloon times are stepped through on a manual clock, and several tests delete
 * or preset a key beforehand, so that an old value cannot pass for a new one.
 */
#include "app/VantorMainFrame.h"

#include "app/VantorApp.h"
#include "controls/CtrlButton.h"
#include "controls/CtrlTip.h"
#include "controls/SkinFrame.h"
#include "controls/TipBalloons.h"
#include "controls/tree/CtrlTree.h"
#include "model/dates/WeekdayChoices.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/controls/ComboBox.h"
#include "tests/app/TestMainFrame.h"
#include "tests/app/TestShownTip.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/InputScript.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test {
namespace {

constexpr LPCTSTR kConfigurationOptions = L"Options";
// Returned for a missing key. It lies outside all expected values, whereas 0 would not do, since
// several options store 0.
constexpr int kNotStored = -1000;

// Counts the repaints of its frame.
class NcPaintCountingFrame final : public CVantorMainFrame {
public:
    using CVantorMainFrame::CVantorMainFrame;

    // Only counts up, so a test notes the value before an action and compares it afterwards.
    int ncPaints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCPAINT)
            ++ncPaints;
        return CVantorMainFrame::WindowProc(message, wParam, lParam);
    }
};

class ConfigurationTest : public MainFrameTest {
protected:
    ConfigurationTest() { FillWeekdayChoices(); }
    // Takes down a balloon that a test left up, so that the next test does not find it as its own.
    ~ConfigurationTest() override { HideTip(); }

    // Gives the frame a fixed place and size, shows it and serves the messages that this causes. A
    // test therefore starts from a settled window, and the first paints are already counted when
    // it notes the number of repaints.
    template <class Frame = CVantorMainFrame>
    Frame& ShownFrame()
    {
        Frame& frame = BuildFrame<Frame>(m_owner.m_thread);
        frame.SetWindowPos(nullptr, 100, 0, 700, 500, SWP_NOZORDER);
        frame.ShowWindow(SW_SHOW);
        DrainMessages();
        return frame;
    }
    static CCtrlTree& TreeOf(CVantorMainFrame& frame) { return *frame.GetSettingsTree().GetTree(); }
    // Looks for the group under the root first and for the row inside that group second, so a low
    // number such as the 1 of the flat style is searched for in its own group alone.
    static HTREEITEM Row(CVantorMainFrame& frame, DWORD data, DWORD group)
    {
        CCtrlTree& tree = TreeOf(frame);
        return tree.FindItemByData(data, tree.FindItemByData(group, TVI_ROOT, false), false);
    }
    // The row chosen as a click on it would, its siblings unchecked.
    static void Choose(CVantorMainFrame& frame, DWORD data, DWORD group)
    {
        TreeOf(frame).CheckItem(Row(frame, data, group), true, false, true, false);
    }
    // Changes the tree's text only. The tests follow it with TellChanged, which makes the frame
    // read the tree.
    static void SetValueText(CVantorMainFrame& frame, DWORD data, const CString& text)
    {
        CCtrlTree& tree = TreeOf(frame);
        tree.SetItemText(tree.FindItemByData(data, TVI_ROOT, true), 0, text);
    }
    // The selection's change as the drop field tells it.
    static void TellChanged(CVantorMainFrame& frame)
    {
        // Has the form of a control's notification: id and code share wParam, and lParam carries
        // the window handle of the tree.
        frame.SendMessage(WM_COMMAND, MAKEWPARAM(CVantorSettingsTree::kId, CBN_SELCHANGE),
            reinterpret_cast<LPARAM>(TreeOf(frame).m_hWnd));
    }
    // The profile function returns an unsigned number, and the cast turns a missing key's default
    // back into -1000.
    static int Stored(LPCTSTR key) { return static_cast<int>(AfxGetApp()->GetProfileInt(kConfigurationOptions, key, kNotStored)); }
    // Writing a null string deletes the entry, so a later read gives the default.
    static void Forget(LPCTSTR key) { AfxGetApp()->WriteProfileString(kConfigurationOptions, key, nullptr); }
    static CRect ButtonOnScreen(CVantorMainFrame& frame)
    {
        CRect window;
        frame.GetWindowRect(&window);
        // The rectangle is relative to the window's corner, so it is moved by the window's
        // position to be comparable with the popup's screen rectangle.
        CRect button = GetSkinButtonRect(&frame, frame.GetSkin(), SKIN_CONFIGURATION);
        button.OffsetRect(window.left, window.top);
        return button;
    }
};

TEST_F(ConfigurationTest, TheButtonOpensThePopupUnderItselfInBothDirections)
{
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        // The direction is set before the frame is built and restored at the end of each round.
        // The frame is destroyed within the round too, so the next one is built under its own
        // direction.
        const ScopedValue<bool> direction(g_bRightToLeft, rightToLeft);
        CVantorMainFrame& frame = ShownFrame();
        const CRect button = ButtonOnScreen(frame);
        // An empty rectangle would make the comparisons below meaningless, so the test stops here.
        ASSERT_FALSE(button.IsRectEmpty());
        frame.SendMessage(WM_COMMAND, CVantorSettingsTree::kId);
        CCtrlDrop& drop = frame.GetSettingsTree().GetDrop();
        ASSERT_TRUE(drop.IsDropped());
        CRect popup;
        drop.GetPopup().GetWindowRect(&popup);
        EXPECT_EQ(popup.top, button.bottom);
        // Left to right the left edges must meet, right to left the right edges.
        EXPECT_EQ(rightToLeft ? popup.right : popup.left, rightToLeft ? button.right : button.left);
        drop.ShowDropDown(false, 0, 0, 0, 0, false);
        DestroyFrames();
    }
}

TEST_F(ConfigurationTest, EachChoiceWritesItsKey)
{
    CVantorMainFrame& frame = ShownFrame();
    // The offset 3 within the weekday phrases is also the number expected under FirstDayOfWeek.
    const CString tuesday = GetPhrase(205 + 3);
    // All cases share one frame, so each starts from the rows that the earlier ones left. Options
    // with two opposite cases show that the chosen row decides and not a default. The font size is
    // stored as ten times its number, so 11 becomes 110.
    const struct {
        const char* name;
        std::function<void(CVantorMainFrame&)> choose;
        LPCTSTR key;
        int value;
    } cases[] = {
        {"theme 4", [](CVantorMainFrame& f) { Choose(f, 4, CVantorSettingsTree::kColorGroup); }, L"Style", 4},
        {"theme 2", [](CVantorMainFrame& f) { Choose(f, 2, CVantorSettingsTree::kColorGroup); }, L"Style", 2},
        {"flat", [](CVantorMainFrame& f) { Choose(f, 1, CVantorSettingsTree::kStyleGroup); }, L"ImageStyle", 1},
        {"colorful", [](CVantorMainFrame& f) { Choose(f, 0, CVantorSettingsTree::kStyleGroup); }, L"ImageStyle", 0},
        {"11 points", [](CVantorMainFrame& f) { SetValueText(f, CVantorSettingsTree::kFontSize, L"11"); },
            L"FontSize", 110},
        {"24 hours", [](CVantorMainFrame& f) { Choose(f, 1010, CVantorSettingsTree::kTimeFormatGroup); },
            L"12HourFormat", 0},
        {"12 hours (AM/PM)", [](CVantorMainFrame& f) { Choose(f, 1012, CVantorSettingsTree::kTimeFormatGroup); },
            L"12HourFormat", 2},
        {"day first", [](CVantorMainFrame& f) { Choose(f, 1014, CVantorSettingsTree::kDateFormatGroup); },
            L"DateFormat", 0},
        {"month first", [](CVantorMainFrame& f) { Choose(f, 1015, CVantorSettingsTree::kDateFormatGroup); },
            L"DateFormat", 1},
        {"ordinal days",
            [](CVantorMainFrame& f) { TreeOf(f).SetCheck(Row(f, 1016, CVantorSettingsTree::kDateFormatGroup), true, 1, false); },
            L"MonthDayTh", 1},
        {"Tuesday first", [&tuesday](CVantorMainFrame& f) { SetValueText(f, CVantorSettingsTree::kFirstDay, tuesday); },
            L"FirstDayOfWeek", 3},
        {"ISO weeks", [](CVantorMainFrame& f) { Choose(f, 1024, CVantorSettingsTree::kWeekNumberingGroup); },
            L"WeekNumbering", 1},
        {"weeks from the first day",
            [](CVantorMainFrame& f) { Choose(f, 1023, CVantorSettingsTree::kWeekNumberingGroup); }, L"WeekNumbering", 0},
        {"tooltips off", [](CVantorMainFrame& f) { Choose(f, 1029, CVantorSettingsTree::kTooltipsGroup); },
            L"Tooltips", 0},
        {"tooltips on", [](CVantorMainFrame& f) { Choose(f, 1028, CVantorSettingsTree::kTooltipsGroup); },
            L"Tooltips", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a change that writes nothing could still find the value of an earlier case
        // or an earlier run.
        Forget(c.key);
        c.choose(frame);
        TellChanged(frame);
        EXPECT_EQ(Stored(c.key), c.value);
    }
}

TEST_F(ConfigurationTest, TheLanguageIsStoredWithoutItsPartInParentheses)
{
    CVantorMainFrame& frame = ShownFrame();
    // Only the last part in parentheses is dropped, with the blanks around the name: the second
    // case loses (Serbian) but keeps (Latin). A name without parentheses is stored whole.
    const struct {
        const wchar_t* shown;
        const wchar_t* stored;
    } cases[] = {
        {L"Deutsch (German) ", L"Deutsch"},
        {L"  Srpski (Latin) (Serbian)", L"Srpski (Latin)"},
        {L"English", L"English"},
    };
    for (const auto& c : cases) {
        SetValueText(frame, CVantorSettingsTree::kLanguage, c.shown);
        TellChanged(frame);
        EXPECT_EQ(AfxGetApp()->GetProfileString(kConfigurationOptions, L"Language", L"none"), CString(c.stored));
    }
}

TEST_F(ConfigurationTest, AFontSizeThatIsNoWholeNumberOfTheEditorsRangeLeavesTheStoredOne)
{
    CVantorMainFrame& frame = ShownFrame();
    // Covers text that is no number, 40 as too large, 7 and 0 as too small, an empty text, a
    // fraction and a negative number.
    for (const wchar_t* text : {L"abc", L"40", L"7", L"0", L"", L"11.5", L"-12"}) {
        // Preset again for each text. 120 is what none of them would give, as 40 would be stored
        // as 400 and 7 as 70.
        AfxGetApp()->WriteProfileInt(kConfigurationOptions, L"FontSize", 120);
        SetValueText(frame, CVantorSettingsTree::kFontSize, text);
        TellChanged(frame);
        EXPECT_EQ(Stored(L"FontSize"), 120) << static_cast<const char*>(CStringA(text));
    }
    // Blanks around a valid number do no harm: 18 is stored as 180.
    SetValueText(frame, CVantorSettingsTree::kFontSize, L" 18 ");
    TellChanged(frame);
    EXPECT_EQ(Stored(L"FontSize"), 180);
}

TEST_F(ConfigurationTest, WithoutACheckedRowTheStyleAndImageStyleFallBackAndTheOtherGroupsKeepTheirKeys)
{
    CVantorMainFrame& frame = ShownFrame();
    CCtrlTree& tree = TreeOf(frame);
    // Unchecks each row of the four groups singly, which leaves groups without any choice.
    // Choosing a row could not do this, since it checks one row while unchecking its siblings.
    for (const DWORD group : {CVantorSettingsTree::kColorGroup, CVantorSettingsTree::kStyleGroup,
             CVantorSettingsTree::kTimeFormatGroup, CVantorSettingsTree::kWeekNumberingGroup})
        for (HTREEITEM row = CCtrlTree::GetChildItem(tree.FindItemByData(group, TVI_ROOT, false)); row != nullptr;
             row = CCtrlTree::GetNextSiblingItem(row, false))
            tree.SetCheck(row, false, 0, false);
    // The 1 differs from the 0 and 2 that the two time format rows store, so an overwritten key
    // would show.
    AfxGetApp()->WriteProfileInt(kConfigurationOptions, L"12HourFormat", 1);
    AfxGetApp()->WriteProfileInt(kConfigurationOptions, L"WeekNumbering", 0);
    TellChanged(frame);
    // These two keys are written although no row is checked: the style falls back to 1 and the
    // image style to 0.
    EXPECT_EQ(Stored(L"Style"), 1);
    EXPECT_EQ(Stored(L"ImageStyle"), 0);
    EXPECT_EQ(Stored(L"12HourFormat"), 1);
    EXPECT_EQ(Stored(L"WeekNumbering"), 0);
}

TEST_F(ConfigurationTest, AChangeWithThePopupOpenOffersTheRestartAndTheChoosingClickStoresWithoutIt)
{
    ManualClock clock;
    NcPaintCountingFrame& frame = ShownFrame<NcPaintCountingFrame>();
    CCtrlDrop& drop = frame.GetSettingsTree().GetDrop();
    const CRect button = ButtonOnScreen(frame);
    const struct {
        const char* name;
        DWORD theme;
        bool byClick;
        bool offered;
    } cases[] = {
        {"a change, then the popup closed otherwise", 5, false, true},
        {"the same theme again", 5, false, true},
        {"the click that chose", 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A balloon from the case before would otherwise be taken for this one's.
        HideTip();
        Forget(L"Style");
        const int paints = frame.ncPaints;
        frame.SendMessage(WM_COMMAND, CVantorSettingsTree::kId);
        ASSERT_TRUE(drop.IsDropped());
        Choose(frame, c.theme, CVantorSettingsTree::kColorGroup);
        // Choose works on the tree directly, so the popup is marked as changed by hand. No
        // TellChanged follows: closing the popup is what must make the frame store the theme.
        drop.SetChanged();
        drop.ShowDropDown(false, 0, 0, 0, 0, c.byClick);
        EXPECT_EQ(Stored(L"Style"), static_cast<int>(c.theme));
        EXPECT_GT(frame.ncPaints, paints) << "the close-up repaints the caption";
        WaitOnClock(clock, 100);
        CCtrlTip* const tip = ShownTip();
        ASSERT_EQ(tip != nullptr, c.offered);
        if (!c.offered)
            continue;
        EXPECT_EQ(tip->Text(), GetPhrase(5827));
        EXPECT_EQ(tip->pointerSide, 1);
        EXPECT_EQ(::GetWindow(tip->m_hWnd, GW_OWNER), frame.m_hWnd);
        ASSERT_EQ(tip->Buttons().size(), 1u);
        EXPECT_EQ(static_cast<UINT>(tip->Buttons()[0].window->GetDlgCtrlID()), 6083u);
        EXPECT_TRUE(tip->Buttons()[0].withImage);
        CRect bubble;
        tip->GetWindowRect(&bubble);
        // Asks only that balloon and button overlap horizontally, not that their edges meet.
        EXPECT_TRUE(bubble.left < button.right && bubble.right > button.left) << "under the button";
        // With the 100 milliseconds above, the balloon must still be up at 4300 and be gone at
        // 5800.
        WaitOnClock(clock, 4200);
        EXPECT_NE(ShownTip(), nullptr) << "still up shortly before its time";
        WaitOnClock(clock, 1500);
        EXPECT_EQ(ShownTip(), nullptr) << "gone after it";
    }
}

TEST_F(ConfigurationTest, AClickOnAThemeInTheOpenPopupStoresItAndClosesThePopupWithoutTheRestart)
{
    ManualClock clock;
    CVantorMainFrame& frame = ShownFrame();
    CCtrlDrop& drop = frame.GetSettingsTree().GetDrop();
    Forget(L"Style");
    frame.SendMessage(WM_COMMAND, CVantorSettingsTree::kId);
    ASSERT_TRUE(drop.IsDropped());
    // Lets the opened popup settle before a row's position is read from it for the click.
    PumpUntilIdle();
    CCtrlTree& tree = TreeOf(frame);
    const HTREEITEM theme = Row(frame, 3, CVantorSettingsTree::kColorGroup);
    // If the theme were already checked, the click would choose nothing new and the test would
    // prove nothing.
    ASSERT_FALSE(tree.GetCheck(theme));
    CPoint row = tree.GetRowRect(theme, true, -1, false, 0).CenterPoint();
    tree.ClientToScreen(&row);
    // The click moves the real mouse pointer, so its place is noted here and restored afterwards.
    POINT pointer{};
    GetCursorPos(&pointer);
    MoveTo(row);
    Click(row);
    PumpUntilIdle();
    MoveTo(pointer);
    EXPECT_FALSE(drop.IsDropped());
    EXPECT_EQ(Stored(L"Style"), 3);
    // The same wait brings up the balloon in the test before, so finding none here means that no
    // restart was offered.
    WaitOnClock(clock, 100);
    EXPECT_EQ(ShownTip(), nullptr);
}

TEST_F(ConfigurationTest, TheFirstRunsBalloonPointsAtTheButtonOnlyWithTheFlag)
{
    ManualClock clock;
    // The placement counts only where a balloon is expected, so the 0 of the first case is not
    // compared with anything.
    const struct {
        bool firstRun;
        bool rightToLeft;
        int placement;
    } cases[] = {{false, false, 0}, {true, false, 3}, {true, true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "first run " << c.firstRun << ", right to left " << c.rightToLeft);
        const ScopedValue<bool> firstRun(g_bStyleMigrated, c.firstRun);
        const ScopedValue<bool> direction(g_bRightToLeft, c.rightToLeft);
        HideTip();
        CVantorMainFrame& frame = ShownFrame();
        frame.ShowConfigurationTip();
        WaitOnClock(clock, 100);
        CCtrlTip* const tip = ShownTip();
        ASSERT_EQ(tip != nullptr, c.firstRun);
        if (tip != nullptr) {
            EXPECT_EQ(tip->Text(), GetPhrase(6054));
            EXPECT_EQ(tip->pointerSide, c.placement);
            EXPECT_TRUE(tip->directionPicture) << "the picture of phrase 5732";
            EXPECT_TRUE(tip->Buttons().empty());
            // With the 100 milliseconds above, this balloon is still up at 5800 and gone at 7300,
            // so it stays longer than the restart offer.
            WaitOnClock(clock, 5700);
            EXPECT_NE(ShownTip(), nullptr);
            WaitOnClock(clock, 1500);
            EXPECT_EQ(ShownTip(), nullptr);
        }
        DestroyFrames();
    }
}

}  // namespace
}  // namespace test
