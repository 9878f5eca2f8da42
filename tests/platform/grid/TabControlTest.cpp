/*
 * Exercises a tab strip in a real child window: adding, deleting, activating and selecting tabs,
 * mouse clicks, painting and the freeing of its records. RecordingTabs makes the records itself,
 * as CountedTab objects that raise a shared counter when they are deleted, and notes the
 * activations it is told of. State turns the whole strip into one short text, so a step is checked
 * by comparing strings. The counter has to outlive the control, because records may still be
 * deleted in the control's destructor.
 */
#include "platform/gdi/pixels/PixelImage.h"
#include "platform/gdi/SystemColors.h"
#include "platform/grid/TabControl.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/WindowTypes.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A record of its own, whose deletions are counted.
class CountedTab : public SECTab {
public:
    // The counter is held by reference, so it must live longer than the record.
    explicit CountedTab(int& deleted) : m_deleted(deleted) {}
    ~CountedTab() override { ++m_deleted; }

private:
    int& m_deleted;
};

class RecordingTabs : public SECTabControl {
public:
    explicit RecordingTabs(int& deletedCount) : deleted(deletedCount) {}
    // The control takes over the record and deletes it, as the deletion counts below require.
    SECTab* CreateNewTab() override { return new CountedTab(deleted); }
    void OnActivateTab(int index) override { activated.push_back(index); }

    using SECTabControl::m_bCtrlClickSelects;

    int& deleted;
    std::vector<int> activated;
};

class TabControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = m_script.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 600, 40});
        ASSERT_TRUE(m_tabs.Create(WS_VISIBLE, RECT{0, 0, 600, 30}, CWnd::FromHandle(m_host), 100));
    }
    void TearDown() override
    {
        // The strip goes before its host. One test has destroyed it already by then, so this call
        // also runs on a control without a window.
        m_tabs.DestroyWindow();
        DestroyWindow(m_host);
    }

    // The labels in order, a selected one with "*", the active one in brackets.
    std::string State() const
    {
        // The star is added before the brackets, so a strip with B active and both B and C
        // selected reads "A [B*] C*". With no active tab the index stays -1 and no brackets
        // appear.
        std::string state;
        int active = -1;
        m_tabs.GetActiveTab(active);
        for (int index = 0; index < m_tabs.GetTabCount(); ++index) {
            const SECTab& tab = m_tabs.GetTab(index);
            // Letters are narrowed one by one, which suits the plain ASCII labels used here.
            std::string shown;
            for (const wchar_t* letter = tab.m_strLabel; *letter != 0; ++letter)
                shown += static_cast<char>(*letter);
            if (tab.m_bSelected)
                shown += "*";
            if (index == active)
                shown = "[" + shown + "]";
            state += (state.empty() ? "" : " ") + shown;
        }
        return state;
    }

    void Click(int index, WPARAM keys = MK_LBUTTON)
    {
        // The press alone is sent, without a release, so the control has to act on the button
        // going down.
        const CPoint centre = m_tabs.GetTabRect(index).CenterPoint();
        m_tabs.SendMessage(WM_LBUTTONDOWN, keys, MAKELPARAM(static_cast<WORD>(centre.x), static_cast<WORD>(centre.y)));
    }

    ScriptedWindow m_script;
    HWND m_host = nullptr;
    // Declared before the control, so it is made first and destroyed last; the control's
    // destructor can still count into it.
    int m_deleted = 0;
    RecordingTabs m_tabs{m_deleted};
};

TEST_F(TabControlTest, OperationsKeepRecordsActiveTabAndSelection)
{
    struct Step {
        const char* what;
        std::function<void(RecordingTabs&)> apply;
        const char* expected;
    };
    // The steps run on the same control, so each expected text builds on the ones before it.
    // Activating a tab selects it and deselects the one active before, but leaves other selected
    // tabs alone: C keeps its star when A takes over from B. SelectTab is a toggle. Inserting
    // before the active tab leaves the active index at 0, which is now Z, while deleting before
    // the active tab moves the index along with A.
    const std::vector<Step> steps = {
        {"add three", [](RecordingTabs& t) { t.AddTab(L"A"); t.AddTab(L"B"); t.AddTab(L"C"); }, "A B C"},
        {"activate B", [](RecordingTabs& t) { t.SetActiveTab(1); }, "A [B*] C"},
        {"select C too", [](RecordingTabs& t) { t.SelectTab(2); }, "A [B*] C*"},
        {"activate A", [](RecordingTabs& t) { t.ActivateTab(0); }, "[A*] B C*"},
        {"insert at the end", [](RecordingTabs& t) { t.InsertTab(3, L"D"); }, "[A*] B C* D"},
        {"insert before the active", [](RecordingTabs& t) { t.InsertTab(0, L"Z"); }, "[Z] A* B C* D"},
        {"activate A again", [](RecordingTabs& t) { t.SetActiveTab(1); }, "Z [A*] B C* D"},
        {"delete before the active", [](RecordingTabs& t) { t.DeleteTab(0); }, "[A*] B C* D"},
        {"rename", [](RecordingTabs& t) { t.RenameTab(2, L"Cee"); }, "[A*] B Cee* D"},
        {"delete after the active", [](RecordingTabs& t) { t.DeleteTab(3); }, "[A*] B Cee*"},
        {"delete the active", [](RecordingTabs& t) { t.DeleteTab(0); }, "B Cee*"},
        {"toggle off", [](RecordingTabs& t) { t.SelectTab(1); }, "B Cee"},
        {"activate the last", [](RecordingTabs& t) { t.SetActiveTab(1); }, "B [Cee*]"},
        {"delete the last, active", [](RecordingTabs& t) { t.DeleteTab(1); }, "B"},
        {"activate none", [](RecordingTabs& t) { t.SetActiveTab(0); t.SetActiveTab(-1); }, "B"},
        {"delete the only one", [](RecordingTabs& t) { t.DeleteTab(0); }, ""},
    };
    for (const Step& step : steps) {
        step.apply(m_tabs);
        EXPECT_EQ(State(), step.expected) << step.what;
    }
    // Five records are made, A, B, C, D and Z, and each is deleted by one of the steps.
    EXPECT_EQ(m_tabs.deleted, 5);
    // One entry for each activation of a real tab. Setting -1 adds none, and neither do the
    // inserts and deletes that change which tab or index is active.
    EXPECT_EQ(m_tabs.activated, (std::vector<int>{1, 0, 1, 1, 0}));
}

TEST_F(TabControlTest, RecordsComeFromTheControlAndKeepTheOwnersPointers)
{
    // Their addresses alone matter; the three must come back in the order they were given.
    int client = 0, extra = 0, data = 0;
    SECTab* const added = m_tabs.AddTab(L"Rooms", &client, &extra, &data);
    ASSERT_NE(dynamic_cast<CountedTab*>(added), nullptr);
    EXPECT_EQ(&m_tabs.GetTab(0), added);
    EXPECT_GT(added->m_nWidth, 16);

    CString label;
    // Starts as TRUE so that the FALSE expected below has to be written by the call.
    BOOL selected = TRUE;
    void* pointers[3] = {};
    ASSERT_TRUE(m_tabs.GetTabInfo(0, label, selected, pointers[0], pointers[1], pointers[2]));
    EXPECT_EQ(label, CString(L"Rooms"));
    EXPECT_FALSE(selected);
    EXPECT_EQ(pointers[0], &client);
    EXPECT_EQ(pointers[1], &extra);
    EXPECT_EQ(pointers[2], &data);
    // With one tab, 1 is just past the end. A refused call leaves the label as it was.
    EXPECT_FALSE(m_tabs.GetTabInfo(1, label, selected, pointers[0], pointers[1], pointers[2]));
    EXPECT_FALSE(m_tabs.GetTabInfo(-1, label, selected, pointers[0], pointers[1], pointers[2]));
    EXPECT_EQ(label, CString(L"Rooms"));
}

TEST_F(TabControlTest, IndexOutOfRangeThrowsAndChangesNothing)
{
    m_tabs.AddTab(L"A");
    m_tabs.AddTab(L"B");
    m_tabs.SetActiveTab(1);
    // There are two tabs, so 2 is out of range for an existing tab but would be the end position
    // for an insert, which is why the insert tries 3. For activation -1 means none, so -2 is the
    // one tried.
    const std::vector<std::function<void()>> calls = {
        [this] { m_tabs.GetTab(2); },
        [this] { m_tabs.GetTab(-1); },
        [this] { m_tabs.DeleteTab(2); },
        [this] { m_tabs.InsertTab(3, L"X"); },
        [this] { m_tabs.InsertTab(-1, L"X"); },
        [this] { m_tabs.RenameTab(5, L"X"); },
        [this] { m_tabs.SetActiveTab(2); },
        [this] { m_tabs.ActivateTab(-2); },
        [this] { m_tabs.SelectTab(9); },
    };
    for (std::size_t call = 0; call < calls.size(); ++call) {
        EXPECT_THROW(calls[call](), std::invalid_argument) << "call " << call;
        // The calls share one control, so the state is compared after each throw to catch a change
        // at the call that made it.
        EXPECT_EQ(State(), "A [B*]") << "call " << call;
    }
    // Zero also shows that a refused insert does not make a record and then delete it.
    EXPECT_EQ(m_tabs.deleted, 0);
}

TEST_F(TabControlTest, ClicksActivateAndCtrlClicksToggle)
{
    m_tabs.AddTab(L"One");
    m_tabs.AddTab(L"Two");
    m_tabs.AddTab(L"Three");
    Click(1);
    EXPECT_EQ(State(), "One [Two*] Three");
    // A Ctrl click toggles the selection of its tab and leaves the active one as it is.
    Click(2, MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(State(), "One [Two*] Three*");
    Click(2, MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(State(), "One [Two*] Three");
    // With the switch off, the Ctrl key makes no difference and the click activates its tab.
    m_tabs.m_bCtrlClickSelects = FALSE;
    Click(0, MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(State(), "[One*] Two Three");
}

TEST_F(TabControlTest, ShowsTheArrowOverTheStrip)
{
    // Another cursor is set first, so the arrow found afterwards must come from the message.
    SetCursor(Cursor::SystemCursor(IDC_IBEAM));
    EXPECT_TRUE(m_tabs.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_tabs.GetSafeHwnd()),
        MAKELPARAM(static_cast<WORD>(HTCLIENT), static_cast<WORD>(WM_MOUSEMOVE))));
    EXPECT_EQ(GetCursor(), Cursor::SystemCursor(IDC_ARROW));
}

TEST_F(TabControlTest, DestroyingTheWindowFreesEveryRecord)
{
    for (const wchar_t* label : {L"A", L"B", L"C"})
        m_tabs.AddTab(label);
    m_tabs.SetActiveTab(2);
    ASSERT_TRUE(m_tabs.DestroyWindow());
    EXPECT_EQ(m_tabs.deleted, 3);
    // The control object lives on without a window: it is empty, and adding a tab is refused with
    // an exception.
    EXPECT_EQ(m_tabs.GetTabCount(), 0);
    EXPECT_THROW(m_tabs.AddTab(L"late"), std::invalid_argument);
}

TEST_F(TabControlTest, PaintsTheTabsSideBySideInTheirStates)
{
    m_tabs.AddTab(L"Plain");
    m_tabs.AddTab(L"Active");
    m_tabs.AddTab(L"Selected");
    m_tabs.SetActiveTab(1);
    m_tabs.SelectTab(2);
    m_tabs.RedrawWindow();
    // The strip sits at 0,0 in the host, so tab rectangles can be used as positions in the host's
    // pixels.
    const PixelImage pixels = PixelsOf(m_host);
    // Active and selected tabs share the window colour; the plain one has the button face.
    const std::uint32_t faces[3] = {PixelOf(GetSysColor(COLOR_BTNFACE)), PixelOf(GetSysColor(COLOR_WINDOW)),
        PixelOf(GetSysColor(COLOR_WINDOW))};
    for (int index = 0; index < 3; ++index) {
        const CRect tab = m_tabs.GetTabRect(index);
        EXPECT_EQ(tab.left, index == 0 ? 0 : m_tabs.GetTabRect(index - 1).right) << index;
        EXPECT_EQ(pixels.At(tab.left + 2, tab.top + 2), faces[index]) << index;
        EXPECT_EQ(pixels.At(tab.left, tab.top + 2), PixelOf(GetSysColor(COLOR_BTNSHADOW))) << index;
        // Counts the pixels on the middle row that differ from the face, leaving out both edges,
        // so the shadow line at the left does not pass for label text.
        int inked = 0;
        for (int x = tab.left + 1; x < tab.right - 1; ++x)
            inked += pixels.At(x, tab.CenterPoint().y) != faces[index] ? 1 : 0;
        EXPECT_GT(inked, 0) << index;
    }
}

TEST(TabControlLifetimeTest, DestructorDestroysTheWindowAndFreesTheRecords)
{
    ScriptedWindow script;
    const HWND host = script.Create(nullptr, WS_POPUP, RECT{0, 0, 200, 40});
    HWND made = nullptr;
    int deleted = 0;
    {
        // The inner block ends the control's life while the host still exists. No fixture is used,
        // since its control would live until after the test body.
        RecordingTabs tabs(deleted);
        ASSERT_TRUE(tabs.Create(0, RECT{0, 0, 200, 30}, CWnd::FromHandle(host), 7));
        // Kept apart because the control can no longer be asked for its handle once it is gone.
        made = tabs.GetSafeHwnd();
        // Create was given style 0, so WS_CHILD has to be added by the control.
        EXPECT_TRUE(tabs.GetStyle() & WS_CHILD);
        tabs.AddTab(L"A");
        tabs.AddTab(L"B");
    }
    EXPECT_FALSE(IsWindow(made));
    EXPECT_EQ(deleted, 2);
    DestroyWindow(host);
}

}  // namespace
