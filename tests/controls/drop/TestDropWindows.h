/*
 * Supplies the parts a drop field test is put together from: pages that can stand in the field, an
 * owner window and the fixture that joins them. The log holds plain strings in the order they were
 * added, so a test can compare a whole opening or closing as one sequence. MakeDrop has to come
 * first, because AddPage and CreateDrop both work on the field it makes. After that Open and Close
 * call ShowDropDown directly, without any mouse or key input.
 */
#pragma once
// For the tests of the drop field: pages that write what the drop asks of them into one log with
// the owner's messages, so that a test reads the order across them; the owner, a frame-like main
// window of the thread that the field is a child of and that notes the popup-transition flag at each
// of its activation and focus messages; the fade thread installed but stepped by the test.

#include "controls/ControlMessages.h"
#include "controls/PopupTransition.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/drop/CtrlDropCtrl.h"
#include "graphics/theme/WineFlags.h"
#include "graphics/GrfxFadeThread.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxServices.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/grid/GridDropDown.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/ComboBox.h"
#include "tests/controls/TestSkinnedWindows.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace test {

using DropLog = std::vector<std::string>;

class DropPage : public CWnd, public CCtrlDropCtrl {
public:
    // The log is held by reference and must outlive the page. The deletions counter may be null,
    // and then the destructor counts nothing.
    DropPage(DropLog& log, std::string name, int id, CSize ideal, int* deletions = nullptr)
        : CCtrlDropCtrl(id), m_log(log), m_name(std::move(name)), m_ideal(ideal), m_deletions(deletions)
    {
    }
    ~DropPage() override
    {
        if (m_deletions)
            ++*m_deletions;
    }

    using CWnd::Create;
    CWnd* GetWnd() override { return this; }
    // Makes the page a child of the popup with zero size and without WS_VISIBLE, so it stays
    // unseen until something else sizes and shows it. For a child window the menu argument carries
    // the control id, here m_nID.
    BOOL Create(CWnd* popup) override
    {
        return CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 0, 0, popup->m_hWnd, reinterpret_cast<HMENU>(UINT_PTR(m_nID)));
    }
    void SetFont(const CString& faceNames, int size) override
    {
        fontFaces = faceNames;
        fontSize = size;
    }
    CString GetText() override { return text; }
    void PrepareDropDown(bool show) override
    {
        Note(show ? "prepare" : "prepare closing");
        // Recorded here and again in OnDropDown, so a test can tell whether the popup was already
        // open at preparation or only at the drop.
        kitOpenAtPrepare = IsGridDropDownOpen();
    }
    void OnDropDown(bool show) override
    {
        Note(show ? "dropped" : "closed");
        kitOpenAtDrop = IsGridDropDownOpen();
        // Reported only on closing, and after "closed" is in the log, so whatever the owner logs
        // because of it comes later.
        if (!show && changes)
            m_pOwner->SetChanged();
    }
    CSize GetIdealSize(int) override { return m_ideal; }
    void SetTabInfo(int pageIndex, void* tabData, bool byTabClick) override
    {
        tabInfos.push_back({pageIndex, tabData, byTabClick});
    }
    void Apply(int steps) override { applied.push_back(steps); }

    CString text;
    CString fontFaces;
    int fontSize = 0;
    bool changes = false;  // the value changed during the opening
    bool kitOpenAtPrepare = false;
    bool kitOpenAtDrop = false;
    std::vector<int> applied;
    std::vector<UINT> keys;
    // One SetTabInfo call as received. The defaulted comparison lets a test compare entries, or
    // the whole vector, with ==.
    struct TabInfo {
        int page;
        void* data;
        bool byClick;
        bool operator==(const TabInfo&) const = default;
    };
    std::vector<TabInfo> tabInfos;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_LBUTTONDOWN:
            // The forwarding gets the first chance. A "press" entry in the log therefore means
            // that ForwardLButtonDown returned false; the release below works the same way.
            if (!ForwardLButtonDown())
                Note("press");
            return 0;
        case WM_LBUTTONUP:
            if (!ForwardLButtonUp())
                Note("release");
            return 0;
        case WM_MOUSEMOVE: ForwardMouseMove(); return 0;
        // Keys are recorded and end here: CWnd does not see them, so they have no default effect.
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR: keys.push_back(message); return 0;
        default: return CWnd::WindowProc(message, wParam, lParam);
        }
    }

private:
    void Note(const char* what) { m_log.push_back(m_name + " " + what); }

    DropLog& m_log;
    const std::string m_name;
    const CSize m_ideal;
    int* const m_deletions;
};

// The field's parent and owner, and the thread's main window.
class DropOwner : public CWnd {
public:
    explicit DropOwner(DropLog& log) : m_log(log) {}

    LRESULT openingReply = 0;
    // At each WM_NCACTIVATE, WM_ACTIVATE and WM_SETFOCUS: the popup-transition flag then.
    std::vector<bool> transitionAtActivation;
    std::vector<std::pair<WPARAM, LPARAM>> contextMenus;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_APP_DROP_OPENING:
            m_log.push_back("opening " + std::to_string(wParam));
            return openingReply;
        case WM_COMMAND:
            // The notification code is in the high word and the control id in the low one:
            // CBN_DROPDOWN from control 5 is logged as "CBN_DROPDOWN 5", a code 99 without a name
            // as "code 99 5".
            m_log.push_back(CodeName(HIWORD(wParam)) + " " + std::to_string(LOWORD(wParam)));
            return 0;
        case WM_APP_CAPTION_CONTEXT_MENU: contextMenus.emplace_back(wParam, lParam); return 0;
        case WM_NCACTIVATE:
        case WM_ACTIVATE:
        // Leaves the switch instead of returning: the flag is only noted, and CWnd still handles
        // the message, so activation and focus go on as usual.
        case WM_SETFOCUS: transitionAtActivation.push_back(g_bPopupTransition); break;
        default: break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    static std::string CodeName(int code)
    {
        switch (code) {
        case CBN_DROPDOWN: return "CBN_DROPDOWN";
        case CBN_CLOSEUP: return "CBN_CLOSEUP";
        case CBN_SELCHANGE: return "CBN_SELCHANGE";
        case CBN_SELENDCANCEL: return "CBN_SELENDCANCEL";
        default: return "code " + std::to_string(code);
        }
    }

    DropLog& m_log;
};

// The owner of 800 x 600 at the origin, a drop field at (20, 20) of 200 pixels wide once made, the
// pointer parked far from both; left to right, not under Wine, popups at most 700 pixels wide.
class DropTest : public testing::Test {
public:
    static constexpr RECT kFieldRect{20, 20, 220, 43};  // 17 + 6 high
    static constexpr POINT kOnField{100, 30};
    static constexpr POINT kParked{700, 500};

protected:
    void SetUp() override
    {
        RegisterDropDownClass();
        m_owner.CreateEx(0, nullptr, L"Owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
        m_thread.SetMainWnd(m_owner.m_hWnd);
        MoveTo(kParked);
        // Drains what showing the owner and moving the pointer have queued, so that it does not
        // run into the test's own steps.
        PumpUntilIdle();
    }
    void TearDown() override
    {
        // The field goes while its parent window still exists, and the fonts go last, after both
        // windows that may draw with them.
        m_drop.reset();
        m_owner.DestroyWindow();
        DeleteAllFonts();
    }
    DropPage* AddPage(const char* name, int id, CSize ideal = CSize(100, 80))
    {
        // The page is not deleted here. AddCtrl hands it to the field, and m_deletions shows a
        // test how many pages have been destroyed, so the returned pointer is good only while the
        // page lives.
        auto* const page = new DropPage(m_log, name, id, ideal, &m_deletions);
        m_drop->AddCtrl(page);
        return page;
    }
    void MakeDrop()
    {
        m_drop = std::make_unique<CCtrlDrop>();
    }
    void CreateDrop()
    {
        // The fourth argument is 500 and not kFieldRect.bottom: the field is expected to take its
        // own height of 23, from 20 to 43. A failing ASSERT_TRUE leaves only this helper, and the
        // test body goes on.
        ASSERT_TRUE(m_drop->Create(kFieldRect.left, kFieldRect.top, kFieldRect.right, 500, &m_owner));
        PumpUntilIdle();
    }
    void Open() { m_drop->ShowDropDown(true, 0, 0, 0, 0, false); }
    void Close(bool accept = false) { m_drop->ShowDropDown(false, 0, 0, 0, 0, accept); }
    RECT PopupRect() const
    {
        RECT rect;
        m_drop->GetPopup().GetWindowRect(&rect);
        return rect;
    }

    // The order of the members matters, as they are built downwards and destroyed upwards: the
    // folder exists before the environment names it, the fade thread before the global points to
    // it, and the log before the owner that refers to it.
    ScopedValue<bool> m_rightToLeft{g_bRightToLeft, false};
    ScopedValue<bool> m_wine{RunningOnWine, false};
    ScopedValue<int> m_widestDrop{UiDropTreeWidth, 700};
    ScratchFolder m_home;
    ScopedEnvironment m_environment{{{"VANTOR_HOME", m_home.Path().c_str()}}};
    CWinApp m_app{L"DropTest"};
    CGrfxServices m_services;
    EnglishVocabulary m_vocabulary{m_app};
    MainWindowThread m_thread;
    CGrfxFadeThread m_fades;
    ScopedValue<CGrfxFadeThread*> m_installed{g_pFadeThread, &m_fades};
    DropLog m_log;
    int m_deletions = 0;
    DropOwner m_owner{m_log};
    std::unique_ptr<CCtrlDrop> m_drop;
};

}  // namespace test
