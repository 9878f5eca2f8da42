/*
 * Drives a combo box and its drop-down list with scripted mouse and key input and with sent
 * messages, and compares the exact order of the notification codes, the selection, the text and
 * the rectangles. The fixture starts every test with five strings in a drop-down list, the focus
 * set and the recorded codes emptied. Item positions are asked of the list's own window, so a
 * click lands on its item even where the list has been moved. CheckListCombo replaces the window
 * procedures of both windows for one test and keeps its state in statics.
 */
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/display/Monitors.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListBox.h"
#include "tests/platform/ui/controls/ListHost.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ComboBoxTest : public testing::Test {
protected:
    void SetUp() override { MakeCombo(RECT{10, 10, 160, 160}, CBS_DROPDOWNLIST | CBS_HASSTRINGS); }
    // The combo box goes while its parent still exists: the host is a member and is destroyed only
    // after TearDown.
    void TearDown() override { DestroyWindow(combo); }

    // Also called by a test that needs another style, so an earlier combo box is destroyed first.
    // The Clear comes last to keep the codes of the setup out of what a test compares. Without a
    // sorting style, Alpha is item 0 and Epsilon item 4.
    void MakeCombo(RECT rect, DWORD style)
    {
        if (combo)
            DestroyWindow(combo);
        combo = host.Add(kComboBoxClassName, WS_VISIBLE | WS_VSCROLL | style, rect, 21823);
        for (const wchar_t* text : {L"Alpha", L"Beta", L"Gamma", L"Delta", L"Epsilon"})
            SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        SetFocus(combo);
        PumpUntilIdle();
        host.Clear();
    }
    HWND List() const
    {
        COMBOBOXINFO info;
        SendMessage(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
        return info.hwndList;
    }
    // The item rectangle is in the list's client coordinates and is turned into a screen point
    // from there, wherever the list stands. With unscrolled rows 17 high, item 2 spans 34 to 51
    // and the point is 42 down and 5 in from the left.
    POINT ScreenPointOfItem(int item) const
    {
        RECT rect{};
        SendMessage(List(), LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
        POINT at{rect.left + 5, (rect.top + rect.bottom) / 2};
        ClientToScreen(List(), &at);
        return at;
    }
    POINT ComboCentre() const
    {
        RECT rect{};
        GetWindowRect(combo, &rect);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // Hides the mouse function of the same name, which a test therefore calls as ::Press. Alt goes
    // down before the key and up after it; the keys are given to the top-level window and reach
    // whichever control has the focus.
    void Press(WPARAM key, bool alt = false) const
    {
        if (alt)
            Key(host.Window(), {VK_MENU, true});
        Key(host.Window(), {key, true});
        Key(host.Window(), {key, false});
        if (alt)
            Key(host.Window(), {VK_MENU, false});
        PumpUntilIdle();
    }
    bool Dropped() const { return SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }
    LRESULT Selection() const { return SendMessage(combo, CB_GETCURSEL, 0, 0); }

    ListHost host;
    HWND combo = nullptr;
};

}  // namespace

TEST_F(ComboBoxTest, AClickOpensTheListBelowAndAClickOnAnItemChoosesIt)
{
    Click(ComboCentre());
    PumpUntilIdle();
    ASSERT_TRUE(Dropped());
    EXPECT_EQ(host.Codes(), std::vector<int>{CBN_DROPDOWN});
    const HWND list = List();
    EXPECT_TRUE(IsWindowVisible(list));
    // The capture lets the list get mouse input from outside its window, which is how it can
    // notice a click elsewhere.
    EXPECT_EQ(GetCapture(), list);
    EXPECT_EQ(GetFocus(), combo) << "the list is never active";
    EXPECT_EQ(GetWindowLongPtr(list, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST), WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    RECT comboRect{};
    RECT listRect{};
    GetWindowRect(combo, &comboRect);
    GetWindowRect(list, &listRect);
    EXPECT_EQ(listRect.top, comboRect.bottom);
    EXPECT_EQ(listRect.left, comboRect.left);
    EXPECT_EQ(listRect.right - listRect.left, comboRect.right - comboRect.left);

    host.Clear();
    MoveTo(ScreenPointOfItem(1));
    PumpUntilIdle();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1) << "hovering highlights";
    EXPECT_TRUE(host.Codes().empty());
    Click(ScreenPointOfItem(2));
    PumpUntilIdle();
    EXPECT_FALSE(Dropped());
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Selection(), 2);
    EXPECT_EQ(host.Codes(), (std::vector<int>{CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    wchar_t text[16] = {};
    GetWindowText(combo, text, 16);
    EXPECT_EQ(std::wstring(text), L"Gamma");
}

TEST_F(ComboBoxTest, KeysOpenMoveChooseAndCancel)
{
    // Every script starts with nothing selected, at -1. In the second, F4 opens the list, the two
    // Downs go to 0 and 1, and Enter keeps 1; in the third, Escape leaves -1.
    struct Script {
        const char* name;
        std::vector<std::pair<WPARAM, bool>> keys;  // key, with Alt
        std::vector<int> codes;
        LRESULT selection;
    };
    const std::vector<Script> scripts{
        {"closed arrows", {{VK_DOWN, false}, {VK_DOWN, false}, {VK_UP, false}}, {CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE}, 0},
        {"open, arrows, Enter", {{VK_F4, false}, {VK_DOWN, false}, {VK_DOWN, false}, {VK_RETURN, false}},
            {CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}, 1},
        {"Alt+Down, Escape", {{VK_DOWN, true}, {VK_ESCAPE, false}}, {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}, -1},
        {"open, End, Alt+Up", {{VK_F4, false}, {VK_END, false}, {VK_UP, true}},
            {CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}, 4},
    };
    for (const Script& script : scripts) {
        SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        host.Clear();
        for (const auto& [key, alt] : script.keys)
            Press(key, alt);
        EXPECT_EQ(host.Codes(), script.codes) << script.name;
        EXPECT_EQ(Selection(), script.selection) << script.name;
        EXPECT_FALSE(Dropped()) << script.name;
    }

    SendMessage(combo, CB_SETEXTENDEDUI, TRUE, 0);
    EXPECT_EQ(SendMessage(combo, CB_GETEXTENDEDUI, 0, 0), TRUE);
    host.Clear();
    Press(VK_DOWN);
    EXPECT_TRUE(Dropped()) << "with the extended interface Down opens";
    EXPECT_EQ(host.Codes(), std::vector<int>{CBN_DROPDOWN});
    Press(VK_ESCAPE);
}

TEST_F(ComboBoxTest, TypingSelectsTheNextItemOfTheFirstLetter)
{
    // Gamma is item 2 and gold becomes item 3, the only two that begin with a g. The search starts
    // after the current item and ignores case, so it goes to 2, on to 3 and round to 2.
    SendMessage(combo, CB_INSERTSTRING, 3, reinterpret_cast<LPARAM>(L"gold"));
    Type(host.Window(), L"g");
    PumpUntilIdle();
    EXPECT_EQ(Selection(), 2);
    Type(host.Window(), L"G");
    PumpUntilIdle();
    EXPECT_EQ(Selection(), 3);
    Type(host.Window(), L"g");
    PumpUntilIdle();
    EXPECT_EQ(Selection(), 2) << "round to the start";
    EXPECT_EQ(host.Codes(), (std::vector<int>{CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE}));
}

TEST_F(ComboBoxTest, AClickOutsideTheOpenListClosesItAndReachesNoOtherWindow)
{
    ScriptedWindow other;
    const HWND beside = other.Create(nullptr, WS_VISIBLE, RECT{700, 200, 900, 400});
    SetActiveWindow(host.Window());
    SendMessage(combo, CB_SETCURSEL, 1, 0);
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    // Highlights item 3 in the open list, so that the 1 expected below shows the highlight is
    // dropped and not taken over.
    MoveTo(ScreenPointOfItem(3));
    PumpUntilIdle();
    host.Clear();
    other.ClearSeen();
    // The release comes after the press is taken, as a display hands them over.
    ::Press(POINT{800, 300});
    PumpUntilIdle();
    Release(POINT{800, 300});
    PumpUntilIdle();
    EXPECT_FALSE(Dropped());
    EXPECT_EQ(Selection(), 1) << "nothing chosen";
    EXPECT_EQ(host.Codes(), (std::vector<int>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_TRUE(other.Seen({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEACTIVATE}).empty());
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(beside);
}

TEST_F(ComboBoxTest, TheListOpensAboveTheComboNearTheBottomOfTheWorkArea)
{
    RECT hostRect{};
    GetWindowRect(host.Window(), &hostRect);
    const RECT work = NearestWorkArea(hostRect);
    // The host's top is put 60 pixels above the end of the work area and the combo box starts 10
    // below that, so less than 50 pixels remain under it, too few for the list.
    SetWindowPos(host.Window(), nullptr, hostRect.left, work.bottom - 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessage(combo, CB_SETDROPPEDWIDTH, 300, 0);
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    PumpUntilIdle();
    RECT comboRect{};
    RECT listRect{};
    GetWindowRect(combo, &comboRect);
    GetWindowRect(List(), &listRect);
    EXPECT_EQ(listRect.bottom, comboRect.top);
    EXPECT_EQ(listRect.right - listRect.left, 300) << "the dropped width is the larger";
    RECT told{};
    SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&told));
    EXPECT_EQ(told, listRect);
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(ComboBoxTest, TheFieldHeightSetsTheWindowsAndAGivenSizeTheLists)
{
    // An index of -1 means the field of the closed combo box, not an item. Its 20 pixels and 6 for
    // the borders make the 26 expected.
    SendMessage(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 20);
    RECT rect{};
    GetWindowRect(combo, &rect);
    EXPECT_EQ(rect.bottom - rect.top, 26) << "the field and its borders";
    EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 20);
    EXPECT_EQ(SendMessage(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 0), CB_ERR);

    // As the tree's editor does: the rectangle reaches below the cell for the list.
    for (int item = 0; item < 20; ++item)
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"more"));
    // Of the 226 pixels asked for, the window keeps the 26 that its field height gives, and the
    // remaining 200 go to the list, which now has 25 items to show.
    MoveWindow(combo, 20, 30, 180, 26 + 200, TRUE);
    GetWindowRect(combo, &rect);
    EXPECT_EQ(rect.bottom - rect.top, 26);
    RECT list{};
    SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
    EXPECT_EQ(list.top, rect.bottom);
    EXPECT_EQ(list.bottom - list.top, 200);
}

TEST_F(ComboBoxTest, StringsAreFoundWithoutCaseAndIndexesOutsideTheItemsAnswerAnError)
{
    struct Search {
        const wchar_t* text;
        LRESULT found;
    };
    // Whole strings only, searched from the start: Gam is the beginning of Gamma and still not
    // found.
    for (const Search& search : {Search{L"gamma", 2}, Search{L"EPSILON", 4}, Search{L"Gam", CB_ERR}, Search{L"Zeta", CB_ERR}})
        EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(search.text)),
            search.found)
            << search.text;

    // A selection and a data value to lose, so the checks after the refused calls can show that
    // none of them changed anything.
    SendMessage(combo, CB_SETCURSEL, 3, 0);
    SendMessage(combo, CB_SETITEMDATA, 3, 42);
    wchar_t text[16] = L"kept";
    struct Call {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // With five items, 5 is the first index past the end. Inserting at 5 would append, so that
    // call uses 6; the item height is refused for its 256, one above the largest allowed.
    for (const Call& call : {Call{CB_GETITEMDATA, 5, 0}, Call{CB_SETITEMDATA, 9, 1}, Call{CB_DELETESTRING, 5, 0},
             Call{CB_GETLBTEXT, 5, reinterpret_cast<LPARAM>(text)}, Call{CB_GETLBTEXTLEN, 6, 0},
             Call{CB_INSERTSTRING, 6, reinterpret_cast<LPARAM>(L"x")}, Call{CB_SETITEMHEIGHT, 0, 256}}) {
        EXPECT_EQ(SendMessage(combo, call.message, call.wParam, call.lParam), CB_ERR) << std::hex << call.message;
    }
    EXPECT_EQ(std::wstring(text), L"kept");
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 5);
    EXPECT_EQ(Selection(), 3);
    EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 3, 0), 42);
    // Delta was selected at 3 and becomes item 2 when Alpha goes.
    SendMessage(combo, CB_DELETESTRING, 0, 0);
    EXPECT_EQ(Selection(), 2) << "the selection moves with its item";
    // An index out of range is refused but still clears the selection.
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 7, 0), CB_ERR);
    EXPECT_EQ(Selection(), CB_ERR);
}

namespace {

// The program's check-list pattern: the combo box subclassed, its list subclassed at its first
// colour request, moved to the left, and hit-tested in the list's own mouse handlers.
struct CheckListCombo {
    // The state is static because a window procedure is a plain function with no object to reach
    // it through. It serves one combo box at a time, the last given to Subclass.
    static inline HWND combo = nullptr;
    static inline WNDPROC comboBefore = nullptr;
    static inline WNDPROC listBefore = nullptr;
    static inline HWND list = nullptr;
    static inline int colourRequests = 0;
    // The row of the last release in the list, -1 for a release on no item and -2 while none has
    // come.
    static inline int released = -2;

    // Subclasses the combo box, with nothing met yet, however often the test runs.
    static void Subclass(HWND box)
    {
        combo = box;
        list = nullptr;
        listBefore = nullptr;
        colourRequests = 0;
        released = -2;
        comboBefore = reinterpret_cast<WNDPROC>(SetWindowLongPtr(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Combo)));
    }

    static LRESULT Combo(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_CTLCOLORLISTBOX) {
            ++colourRequests;
            // Only at the first request. A second exchange would store CheckListCombo::List as its
            // own predecessor, and passing a message on would then call itself without end.
            if (!list) {
                list = reinterpret_cast<HWND>(lParam);
                listBefore = reinterpret_cast<WNDPROC>(
                    SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CheckListCombo::List)));
                RECT rect{};
                GetWindowRect(list, &rect);
                SetWindowPos(list, nullptr, rect.left - 40, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
        return CallWindowProc(comboBefore, window, message, wParam, lParam);
    }
    static LRESULT List(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Kept from the list box, so its own highlighting and choosing never start and the release
        // is judged here alone.
        if (message == WM_LBUTTONDOWN || message == WM_MOUSEMOVE)
            return 0;
        if (message == WM_LBUTTONUP) {
            const auto top = static_cast<int>(SendMessage(window, LB_GETTOPINDEX, 0, 0));
            const auto height = static_cast<int>(SendMessage(window, LB_GETITEMHEIGHT, 0, 0));
            // The first item's height is taken for all rows, which suits the 17 measured for each:
            // 42 down is 42 / 17 = 2 rows from the top one. The rectangle then confirms it: a
            // point at -5 also divides to 0 but lies above its row, and a row past the last item
            // gives LB_ERR.
            const int row = top + GET_Y_LPARAM(lParam) / height;
            RECT rect{};
            const bool inside = SendMessage(window, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect)) != LB_ERR
                                && rect.top <= GET_Y_LPARAM(lParam) && GET_Y_LPARAM(lParam) < rect.bottom;
            released = inside ? row : -1;
            // Closing by message chooses nothing, which is why the parent hears CBN_CLOSEUP
            // without CBN_SELENDOK.
            SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
            return 0;
        }
        return CallWindowProc(listBefore, window, message, wParam, lParam);
    }
};

}  // namespace

TEST_F(ComboBoxTest, TheProgramsSubclassedListIsHitTestedAndClosedByThePrograms)
{
    SetWindowLongPtr(combo, GWL_STYLE, GetWindowLongPtr(combo, GWL_STYLE) | CBS_OWNERDRAWVARIABLE);
    // Set before the strings are added, because an item of variable height is measured as it is
    // added: four strings, four requests.
    host.MeasureWith([](const MEASUREITEMSTRUCT&) { return 17; });
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    for (const wchar_t* text : {L"one", L"two", L"three", L"four"})
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    ASSERT_EQ(host.Measured().size(), 4u) << "the style given after creation counts";
    EXPECT_EQ(host.Measured()[0].CtlType, ODT_COMBOBOX);
    EXPECT_EQ(host.Measured()[0].CtlID, 21823u);

    CheckListCombo::Subclass(combo);
    host.Clear();
    Click(ComboCentre());
    PumpUntilIdle();
    ASSERT_TRUE(Dropped());
    ASSERT_EQ(CheckListCombo::list, List()) << "the list met in its colour request";
    EXPECT_GE(CheckListCombo::colourRequests, 1);
    RECT comboRect{};
    RECT listRect{};
    GetWindowRect(combo, &comboRect);
    GetWindowRect(List(), &listRect);
    EXPECT_EQ(listRect.left, comboRect.left - 40) << "the combo box leaves the list where the program put it";
    RECT told{};
    SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&told));
    EXPECT_EQ(told, listRect);
    ASSERT_FALSE(host.Drawn().empty());
    EXPECT_EQ(host.Drawn().back().CtlType, ODT_COMBOBOX);
    EXPECT_EQ(host.Drawn().back().hwndItem, combo);

    Click(ScreenPointOfItem(2));
    PumpUntilIdle();
    EXPECT_EQ(CheckListCombo::released, 2);
    EXPECT_FALSE(Dropped());
    EXPECT_EQ(host.Codes(), (std::vector<int>{CBN_DROPDOWN, CBN_CLOSEUP}));

    host.Clear();
    InvalidateRect(combo, nullptr, FALSE);
    // Paints at once, without pumping. With the list closed, the combo's face is the only thing to
    // draw, hence one request.
    UpdateWindow(combo);
    ASSERT_EQ(host.Drawn().size(), 1u);
    EXPECT_NE(host.Drawn()[0].itemState & ODS_COMBOBOXEDIT, 0u) << "the closed face";
    SetWindowLongPtr(combo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CheckListCombo::comboBefore));
}

TEST_F(ComboBoxTest, ADropDownsEditShowsTheChoiceAndLeavesTheComboTheArrows)
{
    // The fixture's drop-down list has no edit, so the combo box is built anew with the style that
    // has one.
    MakeCombo(RECT{10, 10, 160, 160}, CBS_DROPDOWN | CBS_HASSTRINGS);
    COMBOBOXINFO info;
    ASSERT_TRUE(SendMessage(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info)));
    const HWND edit = info.hwndItem;
    ASSERT_NE(edit, combo);
    wchar_t className[16] = {};
    GetClassNameW(edit, className, 16);
    EXPECT_STREQ(className, L"Edit");
    EXPECT_EQ(GetFocus(), edit) << "the focus goes on to the edit";

    // The keys go to the edit, which has the focus, and still move the combo's selection: from -1
    // to 0 and then to 1.
    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_EQ(Selection(), 1);
    wchar_t text[16] = {};
    GetWindowText(combo, text, 16);
    EXPECT_EQ(std::wstring(text), L"Beta");
    GetWindowText(edit, text, 16);
    EXPECT_EQ(std::wstring(text), L"Beta");

    Press(VK_F4);
    EXPECT_TRUE(Dropped());
    Press(VK_DOWN);
    Press(VK_RETURN);
    EXPECT_FALSE(Dropped());
    EXPECT_EQ(host.Codes(), (std::vector<int>{CBN_SELCHANGE, CBN_SELCHANGE, CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    GetWindowText(edit, text, 16);
    EXPECT_EQ(std::wstring(text), L"Gamma");

    host.Clear();
    InvalidateRect(edit, nullptr, TRUE);
    UpdateWindow(edit);
    ASSERT_FALSE(host.HeardInOrder().empty());
    EXPECT_EQ(host.HeardInOrder().front().message, WM_CTLCOLOREDIT) << "the edit's colours reach the combo's parent";
}
